#include "modules/todos/TodosModule.h"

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

constexpr MenuItemDef kTodoListMenu[] = {
    {0, 0, "&File"},
    {1, 57607, "&Print..."},
    {1, 57608, "Print Pre&view"},
    {1, 13015, "Print &Selection..."},
    {1, 13889, "Pa&ge Setup..."},
    {1, 13888, "Print Se&tup..."},
    {1, 0, ""},
    {1, 0, "&Report"},
    {2, 12921, "&New Report..."},
    {2, 12922, "&Modify Report..."},
    {2, 12923, "&Print Report...\tCtrl+P"},
    {2, 12924, "Pre&view Report..."},
    {2, 12951, "Print with &Default Report"},
    {1, 0, ""},
    {1, 13894, "&Import..."},
    {1, 13017, "Import from Previous &Version..."},
    {1, 13895, "E&xport..."},
    {1, 0, ""},
    {1, 13896, "E&xit\tCtrl+Q"},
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

}  // namespace

QWidget* MakeTodosView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<TodosDoc*>(document);
    if (!doc)
        return nullptr;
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
    if (TodosVol::IsTodosTable(table) && table.FindUid(uid) == 0) {
        AddTodosDlg dlg(table, false, nullptr, true, parent);
        (void)dlg.Execute();
        bChanged = dlg.IsChanged();
    }
    (void)table.Close();
    if (bChanged) {
        NotifyTodosChanged(nullptr);
        NotifyAgendaChanged(nullptr);
        NotifyAlertsChanged();
    }
    return bChanged;
}
