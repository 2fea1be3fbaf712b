// A start shows the main window before it makes or opens the shared
// tables: they are made or opened just after the window's first frame, or
// each by a command that needs it before then. One that does not open
// ends the program after its message, as a start that stopped at it.
#include "TempHome.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "app/SharedTables.h"
#include "browser/find/FilterVol.h"
#include "browser/layout/LayoutVol.h"
#include "folders/UserListVol.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/MDIFrame.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Directories.h"
#include "util/Profile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kViewPhoneBook = 4781;

int SharedTableFileCount()
{
    int count = 0;
    for (const char* name : {"LAYOUT.DB", "USERLIST.DB", "FILTER.DB", "LINKS.DB"})
        count += QFileInfo::exists(QDir(GetDataDir()).filePath(QString::fromLatin1(name))) ? 1 : 0;
    return count;
}

bool SharedTablesOpen()
{
    return Seam<LayoutVol>::Get().IsOpen() && Seam<UserListVol>::Get().IsOpen() && Seam<FilterVol>::Get().IsOpen();
}

// The program's loop run as main runs it, ended with 2 should it outlast a
// minute; its own answer otherwise.
int ExecWithinAMinute()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    guard.start(60000);
    return QCoreApplication::exec();
}

// A first start whose saved desktop opens the Phone Book, then the named
// shared table overwritten with what is not a table of ours.
void SavePhoneBookAtStartAndBreak(TempHome& home, RecordingMessageBoxes& boxes, const QString& tableName)
{
    {
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        ASSERT_TRUE(OpenWaitingSharedTables());
        WriteIniString(QStringLiteral("MainFrame"), QStringLiteral("ChildList"), QStringLiteral("4609,"));
        app.ExitInstance();
    }
    QFile table(QDir(GetDataDir()).filePath(tableName));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(table.write(QByteArray(4096, 'x')), 4096);
    table.close();
}

}  // namespace

