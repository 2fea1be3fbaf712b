#include "app/MainAppCommands.h"

#include "app/MainApp.h"
#include "browser/commands/TableViewerDlg.h"
#include "folders/ManageUserListsDlg.h"
#include "modules/outside/PrefsDlg.h"
#include "framework/base/CommandIds.h"
#include "framework/base/CommandTable.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/calendar/CalendarSetupDlg.h"
#include "modules/documents/FileMgtSetupDlg.h"
#include "modules/reminders/RemindersSetupDlg.h"
#include "modules/wordproc/WordProcessorSetupDlg.h"
#include "modules/wordproc/WordProcessorSetupDlg.h"

#include <iterator>

namespace {

constexpr unsigned kFirstViewCommand = 4779;
// Calendar, Activity List, Phone Book, To-Do List, Reminders, Document
// Manager, Word Processor, Phone Log.
constexpr int kViewTypeOfCommand[] = {3, 4, 0, 1, 2, 5, 6, 7};

// View Calendar opens the Activity dialog while the calendar has no window.
constexpr int kCalendarViewType = 3;

template <unsigned Command>
void OpenView(MainApp& app)
{
    const int type = MainAppCommands::ViewTypeOfCommand(Command);
    if (DocTemplate* tmpl = app.GetDocTemplate(type))
        OpenTemplateView(tmpl, true);
    else
        (void)app.RunModuleRecordDialog(type);   // a module without windows yet: its record dialog
}

template <unsigned Command>
bool HasView(MainApp& app)
{
    const int type = MainAppCommands::ViewTypeOfCommand(Command);
    return app.GetDocTemplate(type) != nullptr || (type == kCalendarViewType && app.HasModuleRecordDialog(type));
}

template <unsigned Command>
constexpr CommandRow<MainApp> ViewRow()
{
    return {.id = Command, .run = OpenView<Command>, .enabled = HasView<Command>};
}

constexpr CommandRow<MainApp> kRows[] = {
    ViewRow<4779>(), ViewRow<4780>(), ViewRow<4781>(), ViewRow<4782>(),
    ViewRow<4783>(), ViewRow<4784>(), ViewRow<4785>(), ViewRow<4786>(),
    // The framework cannot reach the folders layer's dialogs; they are answered here.
    {.id = kCmdPreferences, .run = [](MainApp& app) { RunPrefsDlg(app.GetMainWnd()); }},
    {.id = kCmdManageUserLists, .run = [](MainApp& app) { RunManageUserListsDlg(app.GetMainWnd()); }},
    {.id = 4804,   // Reminders Setup; OK stores the settings itself
     .run = [](MainApp&) { (void)RemindersSetupDlg().Execute(); }},
    // The Help menu's tutorial: Linux has none; in the internal mode it is the table viewer.
    {.id = 13916, .run = [](MainApp& app) {
         if (app.IsInternalMode())
             OpenTableViewer(app.GetMainWnd());
     },
     .enabled = [](MainApp& app) { return app.IsInternalMode(); }},
    // The dialogs of modules not built yet: shown, disabled.
    {.id = 4787, .enabled = Never<MainApp>},   // Dialer
    {.id = 4789, .enabled = Never<MainApp>},   // Create a reminder
    {.id = 4799, .enabled = Never<MainApp>},   // Answer Call
    {.id = 4803,   // Calendar Setup; OK stores the settings and tells the Calendar windows
     .run = [](MainApp&) { (void)CalendarSetupDlg().Execute(); }},
    {.id = 4805, .run = [](MainApp& app) { RunDocumentManagerSetup(app.GetMainWnd()); }},   // Document Manager Setup
    {.id = 4806, .enabled = Never<MainApp>},   // Phone Log Setup
    {.id = 4807, .enabled = Never<MainApp>},   // Dial Setup
    {.id = 4809,   // Word Processor Setup; OK stores the settings itself
     .run = [](MainApp&) { (void)WordProcessorSetupDlg().Execute(); }},
    {.id = 5115, .enabled = Never<MainApp>},   // Mail Merge Setup, the Phone Book's
    // The outside word processors of the tool bar.
    {.id = 5163, .enabled = Never<MainApp>},
    {.id = 5164, .enabled = Never<MainApp>},
    {.id = 5165, .enabled = Never<MainApp>},
};

}  // namespace

int MainAppCommands::ViewTypeOfCommand(unsigned commandId)
{
    if (commandId < kFirstViewCommand || commandId - kFirstViewCommand >= std::size(kViewTypeOfCommand))
        return -1;
    return kViewTypeOfCommand[commandId - kFirstViewCommand];
}

bool MainAppCommands::OnCommand(const CommandRecord& command)
{
    for (const std::span<const CommandRow<MainApp>> table : m_app.ModuleCommands())
        if (RunCommand(table, m_app, command.id))
            return true;
    return RunCommand<MainApp>(kRows, m_app, command.id) || AppCommands::OnCommand(command);
}

bool MainAppCommands::OnUpdateCommand(CommandUI& ui)
{
    for (const std::span<const CommandRow<MainApp>> table : m_app.ModuleCommands())
        if (UpdateCommand(table, m_app, ui))
            return true;
    return UpdateCommand<MainApp>(kRows, m_app, ui) || AppCommands::OnUpdateCommand(ui);
}

void MainAppCommands::AddCommandIds(std::vector<unsigned>& ids)
{
    for (const std::span<const CommandRow<MainApp>> table : m_app.ModuleCommands())
        AppendCommandIds(table, ids);
    AppendCommandIds<MainApp>(kRows, ids);
    AppCommands::AddCommandIds(ids);
}
