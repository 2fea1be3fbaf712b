// The launcher and the hand-over between two starts of the program, with
// real processes: the main program, the launcher, and a stand-in program
// placed beside a copy of the launcher.
#include "app/AppIpcService.h"
#include "launcher/Launcher.h"
#include "launcher/WelcomeDlg.h"
#include "platform/ipc/IpcClient.h"
#include "platform/ipc/IpcServer.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/FakeClock.h"
#include "support/RecordingMessageBoxes.h"
#include "util/AppIdentity.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <signal.h>

#include <gtest/gtest.h>

namespace {

// The environment of a program started by a test: offscreen, with a home of
// its own; the service directory is the test's (ScopedRuntimeDir).
QProcessEnvironment ChildEnvironment(const QString& home)
{
    // The copy is taken at the call, so variables this process has set by then reach the child as
    // well. The inserts replace inherited values: an XDG_CONFIG_HOME or XDG_DATA_HOME left from
    // the user's session would otherwise win over HOME.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    return env;
}

// Whether the main program's service brings a main window forward.
bool MainWindowAnswers()
{
    // Every call makes a connection of its own, so it can be repeated while the program is still
    // starting. A refused connection and a refused activation both give false, and the connection
    // is ended before the result is returned.
    IpcClient client;
    if (client.Connect(AppIpcService::kService, AppIpcService::kTopic, 2000) != IpcResult::Ok)
        return false;
    const bool ok = client.Activate(2000) == IpcResult::Ok;
    client.Terminate();
    return ok;
}

// Polls every 50 ms and runs no event loop meanwhile, so the predicate has to watch something
// outside this thread, such as another process. After the time is up it is asked once more, so a
// change during the last sleep still counts.
template <class Predicate>
bool WaitFor(Predicate predicate, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (predicate())
            return true;
        QThread::msleep(50);
    }
    return predicate();
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
void WriteExecutable(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing writes out the buffered text, and Linux refuses to execute a file that is still open
    // for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// GoogleTest builds a new fixture for each test, so the home starts empty and no box is left from
// before. The boxes are recorded in this process; tests that start the launcher as a separate
// process look at its exit code and output instead.
class LauncherTest : public ::testing::Test {
protected:
    ScopedRuntimeDir runtime;
    QTemporaryDir home;
    RecordingMessageBoxes boxes;
};

} // namespace

// The first program is kept running while a second start and then the launcher are tried against
// it. Both must end by themselves with 0.
TEST_F(LauncherTest, ASecondStartAndTheLauncherHandOverToTheRunningProgram)
{
    QProcess first;
    first.setProcessEnvironment(ChildEnvironment(home.path()));
    first.setWorkingDirectory(home.path());
    first.start(QStringLiteral(TESSARY_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // A started process is not yet a serving one. Without this wait the second start could find no
    // service and become the main program itself.
    ASSERT_TRUE(WaitFor(MainWindowAnswers, 30000)) << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(ChildEnvironment(home.path()));
    second.setWorkingDirectory(home.path());
    second.start(QStringLiteral(TESSARY_PROGRAM), {});
    // A second start that opened its own window would keep running and time out here.
    ASSERT_TRUE(second.waitForFinished(30000));
    // The exit code means something only after a normal exit, so the status is checked as well.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    QProcess launcher;
    launcher.setProcessEnvironment(ChildEnvironment(home.path()));
    launcher.start(QStringLiteral(TSL_PROGRAM), {QStringLiteral("-c")});
    ASSERT_TRUE(launcher.waitForFinished(30000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();

    // The first is the one that still serves.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(MainWindowAnswers());
    // Asks for an orderly end first and kills only after ten seconds. The last wait collects a
    // killed process before its QProcess is destroyed.
    first.terminate();
    if (!first.waitForFinished(10000))
        first.kill();
    first.waitForFinished(5000);
}

// The launcher is copied next to a shell script named as the main program, so the script is what
// gets started and can show which arguments arrived.
TEST_F(LauncherTest, TheLauncherStartsTheProgramBesideItWithItsArgumentsUnchanged)
{
    QTemporaryDir bin;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TSL_PROGRAM), bin.filePath(QStringLiteral("tsl"))));
    QFile::setPermissions(bin.filePath(QStringLiteral("tsl")), QFile::ReadOwner | QFile::ExeOwner);
    // The stand-in writes its arguments one a line, and ends.
    WriteExecutable(bin.filePath(QStringLiteral("tessary")),
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s|\\n' \"$a\"; done > \"$TSL_TEST_OUT\"\n");
    const QString out = home.filePath(QStringLiteral("args.txt"));

    // Each argument would suffer in its own way: a shell would split "two words", expand "*" and
    // "$HOME" and run "ls", and a Qt application object takes "-platform x" out of the arguments
    // for itself.
    const QStringList arguments = {QStringLiteral("-c"), QStringLiteral("two words"), QStringLiteral("*"),
                                   QStringLiteral("$HOME; ls"), QStringLiteral("-platform"), QStringLiteral("x")};
    QProcess launcher;
    QProcessEnvironment env = ChildEnvironment(home.path());
    // The script learns its output path from this variable, so the launcher's environment has to
    // reach the program it starts.
    env.insert(QStringLiteral("TSL_TEST_OUT"), out);
    launcher.setProcessEnvironment(env);
    launcher.start(bin.filePath(QStringLiteral("tsl")), arguments);
    ASSERT_TRUE(launcher.waitForFinished(30000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();

    QFile got(out);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the last line end. The "|" mark keeps an empty
    // argument from disappearing with it and makes trailing blanks count: "x|" becomes "x" again
    // below.
    QStringList lines = QString::fromLocal8Bit(got.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line.chop(1);   // the stand-in's end mark
    EXPECT_EQ(lines, arguments);
}

// Both cases share one directory: in the first pass there is no program at all, in the second a
// file without the execute permission lies in its place.
TEST_F(LauncherTest, AProgramThatCannotBeStartedIsReportedAndFailsTheLauncher)
{
    QTemporaryDir bin;
    const struct {
        const char* name;
        bool bCreate;
    } cases[] = {{"missing", false}, {"not executable", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bCreate) {
            QFile file(Launcher::ProgramPath(bin.path()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
        }
        // Cleared in each pass, so the count of one below belongs to this start alone.
        boxes.boxes.clear();
        Launcher launcher(bin.path(), {});
        EXPECT_EQ(launcher.Run(), Launcher::kExitNotStarted);
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.LastText(), Launcher::CannotRunText());
    }
}

// A program that ends before its service answers: one that failed (it said
// why itself) fails the launcher, one that did its work and ended does not.
TEST_F(LauncherTest, AProgramThatEndsBeforeItAnswersGivesItsOutcome)
{
    // Every outcome except a normal exit with 0 counts as not started: the codes 1 and 3 give the
    // same result, and so does a script that kills itself and has no exit code.
    const struct {
        const char* script;
        int expected;
    } cases[] = {
        {"#!/bin/sh\nexit 0\n", Launcher::kExitStarted},
        {"#!/bin/sh\nexit 1\n", Launcher::kExitNotStarted},
        {"#!/bin/sh\nexit 3\n", Launcher::kExitNotStarted},
        {"#!/bin/sh\nkill -9 $$\n", Launcher::kExitNotStarted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        QTemporaryDir bin;
        WriteExecutable(Launcher::ProgramPath(bin.path()), c.script);
        boxes.boxes.clear();
        Launcher launcher(bin.path(), {});
        EXPECT_EQ(launcher.Run(), c.expected);
        EXPECT_TRUE(boxes.boxes.isEmpty());
    }
}

TEST_F(LauncherTest, AskedForHelpTheLauncherPrintsItsUsageAndStartsNothing)
{
    QTemporaryDir bin;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TSL_PROGRAM), bin.filePath(QStringLiteral("tsl"))));
    QFile::setPermissions(bin.filePath(QStringLiteral("tsl")), QFile::ReadOwner | QFile::ExeOwner);
    const QString marker = home.filePath(QStringLiteral("started"));
    WriteExecutable(bin.filePath(QStringLiteral("tessary")),
                    "#!/bin/sh\ntouch \"" + marker.toLocal8Bit() + "\"\n");
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        QProcess launcher;
        launcher.setProcessEnvironment(ChildEnvironment(home.path()));
        launcher.start(bin.filePath(QStringLiteral("tsl")), {QString::fromLatin1(option)});
        ASSERT_TRUE(launcher.waitForFinished(30000));
        EXPECT_EQ(launcher.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(launcher.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: tsl"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("-i")));
    }
    EXPECT_FALSE(QFile::exists(marker));
}

// The service runs in the test itself and is told whether it has a window. With one the launcher
// stays silent; without one it has to say that the program is already running.
TEST_F(LauncherTest, TheHandOverToAProgramWithOrWithoutItsWindow)
{
    RecordingService service;
    IpcServer server(&service);
    ASSERT_TRUE(server.Listen(AppIpcService::kService));
    QTemporaryDir empty;   // nothing to start: the launcher must not try
    for (bool bWindow : {true, false}) {
        SCOPED_TRACE(bWindow);
        service.hasWindow = bWindow;
        boxes.boxes.clear();
        Launcher launcher(empty.path(), {});
        EXPECT_EQ(launcher.Run(), Launcher::kExitStarted);
        EXPECT_EQ(boxes.LastText(), bWindow ? QString() : Launcher::AlreadyRunningText());
    }
    // One activation for each pass: the launcher asks the service in the windowless case too.
    EXPECT_EQ(service.activations, 2);
}

// A program that keeps running: the launcher stays until the new program's
// service answers, or until its time is up, and then ends with 0.
TEST_F(LauncherTest, TheLauncherWaitsForTheServiceOrItsTime)
{
    // The launcher's waiting time stands still unless the test advances this clock, while
    // QElapsedTimer below measures real time.
    FakeClock clock;
    SeamScope<Clock> useClock(clock);
    QTemporaryDir bin;
    const QString pidFile = bin.filePath(QStringLiteral("pid"));
    // "exec" replaces the shell by sleep under the same process id, so the id in the file is that
    // of the process that goes on running.
    WriteExecutable(Launcher::ProgramPath(bin.path()),
                    "#!/bin/sh\necho $$ > \"" + pidFile.toLocal8Bit() + "\"\nexec sleep 60\n");
    RecordingService service;
    for (bool bService : {true, false}) {
        SCOPED_TRACE(bService);
        // Made anew in each pass, so the second one starts without the service of the first.
        IpcServer server(&service);
        QElapsedTimer elapsed;
        elapsed.start();
        // Fires from this thread's event loop, so Run has to keep handling events while it waits.
        // The server and the clock outlive the call and can be captured by reference.
        QTimer::singleShot(300, [&] {
            if (bService)
                server.Listen(AppIpcService::kService);   // the started program's service
            else
                clock.Advance(Launcher::kStartWaitMs);     // the time is up
        });
        Launcher launcher(bin.path(), {});
        EXPECT_EQ(launcher.Run(), Launcher::kExitStarted);
        EXPECT_GE(elapsed.elapsed(), 300);
        EXPECT_LT(elapsed.elapsed(), 10000);
        EXPECT_TRUE(boxes.boxes.isEmpty());
        QFile pid(pidFile);
        ASSERT_TRUE(WaitFor([&] { return pid.exists(); }, 5000));
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
        const pid_t started = pid.readAll().trimmed().toInt();
        // Text that is no number gives 0, and kill with 0 would signal the test's own process
        // group.
        ASSERT_GT(started, 0);
        EXPECT_EQ(::kill(started, 0), 0);   // still running: the launcher did not wait for its end
        ::kill(started, SIGKILL);
        pid.close();
        // Without the removal the next pass would find the old id at once and look for a process
        // that was killed.
        pid.remove();
    }
}

TEST(WelcomeDlgTest, ShowsItsPictureAndTitle)
{
    WelcomeDlg dlg;
    // The control's object name is its id written as a decimal number.
    auto* picture = dlg.findChild<QWidget*>(QString::number(WelcomeDlg::kIdPicture));
    ASSERT_NE(picture, nullptr);
    const QImage image = WelcomeDlg::Picture(QSize(50, 78)).toImage();
    EXPECT_NE(image.pixelColor(25, 20).alpha(), 0);   // the book is drawn
    EXPECT_EQ(image.pixelColor(1, 76).alpha(), 0);    // around it the dialog shows through
    EXPECT_EQ(dlg.palette().color(QPalette::Window), QColor(192, 192, 192));
}

// The texts the user reads name the application as its title calls it; the
// name the stored files keep is no title.
TEST(LauncherTextsTest, NameTheApplicationsTitle)
{
    AppIdentity::SetTitle(QStringLiteral("Office Book"));
    struct Case { const char* what; QString text; QString expected; };
    // The texts are fetched while the title is set and compared after it is reset, so a failed
    // comparison cannot leave the title to later tests. For the "cannot run" text only the part
    // before the first full stop is compared.
    const Case cases[] = {
        {"launcher, already running", Launcher::AlreadyRunningText(), QStringLiteral("Office Book is already running.")},
        {"program, already running", AppIpcService::AlreadyRunningText(), QStringLiteral("Office Book is already running.")},
        {"cannot run", Launcher::CannotRunText().section(QLatin1Char('.'), 0, 0), QStringLiteral("Unable to run Office Book")},
        {"welcome", WelcomeDlg::TitleText(), QStringLiteral("Office Book 2.0")},
    };
    AppIdentity::SetTitle(QString());
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.what;
    EXPECT_EQ(AppIdentity::StoredName(), QStringLiteral("Tessary for Windows"));
}
