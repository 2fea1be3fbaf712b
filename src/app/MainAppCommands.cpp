#include "app/MainAppCommands.h"

#include "app/MainApp.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/reminders/RemindersSetupDlg.h"

#include <iterator>

namespace {
constexpr unsigned kFirstViewCommand = 4779;
constexpr unsigned kRemindersSetupCommand = 4804;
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
        return true;
    }
    if (command.id == kRemindersSetupCommand) {
        RemindersSetupDlg dlg;
        (void)dlg.Execute();   // OK stores the settings itself
        return true;
    }
    return AppCommands::OnCommand(command);
}

bool MainAppCommands::OnUpdateCommand(CommandUI& ui)
{
    if (const int type = ViewTypeOfCommand(ui.id); type >= 0) {
        ui.Enable(m_app.GetDocTemplate(type) != nullptr);
        return true;
    }
    if (ui.id == kRemindersSetupCommand) {
        ui.Enable(true);
        return true;
    }
    return AppCommands::OnUpdateCommand(ui);
}
