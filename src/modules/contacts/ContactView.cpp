#include "modules/contacts/ContactView.h"

#include "browser/commands/BrowserTools.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactDialogRunner.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/contacts/ContactDoc.h"
#include "util/ResString.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr unsigned kShowHistoryTextId = 13020;   // "Sho&w History..."

constexpr std::array<unsigned, 6> kContactCommands = {
    ContactView::kCmdDialContact,  ContactView::kCmdCopyContact,     ContactView::kCmdWriteLetter,
    ContactView::kCmdMailFaxMerge, ContactView::kCmdBroadcastPaging, ContactView::kCmdBroadcastFaxing,
};

// The live Phone Book views, in the order they were made.
std::vector<ContactView*>& LiveViews()
{
    static std::vector<ContactView*> views;
    return views;
}

}  // namespace

ContactView::ContactView(ContactDoc& doc, QWidget* parent) : BrowseView(doc, BrowserTools::Instance(), parent) { LiveViews().push_back(this); }

ContactView::~ContactView() { std::erase(LiveViews(), this); }

void NotifyContactsChanged(std::uint32_t)
{
    const QString everyTable;
    // A copy, guarded: a view that re-reads may close windows.
    std::vector<QPointer<ContactView>> views(LiveViews().begin(), LiveViews().end());
    for (const QPointer<ContactView>& view : views)
        if (view)
            view->OnUpdate(nullptr, &everyTable);
}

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
    if (command.id == kCmdDialContact) {
        OnDialContact();
        return true;
    }
    // Taken without effect while disabled, so that no other window acts on them.
    if (IsContactCommand(command.id))
        return true;
    return BrowseView::OnCommand(command);
}

bool ContactView::OnUpdateCommand(CommandUI& ui)
{
    if (ui.id == kCmdDialContact) {
        ui.Enable(Seam<ContactDialHook>::Get().CanDial());
        return true;
    }
    if (IsContactCommand(ui.id)) {
        ui.Enable(false);
        return true;
    }
    if (ui.id == kCmdShowLinks || ui.id == kCmdShowHistory) {
        // Both items show a contact's history, of one contact at a time.
        (void)BrowseView::OnUpdateCommand(ui);
        ui.SetText(LoadResString(kShowHistoryTextId));
        return true;
    }
    return BrowseView::OnUpdateCommand(ui);
}

void ContactView::OnDialContact()
{
    if (!Seam<ContactDialHook>::Get().CanDial() || !Grid().GoToActiveRow())
        return;
    auto* table = dynamic_cast<ContactVol*>(&GetVolume());
    if (!table)
        return;
    ContactRec contact(*table);
    if (contact.Read() != kDbOk)
        return;
    (void)DialContact(window(), contact);
}

bool ContactView::CanAcceptForeignRows(BrowseView& source)
{
    return source.Grid().CountSelectedRows() <= 1;
}

bool ContactView::AcceptForeignRows(BrowseView& source)
{
    if (CanAcceptForeignRows(source))
        (void)AddLinkedRecord(source);   // the dialog has shown what went wrong
    return true;
}

bool ContactView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        const unsigned id = message->Message();
        if (id == kMsgRowsDragOver || id == kMsgRowsDropped) {
            auto* block = static_cast<RowDropBlock*>(message->Pointer());
            auto* source = block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
            // Rows of a phone book stay with the browser's copy and move.
            if (source && source->GetDocument().GetRecordType() != GetDocument().GetRecordType()) {
                const bool bAnswer = id == kMsgRowsDragOver ? CanAcceptForeignRows(*source) : AcceptForeignRows(*source);
                message->SetResult(bAnswer ? 1 : 0);
                return true;
            }
        }
    }
    return BrowseView::event(event);
}
