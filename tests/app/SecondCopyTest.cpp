// A second copy of the program, started while the first runs on the same
// home, finds the first through its service, asks it to the front and
// ends: two real processes.
#include "TempHome.h"
#include "app/MainApp.h"
#include "app/Program.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"
#include "util/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// Child: the program on the home its environment names, until a line on
// its standard input.
TEST(SecondCopyChild, DISABLED_RunTheProgram)
{
    RecordingMessageBoxes boxes;
    Program program;
    AppIdentity::SetModulePath(qEnvironmentVariable("HOME") + QStringLiteral("/bin/tessary"));
    ForgetDirectories();
    const bool bStarted = program.App().InitInstance();
    std::cout << (bStarted ? "STARTED" : "FAILED") << std::endl;
    if (bStarted) {
        QSocketNotifier input(0, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
    }
    program.App().ExitInstance();
}

}  // namespace

TEST(SecondCopyTest, ASecondCopyHandsOverToTheFirstAndEnds)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    auto first = StartChildTest(QStringLiteral("SecondCopyChild.DISABLED_RunTheProgram"), QProcessEnvironment());
    ASSERT_EQ(Hear(*first, 60000), QStringLiteral("STARTED"));
    {
        Program second;
        home.Install();
        EXPECT_FALSE(second.App().InitInstance());
        EXPECT_EQ(second.App().GetStartResult(), MainApp::StartResult::HandedOver);
        second.App().ExitInstance();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
    first->write("\n");
    ASSERT_TRUE(first->waitForFinished(60000));
    EXPECT_EQ(first->exitCode(), 0) << first->readAllStandardError().toStdString();
}
