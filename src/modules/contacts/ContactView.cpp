#include "modules/contacts/ContactView.h"

#include "modules/contacts/ContactDialogRunner.h"
#include "modules/contacts/ContactDoc.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<unsigned, 6> kContactCommands = {
    ContactView::kCmdDialContact,  ContactView::kCmdCopyContact,     ContactView::kCmdWriteLetter,
    ContactView::kCmdMailFaxMerge, ContactView::kCmdBroadcastPaging, ContactView::kCmdBroadcastFaxing,
};

}  // namespace

ContactView::ContactView(ContactDoc& doc, QWidget* parent) : BrowseView(doc, parent) {}

bool ContactView::EditRecord(int mode, const LinkInfo* link)
{
    return Seam<ContactDialogRunner>::Get().RunContactDialog(*this, mode, link);
}

bool ContactView::IsContactCommand(unsigned id)
{
    return std::find(kContactCommands.begin(), kContactCommands.end(), id) != kContactCommands.end();
}

bool ContactView::OnCommand(const CommandRecord& command)
{
    // Taken without effect while disabled, so that no other window acts on them.
    if (IsContactCommand(command.id))
        return true;
    return BrowseView::OnCommand(command);
}

bool ContactView::OnUpdateCommand(CommandUI& ui)
{
    if (IsContactCommand(ui.id)) {
        ui.Enable(false);
        return true;
    }
    return BrowseView::OnUpdateCommand(ui);
}
