/*
 * Ties the record browser to activities: commands, context menu and dropped rows lead to the
 * activity dialog or the series deletion, and changes are passed on to other windows. OnCommand,
 * OnUpdateCommand and AddCommandIds consult one shared command table first and then the browse
 * view. Row drags arrive as window messages in event(), which answers through the message's
 * result. Each view enters a common list when built and leaves it when destroyed.
 */
#include "modules/calendar/AgendaView.h"

#include "browser/commands/BrowserTools.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTable.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/DocTemplate.h"
#include "modules/calendar/ActivityDelete.h"
#include "modules/calendar/ActivityOperations.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/DroppedRows.h"
#include "modules/reminders/ReminderChangeNotice.h"

#include <algorithm>

namespace {

constexpr unsigned kCmdCopyContact = 4816;

constexpr std::int16_t kActivityListViewType = 4;
// The tool bar asks the view whose rows are dragged over (and dropped on) a
// button; the button's command comes as the message's first parameter.
constexpr unsigned kMsgButtonAskDrop = 0x36E9;
constexpr unsigned kMsgButtonDropDone = 0x36EA;

// Holds bare pointers without owning them. They stay valid because the constructor adds each view
// and the destructor removes it.
std::vector<AgendaView*>& Views()
{
    static std::vector<AgendaView*> views;
    return views;
}

// Record commands are enabled as the browse view enables Edit.
bool HasRecord(AgendaView& view)
{
    // The qualified call goes straight to the browse view's answer, past this class's command
    // table, which has no row for Edit anyway.
    CommandUI ui;
    ui.id = BrowseView::kCmdEdit;
    (void)view.BrowseView::OnUpdateCommand(ui);
    return ui.enabled;
}

// Delete stands here so that a single activity gets the series choice. Add and Edit have no row
// and fall through to the browse view.
constexpr CommandRow<AgendaView> kActivityCommands[] = {
    // The shared Edit menu's Copy Contact copies a contact: none here.
    {.id = kCmdCopyContact, .enabled = Never<AgendaView>},
    {.id = AgendaView::kCmdReminder, .run = [](AgendaView& v) { v.OnReminder(); }, .enabled = HasRecord},
    {.id = BrowseView::kCmdDelete, .run = [](AgendaView& v) { v.OnDeleteActivities(); }, .enabled = HasRecord},
};

constexpr GridMenuItem kContextMenu[] = {
    {BrowseView::kCmdAdd, "&Add Activity...\tIns"},
    {BrowseView::kCmdEdit, "&Edit Activity...\tEnter"},
    {BrowseView::kCmdDelete, "&Delete Activity(s)\tDel"},
    {AgendaView::kCmdReminder, "Re&minder..."},
};

bool IsActivitySource(BrowseView& source)
{
    const auto type = static_cast<std::int16_t>(source.GetDocument().GetRecordType());
    return type == AgendaVol::kViewType || type == kActivityListViewType;
}

}  // namespace

AgendaView::AgendaView(AgendaDoc& doc, QWidget* parent) : BrowseView(doc, BrowserTools::Instance(), parent)
{
    Views().push_back(this);
}

AgendaView::~AgendaView() { std::erase(Views(), this); }

// Returns a copy, so a view opened or closed during a caller's loop does not upset the iteration.
// The pointers in it are good only as long as their views live.
std::vector<AgendaView*> LiveAgendaViews() { return Views(); }

bool AgendaView::EditRecord(RecordEditMode mode, const LinkInfo* link)
{
    AddAgendaDlg dlg(*this, mode == kAddNewRecord, link, false, window());
    const bool bOK = dlg.Execute();
    // The return value covers the activity only, so a changed reminder is announced separately,
    // even when the dialog was not closed with OK.
    if (dlg.IsReminderChanged())
        NotifyAlertsChanged();
    return dlg.IsChanged() || bOK;
}

void AgendaView::NotifyTableChanged()
{
    BrowseView::NotifyTableChanged();
    if (DocTemplate* calendar = DocTemplate::FindByResourceId(AgendaDoc::kCalendarTemplateId))
        TableDoc::UpdateTemplateDocs(calendar, GetVolume(), nullptr);
    // The calendar's own windows listen to the documents.
    for (AgendaDoc* doc : AgendaDoc::LiveDocs())
        if (doc != &GetDocument())
            doc->TellListeners(GetVolume().GetName(), this);
    // Reminders are told on every change because deleting an activity also deletes its reminder
    // row.
    NotifyAlertsChanged();
}

