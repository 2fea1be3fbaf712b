// tessary: the main program. The framework's start-up steps, then the main
// window; after its message loop the end of the start-up in reverse.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "framework/appshell/AppCommands.h"
#include "framework/appshell/AppStartup.h"
#include "framework/appshell/GuardedApplication.h"
#include "framework/dialogs/QtMessageBoxSink.h"
#include "framework/base/SysChangeMonitor.h"
#include "folders/SharedTables.h"
#include "util/AbandonOperation.h"

#include <memory>

namespace {
constexpr unsigned kMainFrameId = 4608;
}

int main(int argc, char** argv)
{
    GuardedApplication qapp(argc, argv);
    QtMessageBoxSink boxes;
    MainApp app;
    AppStartup startup(app);
    int result = 1;
    try {
        // The shared tables open between the framework's start-up and the
        // main frame, and close before the framework's end.
        if (!startup.InitInstance() || !StartUpSharedTables(true)) {
            ShutDownSharedTables(true);
            startup.ExitInstance();
            return 1;
        }
        AppCommands commands;
        SysChangeMonitor changes;
        auto frame = std::make_unique<MainFrame>();
        if (frame->LoadFrame(kMainFrameId))
            result = qapp.exec();
        frame.reset();
    } catch (const AbandonOperation&) {
        result = 1;
    }
    ShutDownSharedTables(true);
    startup.ExitInstance();
    return result;
}
