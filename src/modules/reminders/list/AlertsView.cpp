/*
 * Runs the Reminders list on top of the general browse view, changing how rows are edited, deleted
 * and dropped. Commands are looked up in kReminderCommands first and reach BrowseView only when
 * that table does not handle them. Drops arrive as messages in event, which answers the drag-over
 * question at once and leaves the real work to AcceptRows or AcceptCalendarItem. The open views
 * register themselves in one shared list, so NotifyAlertsListChanged can refresh them all after a
 * change made elsewhere.
 */
#include "modules/reminders/list/AlertsView.h"

#include "browser/commands/BrowserTools.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTable.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/calendar/ActivityOperations.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CalendarItemOps.h"
#include "modules/calendar/DroppedRows.h"
#include "modules/calendar/views/CalendarMessages.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/ReminderTypes.h"
#include "modules/reminders/list/AddAlertsDlg.h"
#include "modules/reminders/list/AlertsDoc.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr unsigned kCmdCopyContact = 4816;

constexpr unsigned kCmdReminder = 4892;
constexpr std::int16_t kTodoRecordType = 1;
constexpr std::int16_t kActivityRecordType = 3;
constexpr std::int16_t kActivityListRecordType = 4;

// The list holds plain pointers and owns nothing; constructor and destructor of the view keep it
// in step with the living views.
std::vector<AlertsView*>& Views()
{
    static std::vector<AlertsView*> views;
    return views;
}

// Asks the browse view whether Edit is enabled and uses that answer for Delete. The call names
// BrowseView explicitly, so it bypasses this class's own command table.
bool HasRecord(AlertsView& view)
{
    CommandUI ui;
    ui.id = BrowseView::kCmdEdit;
    (void)view.BrowseView::OnUpdateCommand(ui);
    return ui.enabled;
}

constexpr CommandRow<AlertsView> kReminderCommands[] = {
    // The shared Edit menu's Copy Contact copies a contact: none here.
    {.id = kCmdCopyContact, .enabled = Never<AlertsView>},
    {.id = BrowseView::kCmdDelete, .run = [](AlertsView& v) { v.OnDeleteReminders(); }, .enabled = HasRecord},
};

constexpr GridMenuItem kContextMenu[] = {
    {BrowseView::kCmdAdd, "&Add Reminder...\tIns"},
    {BrowseView::kCmdEdit, "&Edit Reminder...\tEnter"},
    {BrowseView::kCmdDelete, "&Delete Reminder(s)\tDel"},
};

// The other windows that show reminders or their owners.
void NotifyOwnersOfReminders()
{
    NotifyAgendaChanged(nullptr);
    Seam<ReminderChangeNotice>::Get().RemindersChanged(true);
}

}  // namespace

AlertsView::AlertsView(AlertsDoc& doc, QWidget* parent) : BrowseView(doc, BrowserTools::Instance(), parent)
{
    Views().push_back(this);
}

AlertsView::~AlertsView() { std::erase(Views(), this); }

void NotifyAlertsListChanged()
{
    const QString everyTable;
    // A copy, guarded: a view that re-reads may close windows.
    std::vector<QPointer<AlertsView>> views(Views().begin(), Views().end());
    for (const QPointer<AlertsView>& view : views)
        if (view)
            view->OnUpdate(nullptr, &everyTable);
}

// The answer is true even after a cancel if the dialog had already changed the table, so the
// caller still learns of the change.
bool AlertsView::EditRecord(RecordEditMode mode, const LinkInfo* link)
{
    AddAlertsDlg dlg(*this, mode == kAddNewRecord, link, window());
    const bool bOK = dlg.Execute();
    return dlg.IsChanged() || bOK;
}

void AlertsView::NotifyTableChanged()
{
    BrowseView::NotifyTableChanged();
    NotifyOwnersOfReminders();
}

// False has two meanings: nothing was deleted, or the deletion was left to the caller. Only
// *pbDeferred tells them apart, so a caller that passes it must test it after a false.
bool DeleteReminderWithConfirm(AlertsVol& table, bool bNotify, bool* pbDeferred, QWidget* parent)
{
    if (!DeleteReminderRowWithConfirm(table, pbDeferred, parent))
        return false;
    if (bNotify) {
        NotifyAlertsListChanged();
        NotifyOwnersOfReminders();
    }
    return true;
}

