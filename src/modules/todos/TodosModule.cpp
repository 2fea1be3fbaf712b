/*
 * Connects the to-do list to the application: RegisterTodosModule hands over the menu and the
 * factories, and two entry points run the to-do dialog. RunTodoRecordDialog works on the caller's
 * table, while RunTodoReminderDialog opens and closes one of its own. Both send their notices
 * after the dialog has ended, and only when it changed something.
 */
#include "modules/todos/TodosModule.h"

#include "browser/commands/BrowseFileMenu.h"
#include "browser/view/BrowseView.h"
#include "folders/MDIFolderBrowser.h"
#include "framework/mdi/MenuResource.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/todos/AddTodosDlg.h"
#include "modules/todos/TodosDoc.h"
#include "modules/todos/TodosView.h"
#include "modules/todos/TodosVol.h"

#include <memory>

namespace {

constexpr unsigned kTodoListMenuId = 14610;

constexpr MenuItemDef kTodoListPopups[] = {
    {0, 0, "To-&Do"},
    {1, BrowseView::kCmdAdd, "&Add To-Do...\tIns"},
    {1, BrowseView::kCmdEdit, "&Edit To-Do...\tEnter"},
    {1, BrowseView::kCmdDelete, "&Delete To-Do(s)\tDel"},
    {1, TodosView::kCmdDeleteCompleted, "De&lete Completed To-Do(s)"},
    {1, 0, ""},
    {1, BrowseView::kCmdGlobalUpdate, "&Global Update..."},
    {1, BrowseView::kCmdNotes, "&Notes...\tCtrl+N"},
    {1, TodosView::kCmdReminder, "Re&minder..."},
    {1, 0, ""},
    {1, TodosView::kCmdMarkCompleted, "Mark &Completed"},
    {1, 4813, "Change to Priority &1"},
    {1, 4814, "Change to Priority &2"},
    {1, 4815, "Change to Priority &3"},
};

constexpr auto kTodoListMenu = BrowseWindowMenu(kTodoListPopups);

}  // namespace

QWidget* MakeTodosView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<TodosDoc*>(document);
    if (!doc)
        return nullptr;
    // Owned here until Create succeeds, so a view that cannot be made is deleted on the early
    // return.
    auto view = std::make_unique<TodosView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

TodosModule RegisterTodosModule()
{
    RegisterMenuResource(kTodoListMenuId, kTodoListMenu);
    return {[] { return std::make_unique<TodosDoc>(); }, MakeTodosView,
            [] { return std::make_unique<MDIFolderBrowser>(); }};
}

bool RunTodoRecordDialog(Volume& table, bool bNew, const LinkInfo* link, QWidget* parent)
{
    if (!TodosVol::IsTodosTable(table))
        return false;
    AddTodosDlg dlg(table, bNew, link, false, parent);
    (void)dlg.Execute();
    if (!dlg.IsChanged())
        return false;
    NotifyTodosChanged(nullptr);
    NotifyAgendaChanged(nullptr);
    return true;
}

bool RunTodoReminderDialog(const QString& tablePath, std::int32_t uid, QWidget* parent)
{
    TodosVol table(tablePath);
    if (uid == 0 || !table.Open())
        return false;
    bool bChanged = false;
    // FindUid gives 0 when the to-do is found; it then is the table's current row, the one a
    // dialog with bNew false edits.
    if (TodosVol::IsTodosTable(table) && table.FindUid(uid) == 0) {
        // The dialog lives in this inner block so that it is destroyed before the table it refers
        // to is closed.
        AddTodosDlg dlg(table, false, nullptr, true, parent);
        (void)dlg.Execute();
        bChanged = dlg.IsChanged();
    }
    (void)table.Close();
    if (bChanged) {
        NotifyTodosChanged(nullptr);
        NotifyAgendaChanged(nullptr);
        // The dialog was opened for the reminder, so the reminder rows may have changed along with
        // the to-do.
        NotifyAlertsChanged();
    }
    return bChanged;
}
