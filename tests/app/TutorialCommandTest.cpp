// The Help menu's tutorial command: Linux has no tutorial, so it is offered
// only in the internal mode, where it opens the table viewer's file dialog.
#include "TempHome.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "framework/base/CommandTarget.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kCmdTutorial = 13916;

TEST(TutorialCommand, OnlyTheInternalModeOpensTheTableViewersFileDialog)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    ASSERT_TRUE(app.InitInstance());
    for (const bool internal : {false, true}) {
        if (app.IsInternalMode() != internal)
            app.ToggleInternalMode();
        CommandUI ui;
        ui.id = kCmdTutorial;
        RouteUpdateCommand(ui, app.GetFrame());
        EXPECT_TRUE(ui.handled);
        EXPECT_EQ(ui.enabled, internal);
        bool asked = false;
        QTimer::singleShot(0, [&asked] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            asked = dlg != nullptr;
            if (dlg)
                dlg->reject();  // Cancel opens nothing
        });
        EXPECT_TRUE(RouteCommand(CommandRecord{kCmdTutorial, 0, nullptr}, app.GetFrame()));
        QApplication::processEvents();
        EXPECT_EQ(asked, internal);
    }
    app.ExitInstance();
}

}  // namespace