TEST(FirstStartTablesTest, TheSharedTablesAreMadeAfterTheFirstFrameOrByACommandBeforeIt)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    {
        // A command before the first frame: the Phone Book's window reads
        // the layouts, which it makes alone; the others follow the frame.
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        EXPECT_TRUE(SharedTablesWaiting());
        EXPECT_EQ(SharedTableFileCount(), 0);
        ASSERT_TRUE(RouteCommand(CommandRecord{kViewPhoneBook, 0, nullptr}, app.GetFrame()));
        EXPECT_EQ(MDIFrame::GetMDIFrame()->Children().size(), 1u);
        EXPECT_TRUE(SharedTablesWaiting());
        EXPECT_TRUE(Seam<LayoutVol>::Get().IsOpen());
        EXPECT_FALSE(Seam<UserListVol>::Get().IsOpen());
        EXPECT_FALSE(Seam<FilterVol>::Get().IsOpen());
        EXPECT_TRUE(QFileInfo::exists(QDir(GetDataDir()).filePath(QStringLiteral("LAYOUT.DB"))));
        EXPECT_EQ(SharedTableFileCount(), 1);
        const QDeadlineTimer guard(60000);
        while (SharedTablesWaiting() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(SharedTablesWaiting());
        EXPECT_TRUE(SharedTablesOpen());
        EXPECT_EQ(SharedTableFileCount(), 4);
        app.ExitInstance();
    }
    for (const char* name : {"LAYOUT", "USERLIST", "FILTER", "LINKS"})
        ASSERT_TRUE(QFile::remove(QDir(GetDataDir()).filePath(QString::fromLatin1(name) + QStringLiteral(".DB"))));
    {
        // Nothing before the first frame: the frame, then the tables.
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        EXPECT_TRUE(SharedTablesWaiting());
        EXPECT_EQ(SharedTableFileCount(), 0);
        const QDeadlineTimer guard(60000);
        while (SharedTablesWaiting() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(SharedTablesWaiting());
        EXPECT_TRUE(SharedTablesOpen());
        EXPECT_EQ(SharedTableFileCount(), 4);
        app.ExitInstance();
    }
    {
        // A later start finds them and opens them after its first frame too.
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        EXPECT_TRUE(SharedTablesWaiting());
        EXPECT_FALSE(SharedTablesOpen());
        const QDeadlineTimer guard(60000);
        while (SharedTablesWaiting() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(SharedTablesOpen());
        app.ExitInstance();
        EXPECT_FALSE(SharedTablesOpen());
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
}

// A later start whose table is not one of ours shows its window, then the
// table's message, and the program ends with 1 as a start stopped by it.
TEST(FirstStartTablesTest, ALaterStartWhoseTableDoesNotOpenEndsAfterItsMessage)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    {
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        ASSERT_TRUE(OpenWaitingSharedTables());
        app.ExitInstance();
    }
    ASSERT_EQ(SharedTableFileCount(), 4);
    QFile table(QDir(GetDataDir()).filePath(QStringLiteral("USERLIST.DB")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(table.write(QByteArray(4096, 'x')), 4096);
    table.close();
    {
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        EXPECT_TRUE(app.GetFrame()->isVisible());
        EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
        // The program's own loop, as main() runs it (its end leaves no quit behind).
        EXPECT_EQ(ExecWithinAMinute(), 1);
        EXPECT_EQ(boxes.boxes.size(), 1);
        EXPECT_FALSE(Seam<UserListVol>::Get().IsOpen());
        app.ExitInstance();
    }
}

// A first start writes the settings it works out (the data and State
// directories of TESSARY.INI, win.ini's keys) after its first frame.
TEST(FirstStartTablesTest, TheWorkedOutSettingsAreWrittenAfterTheFirstFrame)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    const QString section = QStringLiteral("Tessary for Windows");
    const QString directories = QStringLiteral("Directories");
    {
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        EXPECT_TRUE(GetIniString(directories, QStringLiteral("Data")).isEmpty());
        EXPECT_TRUE(GetIniString(directories, QStringLiteral("State")).isEmpty());
        EXPECT_TRUE(GetWinIniString(section, QStringLiteral("DataDir")).isEmpty());
        const QDeadlineTimer guard(60000);
        while (SharedTablesWaiting() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(GetIniString(directories, QStringLiteral("Data")), GetDataDir());
        EXPECT_EQ(GetIniString(directories, QStringLiteral("State")), GetStateDir());
        EXPECT_EQ(GetWinIniString(section, QStringLiteral("DataDir")), GetDataDir());
        app.ExitInstance();
    }
}

// A start whose saved desktop opens the Phone Book reads the layouts
// before its first frame: a layout table that is not ours then stops the
// start with the table's message alone, as when the start opened the
// tables before its window.
TEST(FirstStartTablesTest, ATableThatFailsAtAUseBeforeTheFrameStopsTheStart)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(SavePhoneBookAtStartAndBreak(home, boxes, QStringLiteral("LAYOUT.DB")));
    {
        Program program;
        MainApp& app = program.App();
        home.Install();
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.GetStartResult(), MainApp::StartResult::Failed);
        ASSERT_FALSE(boxes.boxes.isEmpty());
        for (const auto& box : boxes.boxes)
            EXPECT_FALSE(box.text.contains(QStringLiteral("not currently open"))) << box.text.toStdString();
        EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("LAYOUT.DB"))) << boxes.LastText().toStdString();
        app.ExitInstance();
        EXPECT_EQ(app.GetFrame(), nullptr);
    }
}

// The same start with its layouts sound and its user lists not ours: the
// window reads the layouts alone, so the start shows its window with the
// Phone Book, then the user lists' message, and ends with 1.
TEST(FirstStartTablesTest, ATableTheWindowDoesNotReadFailsAfterTheFrame)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(SavePhoneBookAtStartAndBreak(home, boxes, QStringLiteral("USERLIST.DB")));
    {
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        EXPECT_TRUE(app.GetFrame()->isVisible());
        EXPECT_EQ(MDIFrame::GetMDIFrame()->Children().size(), 1u);
        EXPECT_TRUE(Seam<LayoutVol>::Get().IsOpen());
        EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
        EXPECT_EQ(ExecWithinAMinute(), 1);
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("USERLIST.DB"))) << boxes.LastText().toStdString();
        EXPECT_FALSE(Seam<UserListVol>::Get().IsOpen());
        app.ExitInstance();
    }
}