// With several rows selected the browse view's deletion takes over.
void AlertsView::OnDeleteReminders()
{
    if (Grid().CountSelectedRows() > 1) {
        OnDelete();
        return;
    }
    // The delete question works on the table's current row, so the table must first be moved to
    // the active row of the grid.
    auto* table = dynamic_cast<AlertsVol*>(&GetVolume());
    if (!table || !Grid().GoToActiveRow())
        return;
    bool bDeferred = false;
    if (DeleteReminderWithConfirm(*table, true, &bDeferred, window()))
        Refresh();
    else if (bDeferred)
        DeleteSelectedRows();
}

// An empty selection is accepted too, because AcceptRows then works on the active row.
bool AlertsView::CanAcceptRows(BrowseView& source) { return source.Grid().CountSelectedRows() <= 1; }

// Chooses the way to a reminder by the source's record type: activities (3 and 4) are edited by
// uid, a to-do (1) runs the source view's own reminder command, and other types get a new linked
// record. The source is moved to its active row first, since these paths start from its current
// record.
bool AlertsView::AcceptRows(BrowseView& source)
{
    if (!CanAcceptRows(source) || !source.Grid().GoToActiveRow())
        return false;
    const auto type = static_cast<std::int16_t>(source.GetDocument().GetRecordType());
    if (type == kActivityRecordType || type == kActivityListRecordType) {
        const RecordRows rows = RecordRowsOfView(source);
        ActivityOperations ops;
        return ops.EditSelectedActivityReminders(source.GetVolume(), rows.uids, true);
    }
    if (type == kTodoRecordType)
        return source.OnCommand(CommandRecord{kCmdReminder, 0, nullptr});
    return AddLinkedRecord(source) != 0;
}

// The flag has to match the table: a reminder needs an AlertsVol, another item an AgendaVol. A
// mismatch answers false and opens no form.
bool AlertsView::AcceptCalendarItem(bool bReminder, Volume& item)
{
    // The item's table stands on it: a call back's or birthday's reminder in
    // the Reminder dialog, an activity its reminder in the quick form.
    if (bReminder) {
        auto* alerts = dynamic_cast<AlertsVol*>(&item);
        return alerts && EditReminderItem(*alerts, window());
    }
    auto* agenda = dynamic_cast<AgendaVol*>(&item);
    return agenda && EditActivityReminder(*agenda, false, true, window());
}

bool AlertsView::OnCommand(const CommandRecord& command)
{
    return RunCommand<AlertsView>(kReminderCommands, *this, command.id) || BrowseView::OnCommand(command);
}

bool AlertsView::OnUpdateCommand(CommandUI& ui)
{
    return UpdateCommand<AlertsView>(kReminderCommands, *this, ui) || BrowseView::OnUpdateCommand(ui);
}

void AlertsView::AddCommandIds(std::vector<unsigned>& ids)
{
    AppendCommandIds<AlertsView>(kReminderCommands, ids);
    BrowseView::AddCommandIds(ids);
}

std::span<const GridMenuItem> AlertsView::GetContextMenuItems() const { return kContextMenu; }

bool AlertsView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        const unsigned id = message->Message();
        if (id == kMsgCalItemDragOver || id == kMsgCalItemDropped) {
            // The pointer is cast unchecked, so the sender must pass a Volume. Dragging over
            // accepts any item without opening a form; only the drop looks at WParam, where
            // nonzero means a reminder.
            auto* item = static_cast<Volume*>(message->Pointer());
            const bool bAnswer = item && (id == kMsgCalItemDragOver || AcceptCalendarItem(message->WParam() != 0, *item));
            message->SetResult(bAnswer ? 1 : 0);
            return true;
        }
        if (id == kMsgRowsDragOver || id == kMsgRowsDropped) {
            auto* block = static_cast<RowDropBlock*>(message->Pointer());
            // The message names the grid, and its parent widget has to be the browse view. With
            // another parent the message falls through to the base class.
            auto* source = block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
            // Rows of another Reminders window stay with the browser's copy and move.
            if (source && source->GetDocument().GetRecordType() != GetDocument().GetRecordType()) {
                const bool bAnswer = id == kMsgRowsDragOver ? CanAcceptRows(*source) : AcceptRows(*source);
                message->SetResult(bAnswer ? 1 : 0);
                return true;
            }
        }
    }
    return BrowseView::event(event);
}
