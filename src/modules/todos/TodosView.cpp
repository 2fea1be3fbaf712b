/*
 * Runs the to-do commands over the browser's grid and keeps the list in step with the date and
 * with other open lists. Commands are looked up in kTodoCommands first, and ids not handled there
 * go on to the base class. Each view enters itself in a shared list, through which
 * NotifyTodosChanged reaches the others. Rows and buttons dropped on the view arrive as messages
 * in event(), which replies through the message's result.
 */
#include "modules/todos/TodosView.h"

#include "browser/commands/BrowserTools.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTable.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/todos/AddTodosDlg.h"
#include "modules/todos/TodosDoc.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosVol.h"
#include "util/AppIdentity.h"
#include "util/Clock.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr unsigned kCmdCopyContact = 4816;

constexpr unsigned kDeleteCompletedQuestionId = 4824;   // "Delete all completed To-Do items?"
constexpr unsigned kMsgButtonAskDrop = 0x36E9;
constexpr unsigned kMsgButtonDropDone = 0x36EA;

std::vector<TodosView*>& Views()
{
    static std::vector<TodosView*> views;
    return views;
}

// Borrows the browser's own rule for Edit: whenever Edit would be enabled, so are the commands
// that need a record. The qualified call goes straight to the base class, past the table this
// predicate serves.
bool HasRecord(TodosView& view)
{
    CommandUI ui;
    ui.id = BrowseView::kCmdEdit;
    (void)view.BrowseView::OnUpdateCommand(ui);
    return ui.enabled;
}

bool HasTable(TodosView& view) { return view.GetVolume().IsOpen(); }

// A table row's run function receives only the view, so the command number is fixed as a template
// argument, giving one function per priority.
template <unsigned Command>
void ChangePriority(TodosView& view)
{
    view.OnChangePriority(Command);
}

constexpr CommandRow<TodosView> kTodoCommands[] = {
    // The shared Edit menu's Copy Contact copies a contact: none here.
    {.id = kCmdCopyContact, .enabled = Never<TodosView>},
    {.id = TodosView::kCmdDeleteCompleted, .run = [](TodosView& v) { v.OnDeleteCompleted(); }, .enabled = HasTable},
    {.id = TodosView::kCmdMarkCompleted, .run = [](TodosView& v) { v.OnMarkCompleted(); }, .enabled = HasRecord},
    {.id = 4813, .run = ChangePriority<4813>, .enabled = HasRecord},
    {.id = 4814, .run = ChangePriority<4814>, .enabled = HasRecord},
    {.id = 4815, .run = ChangePriority<4815>, .enabled = HasRecord},
    {.id = TodosView::kCmdReminder, .run = [](TodosView& v) { v.OnReminder(); }, .enabled = HasRecord},
};

constexpr GridMenuItem kContextMenu[] = {
    {BrowseView::kCmdAdd, "&Add To-Do Item...\tIns"},
    {BrowseView::kCmdEdit, "&Edit To-Do Item...\tEnter"},
    {BrowseView::kCmdDelete, "&Delete To-Do Item(s)\tDel"},
    {BrowseView::kCmdNotes, "&Notes...\tCtrl+N"},
    {TodosView::kCmdReminder, "Re&minder..."},
    {TodosView::kCmdMarkCompleted, "Mark &Completed"},
};

}  // namespace

TodosView::TodosView(TodosDoc& doc, QWidget* parent) : BrowseView(doc, BrowserTools::Instance(), parent)
{
    Views().push_back(this);
    // The starting point for OnDateTick, which reads the rows again only when the day differs from
    // this one.
    m_readOn = ClockToday();
    (void)m_timer.Start(kTickMs, nullptr, 0, true);
}

// The view must leave the list here, because NotifyTodosChanged makes its pointers from the
// entries.
TodosView::~TodosView() { std::erase(Views(), this); }

void NotifyTodosChanged(const BrowseView* sender)
{
    const QString everyTable;
    // A copy of guarded pointers: an update may open or close views, which would upset a walk over
    // the list itself, and a view destroyed meanwhile reads as null and is skipped.
    std::vector<QPointer<TodosView>> views(Views().begin(), Views().end());
    for (const QPointer<TodosView>& view : views)
        if (view && view.data() != sender)
            view->OnUpdate(nullptr, &everyTable);
}

TodosVol& TodosView::GetTodos() const { return static_cast<TodosVol&>(GetVolume()); }

bool TodosView::EditRecord(RecordEditMode mode, const LinkInfo* link)
{
    AddTodosDlg dlg(*this, mode == kAddNewRecord, link, false, window());
    (void)dlg.Execute();
    // The answer comes from what the dialog changed, not from how it was closed.
    return dlg.IsChanged();
}

