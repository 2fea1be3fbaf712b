// A first start shows the main window before it makes the shared tables:
// they are made just after the window's first frame, or by a command that
// needs one of them before then. A later start opens them before the
// window, as ever.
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

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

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

}  // namespace

TEST(FirstStartTablesTest, TheSharedTablesAreMadeAfterTheFirstFrameOrByACommandBeforeIt)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    {
        // A command before the first frame: the Phone Book's window reads
        // the layouts.
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        EXPECT_TRUE(SharedTablesWaiting());
        EXPECT_EQ(SharedTableFileCount(), 0);
        ASSERT_TRUE(RouteCommand(CommandRecord{kViewPhoneBook, 0, nullptr}, app.GetFrame()));
        EXPECT_EQ(MDIFrame::GetMDIFrame()->Children().size(), 1u);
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
        // A later start finds them and opens them before its window.
        Program program;
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        EXPECT_FALSE(SharedTablesWaiting());
        EXPECT_TRUE(SharedTablesOpen());
        app.ExitInstance();
        EXPECT_FALSE(SharedTablesOpen());
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
}