void AgendaView::OnReminder()
{
    // The dialog is given this view rather than a uid, so the active row must be made current
    // first; without one nothing opens.
    if (!Grid().GoToActiveRow())
        return;
    AddAgendaDlg dlg(*this, false, nullptr, true, window());
    const bool bOK = dlg.Execute();
    if (dlg.IsChanged() || dlg.IsReminderChanged() || bOK)
        RefreshAfterChange(true);
}

void AgendaView::OnDeleteActivities()
{
    // The series question concerns one activity, so a multiple selection takes the browse view's
    // deletion instead.
    if (Grid().CountSelectedRows() > 1) {
        OnDelete();
        return;
    }
    if (!Grid().GoToActiveRow())
        return;
    // Tells two kinds of false apart: with the flag set, the row is still to be deleted here by
    // the browse view; without it, nothing more happens.
    bool bDeferred = false;
    if (DeleteActivity(GetVolume(), true, &bDeferred, window()))
        Refresh();   // a series went: the windows were told
    else if (bDeferred)
        DeleteSelectedRows();
}

bool AgendaView::CanAcceptRows(BrowseView& source) const { return !IsActivitySource(source); }

bool AgendaView::AcceptRows(BrowseView& source)
{
    auto* agenda = dynamic_cast<AgendaVol*>(&GetVolume());
    // The rule is checked again at the drop, so it holds even if no drag-over message was answered
    // before.
    if (!agenda || !CanAcceptRows(source))
        return false;
    ActivityOperations ops;
    // One hour from now, on the day that hour falls on (after 23:00, tomorrow).
    const ActivityMoment at = NewActivityMoment(0);
    const bool bDone = ops.DropRecordsOnCalendar(*agenda, RecordRowsOfView(source), at.date, at.start, true, false);
    if (bDone)
        Refresh();
    return bDone;
}

bool AgendaView::OnCommand(const CommandRecord& command)
{
    return RunCommand<AgendaView>(kActivityCommands, *this, command.id) || BrowseView::OnCommand(command);
}

bool AgendaView::OnUpdateCommand(CommandUI& ui)
{
    return UpdateCommand<AgendaView>(kActivityCommands, *this, ui) || BrowseView::OnUpdateCommand(ui);
}

void AgendaView::AddCommandIds(std::vector<unsigned>& ids)
{
    AppendCommandIds<AgendaView>(kActivityCommands, ids);
    BrowseView::AddCommandIds(ids);
}

std::span<const GridMenuItem> AgendaView::GetContextMenuItems() const { return kContextMenu; }

bool AgendaView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        const unsigned id = message->Message();
        if (id == kMsgRowsDragOver || id == kMsgRowsDropped) {
            auto* block = static_cast<RowDropBlock*>(message->Pointer());
            // The block names the dragged grid, and its parent must be a browse view. A drag from
            // anything else is left to the base class.
            auto* source = block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
            if (!source)
                return BrowseView::event(event);
            // Dragging over only asks, while dropping does the work; both answer 1 for yes and 0
            // for no.
            const bool bAnswer = id == kMsgRowsDragOver ? CanAcceptRows(*source) : AcceptRows(*source);
            message->SetResult(bAnswer ? 1 : 0);
            return true;
        }
        // This view's rows over a button of the tool bar: the Reminder button takes one row.
        if (id == kMsgButtonAskDrop) {
            // The limit is one row because OnReminder opens only the active one: two selected rows
            // give 0, one or none gives 1.
            message->SetResult(message->WParam() == kCmdReminder && Grid().CountSelectedRows() <= 1 ? 1 : 0);
            return true;
        }
        if (id == kMsgButtonDropDone) {
            if (message->WParam() != kCmdReminder) {
                message->SetResult(0);
                return true;
            }
            OnReminder();
            message->SetResult(1);
            return true;
        }
    }
    return BrowseView::event(event);
}