void TodosView::NotifyTableChanged()
{
    BrowseView::NotifyTableChanged();
    NotifyAgendaChanged(nullptr);
    NotifyAlertsChanged();
}

bool TodosView::OnDateTick()
{
    const QDate today = ClockToday();
    // A test for inequality, so a clock set back a day counts as much as midnight passing.
    if (today == m_readOn)
        return false;
    // Noted before the refresh, so a tick that came in during it would find the day already
    // handled.
    m_readOn = today;
    Refresh();
    return true;
}

void TodosView::OnDeleteCompleted()
{
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION, AppIdentity::Title(), LoadResString(kDeleteCompletedQuestionId))
        != IDYES)
        return;
    // The count is also above zero when the deletion stopped partway, and the rows already gone
    // must still be refreshed and announced.
    if (GetTodos().DeleteCompleted() > 0) {
        Refresh();
        NotifyTableChanged();
    }
}

void TodosView::OnMarkCompleted()
{
    (void)Grid().GlobalUpdate(FID_TODOS_STATUS, QString::number(kTodoCompleted));
    Refresh();
}

void TodosView::OnChangePriority(unsigned commandId)
{
    // The bounds keep the subtraction below in range: 4813 stores 0, 4814 stores 1 and 4815 stores
    // 2. Other ids change nothing.
    if (commandId < kCmdPriority1 || commandId > kCmdPriority3)
        return;
    (void)Grid().GlobalUpdate(FID_TODOS_PRIORITY, QString::number(commandId - kCmdPriority1));
    Refresh();
}

void TodosView::OnReminder()
{
    // The dialog works on the view's current record, so the grid must first move to its active
    // row; without one there is nothing to open.
    if (!Grid().GoToActiveRow())
        return;
    AddTodosDlg dlg(*this, false, nullptr, true, window());
    (void)dlg.Execute();
    if (dlg.IsChanged())
        RefreshAfterChange(true);
}

// No selected row passes as well as one; two or more are refused.
bool TodosView::CanAcceptForeignRows(BrowseView& source) { return source.Grid().CountSelectedRows() <= 1; }

bool TodosView::AcceptForeignRows(BrowseView& source)
{
    // The row limit is tested again at the drop. The answer is true either way, so the drop counts
    // as dealt with here even when no to-do was added.
    if (CanAcceptForeignRows(source))
        (void)AddLinkedRecord(source);   // the dialog has shown what went wrong
    return true;
}

bool TodosView::OnCommand(const CommandRecord& command)
{
    return RunCommand<TodosView>(kTodoCommands, *this, command.id) || BrowseView::OnCommand(command);
}

bool TodosView::OnUpdateCommand(CommandUI& ui)
{
    return UpdateCommand<TodosView>(kTodoCommands, *this, ui) || BrowseView::OnUpdateCommand(ui);
}

void TodosView::AddCommandIds(std::vector<unsigned>& ids)
{
    AppendCommandIds<TodosView>(kTodoCommands, ids);
    BrowseView::AddCommandIds(ids);
}

std::span<const GridMenuItem> TodosView::GetContextMenuItems() const { return kContextMenu; }

bool TodosView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        // The type test above is what permits this cast.
        auto* message = static_cast<WinMessageEvent*>(event);
        const unsigned id = message->Message();
        if (id == kMsgRowsDragOver || id == kMsgRowsDropped) {
            auto* block = static_cast<RowDropBlock*>(message->Pointer());
            // The block names the grid the rows came from, and the view is that grid's parent. A
            // missing block, a missing source or a parent of another class gives null, and the
            // message then goes on to the browser.
            auto* source = block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
            // Rows of a to-do list stay with the browser's copy and move.
            if (source && source->GetDocument().GetRecordType() != GetDocument().GetRecordType()) {
                const bool bAnswer = id == kMsgRowsDragOver ? CanAcceptForeignRows(*source) : AcceptForeignRows(*source);
                message->SetResult(bAnswer ? 1 : 0);
                return true;
            }
        }
        if (id == kMsgButtonAskDrop) {
            // Only the Reminder button may be dropped, and only with at most one row selected,
            // since OnReminder opens a single to-do. Other buttons get 0, but the message still
            // ends here.
            message->SetResult(message->WParam() == kCmdReminder && Grid().CountSelectedRows() <= 1 ? 1 : 0);
            return true;
        }
        if (id == kMsgButtonDropDone) {
            const bool bReminder = message->WParam() == kCmdReminder;
            if (bReminder)
                OnReminder();
            // The reply says whether the button was Reminder, not whether the dialog changed
            // anything.
            message->SetResult(bReminder ? 1 : 0);
            return true;
        }
    }
    return BrowseView::event(event);
}
