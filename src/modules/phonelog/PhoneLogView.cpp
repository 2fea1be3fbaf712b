/*
 * Keeps a list of the living Phone Log views and adds to the shared browse view what is particular
 * to calls: the Call dialog for adding and editing, a guarded delete, and the messages for closing
 * and for dropped rows. Commands are tried in kCommands first and then in BrowseView, and events
 * not settled here go on to BrowseView::event. A view enters the list in its constructor and
 * leaves it in its destructor, so the two notify functions can reach the open windows.
 */
#include "modules/phonelog/PhoneLogView.h"

#include "framework/base/CommandTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/TableDoc.h"
#include "db/Volume.h"
#include "browser/view/TableGrid.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/contacts/ContactRec.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/PhoneLogDoc.h"
#include "modules/phonelog/PhoneLogSetupDlg.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "util/MessageBox.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

std::vector<PhoneLogView*>& LiveViews()
{
    static std::vector<PhoneLogView*> views;
    return views;
}

// A guarded copy is walked instead of the list itself: a view that dies during an update leaves
// the list, which would upset a loop over it, while here its pointer just turns null and is
// skipped.
std::vector<QPointer<PhoneLogView>> GuardedViews()
{
    return {LiveViews().begin(), LiveViews().end()};
}

} // namespace

const std::vector<PhoneLogView*>& PhoneLogViews() { return LiveViews(); }

void NotifyPhoneLogChanged()
{
    const QString everyTable;
    for (const QPointer<PhoneLogView>& view : GuardedViews())
        if (view)
            view->OnUpdate(nullptr, &everyTable);
}

void NotifyPhoneLogSettingsChanged()
{
    for (const QPointer<PhoneLogView>& view : GuardedViews()) {
        if (!view)
            continue;
        // The field labels are taken from the INI file first, so that the notice and the refresh
        // work with the new captions.
        view->GetVolume().SetupFields(true);
        TableDoc::NotifySettingsChanged(view->GetDocument().GetDocTemplate(), &view->GetVolume());
        view->Refresh();
    }
}

PhoneLogView::PhoneLogView(PhoneLogDoc& doc, QWidget* parent) : BrowseView(doc, BrowserTools::Instance(), parent) { LiveViews().push_back(this); }

PhoneLogView::~PhoneLogView() { std::erase(LiveViews(), this); }

// Any mode but kAddNewRecord opens the dialog for editing; the result is false whatever the call
// to the modeless dialog gives.
bool PhoneLogView::EditRecord(RecordEditMode mode, const LinkInfo* link)
{
    (void)ShowPhoneLogDlgForView(window(), *this, mode == kAddNewRecord, link, nullptr);
    return false;
}

void PhoneLogView::NotifyTableChanged()
{
    BrowseView::NotifyTableChanged();
    Seam<ReminderChangeNotice>::Get().RemindersChanged(false);
}

namespace {

// Asks BrowseView by its qualified name. The view's own OnUpdateCommand would look in kCommands,
// find the delete row and call this again without end.
bool BaseEnabled(PhoneLogView& view, unsigned id)
{
    CommandUI ui;
    ui.id = id;
    (void)view.BrowseView::OnUpdateCommand(ui);
    return ui.enabled;
}

constexpr unsigned kCmdCopyContact = 4816;

// The Phone Log's commands, asked before the browse view's: no call is
// deleted while the Call dialog is open.
constexpr CommandRow<PhoneLogView> kCommands[] = {
    {.id = BrowseView::kCmdDelete,
     .run = [](PhoneLogView& v) {
         // The delete goes to BrowseView::OnCommand by its qualified name, since the view's own
         // OnCommand would come back to this row.
         if (IsPhoneLogDlgOpen())
             WarningBox(kPhoneLogDlgBusyId);
         else
             (void)v.BrowseView::OnCommand({BrowseView::kCmdDelete, 0, nullptr});
     },
     .enabled = [](PhoneLogView& v) { return BaseEnabled(v, BrowseView::kCmdDelete); }},
    // The shared Edit menu's Copy Contact is the Phone Book's.
    {.id = kCmdCopyContact, .enabled = Never<PhoneLogView>},
};

}  // namespace

bool PhoneLogView::OnCommand(const CommandRecord& command)
{
    return RunCommand<PhoneLogView>(kCommands, *this, command.id) || BrowseView::OnCommand(command);
}

bool PhoneLogView::OnUpdateCommand(CommandUI& ui)
{
    return UpdateCommand<PhoneLogView>(kCommands, *this, ui) || BrowseView::OnUpdateCommand(ui);
}

void PhoneLogView::AddCommandIds(std::vector<unsigned>& ids)
{
    AppendCommandIds<PhoneLogView>(kCommands, ids);
    BrowseView::AddCommandIds(ids);
}

// No selection and a selection of several rows are both refused, as a call is linked to one
// contact.
bool PhoneLogView::CanAcceptContactRows(BrowseView& source)
{
    return source.GetDocument().GetRecordType() == 0 && source.Grid().CountSelectedRows() == 1;
}

bool PhoneLogView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        const unsigned id = message->Message();
        if (id == kMsgMayViewClose) {
            // The call of this window's dialog is stored first; the window
            // stays when that fails.
            if (ClosePhoneLogDlg(true, this) == 0) {
                // A result of 0 is answered with 1 and the message stops here; after any other
                // result BrowseView still has its say on closing.
                message->SetResult(1);
                return true;
            }
            return BrowseView::event(event);
        }
        if (id == kMsgRowsDragOver || id == kMsgRowsDropped) {
            auto* block = static_cast<RowDropBlock*>(message->Pointer());
            // The source view is the parent of the dragged grid. A missing block, a grid outside a
            // browse view and this view's own rows fall through to BrowseView.
            auto* source = block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
            if (source && source != this) {
                // Dragging over and dropping get the same test, but only the drop starts a call.
                const bool bAccept = CanAcceptContactRows(*source);
                if (bAccept && id == kMsgRowsDropped && source->Grid().GoToActiveRow()) {
                    // An incoming call from that contact, as Answer Call with its row.
                    Record& row = source->GetVolume().GetRecord();
                    if (row.Read() == kDbOk) {
                        const LinkInfo link = BuildContactLinkInfo(row);
                        (void)StartPhoneCall(window(), row.GetString(FID_CONTACT_WORK_PHONE), 0,
                                             row.GetString(FID_CONTACT_LAST_NAME), row.GetString(FID_CONTACT_FIRST_NAME),
                                             row.GetString(FID_CONTACT_TITLE), row.GetString(FID_CONTACT_COMPANY), &link,
                                             true);
                    }
                }
                message->SetResult(bAccept ? 1 : 0);
                return true;
            }
        }
    }
    return BrowseView::event(event);
}
