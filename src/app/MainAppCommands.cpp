#include "app/MainAppCommands.h"

#include "app/MainApp.h"
#include "browser/TableViewerDlg.h"
#include "framework/mdi/MDIFrame.h"

#include <iterator>

namespace {
constexpr unsigned kFirstViewCommand = 4779;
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
        return true;
    }
    if (command.id == kCmdTutorial) {
        if (m_app.IsInternalMode())
            OpenTableViewer(m_app.GetMainWnd());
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
    if (ui.id == kCmdTutorial) {
        ui.Enable(m_app.IsInternalMode());
        return true;
    }
    return AppCommands::OnUpdateCommand(ui);
}
