#include "app/MainAppCommands.h"

#include "app/MainApp.h"
#include "app/PhoneCommands.h"
#include "folders/ManageUserListsDlg.h"
#include "folders/PreferencesDlg.h"
#include "framework/base/CommandIds.h"
#include "browser/commands/TableViewerDlg.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/documents/FileMgtSetupDlg.h"
#include "modules/reminders/RemindersSetupDlg.h"
#include "modules/wordproc/WordProcessorSetupDlg.h"

#include <iterator>

namespace {
constexpr unsigned kFirstViewCommand = 4779;
constexpr unsigned kRemindersSetupCommand = 4804;
constexpr unsigned kDocumentManagerSetupCommand = 4805;
// View Calendar opens the Activity dialog while the calendar has no window.
constexpr int kCalendarViewType = 3;
constexpr unsigned kWordProcessorSetupCommand = 4809;
// The Help menu's tutorial: Linux has none; in the internal mode it is the table viewer.
constexpr unsigned kCmdTutorial = 13916;
// Calendar, Activity List, Phone Book, To-Do List, Reminders, Document
// Manager, Word Processor, Phone Log.
constexpr int kViewTypeOfCommand[] = {3, 4, 0, 1, 2, 5, 6, 7};
} // namespace

int MainAppCommands::ViewTypeOfCommand(unsigned commandId)
{
    if (commandId < kFirstViewCommand || commandId - kFirstViewCommand >= std::size(kViewTypeOfCommand))
        return -1;
    return kViewTypeOfCommand[commandId - kFirstViewCommand];
}

bool MainAppCommands::OnCommand(const CommandRecord& command)
{
    if (const int type = ViewTypeOfCommand(command.id); type >= 0) {
        if (DocTemplate* tmpl = m_app.GetDocTemplate(type))
            OpenTemplateView(tmpl, true);
        else
            (void)m_app.RunModuleRecordDialog(type);   // a module without windows yet: its record dialog
        return true;
    }
    if (RunPhoneCommand(command.id, m_app.GetMainWnd()))
        return true;
    // The framework cannot reach the folders layer's dialogs; they are answered here.
    switch (command.id) {
    case kCmdPreferences: RunPreferencesDlg(m_app.GetMainWnd()); return true;
    case kCmdManageUserLists: RunManageUserListsDlg(m_app.GetMainWnd()); return true;
    case kRemindersSetupCommand: {
        RemindersSetupDlg dlg;
        (void)dlg.Execute();   // OK stores the settings itself
        return true;
    }
    case kDocumentManagerSetupCommand: RunDocumentManagerSetup(m_app.GetMainWnd()); return true;
    case kWordProcessorSetupCommand: {
        WordProcessorSetupDlg dlg;
        (void)dlg.Execute();   // OK stores the settings itself
        return true;
    }
    case kCmdTutorial:
        if (m_app.IsInternalMode())
            OpenTableViewer(m_app.GetMainWnd());
        return true;
    default: break;
    }
    return AppCommands::OnCommand(command);
}

bool MainAppCommands::OnUpdateCommand(CommandUI& ui)
{
    if (const int type = ViewTypeOfCommand(ui.id); type >= 0) {
        ui.Enable(m_app.GetDocTemplate(type) != nullptr || (type == kCalendarViewType && m_app.HasModuleRecordDialog(type)));
        return true;
    }
    if (ui.id == kCmdPreferences || ui.id == kCmdManageUserLists || ui.id == kRemindersSetupCommand
        || ui.id == kDocumentManagerSetupCommand || ui.id == kWordProcessorSetupCommand) {
        ui.Enable(true);
        return true;
    }
    if (bool enabled = false; UpdatePhoneCommand(ui.id, enabled)) {
        ui.Enable(enabled);
        return true;
    }
    if (ui.id == kCmdTutorial) {
        ui.Enable(m_app.IsInternalMode());
        return true;
    }
    return AppCommands::OnUpdateCommand(ui);
}
