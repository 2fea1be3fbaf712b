/*
 * Runs the program's start-up on a temporary home, up to the main window or to the step that stops
 * it. Tests first write the settings files they need, then construct the application, call
 * home.Install(), and only then InitInstance. Recorded message boxes and an empty main window
 * class show where a start ended. The login tests complete a start in SetUp and then work on the
 * password entry of the settings file, which storing, verifying and the login dialog share.
 */
#include "TempHome.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "framework/appshell/AppCommands.h"
#include "framework/appshell/LoginQuestion.h"
#include "framework/appshell/AppStartup.h"
#include "framework/base/ControlId.h"
#include "framework/bars/DateTimeBar.h"
#include "support/GuiDriver.h"
#include "framework/stddialogs/LoginDlg.h"
#include "framework/bars/MainStatusBar.h"
#include "framework/stddialogs/Password.h"
#include "framework/bars/SuperBar.h"
#include "framework/bars/ToolTipWnd.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Profile.h"

#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void WriteIni(const QString& path, const QByteArray& text)
{
    // The directory has to exist already, which is why callers make it first. A failed assertion
    // leaves only this helper, not the test.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(StartupTest, ReachesTheMainWindowOnAFreshHome)
{
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    AppStartup startup(app);
    ASSERT_TRUE(startup.InitInstance());
    // No settings file exists yet, so the one in the configuration directory is chosen.
    EXPECT_EQ(GetProfileName(), home.ConfigDir() + QStringLiteral("TESSARY.INI"));
    EXPECT_EQ(app.GetMainWndClass(), QStringLiteral("TessaryMain"));
    // The window's title is "Tessary"; win.ini keeps its section name.
    EXPECT_EQ(app.GetAppName(), QStringLiteral("Tessary"));
    EXPECT_EQ(GetWinIniString(QStringLiteral("Tessary for Windows"), QStringLiteral("Version")), QStringLiteral("2.0"));

    AppCommands commands;
    {
        // The inner scope destroys the frame before ExitInstance runs.
        MainFrame frame;
        ASSERT_TRUE(frame.LoadFrame(4608));
        EXPECT_EQ(MDIFrame::GetMDIFrame(), &frame);
        EXPECT_TRUE(frame.isVisible());
        EXPECT_EQ(frame.objectName(), QStringLiteral("TessaryMain"));
        QStringList menus;
        for (QAction* action : frame.menuBar()->actions())
            menus << action->text();
        EXPECT_EQ(menus, (QStringList{"&View", "&Tools", "&Options", "&Help"}));
        ASSERT_NE(frame.GetToolBar(), nullptr);
        EXPECT_EQ(frame.GetToolBar()->GetObjCount(), 24u);
        EXPECT_TRUE(frame.GetTodayBar()->isVisible());
        EXPECT_EQ(frame.GetStatusLine()->PaneCount(), 4);
        EXPECT_EQ(frame.GetStatusLine()->GetPaneText(0), QStringLiteral("Ready"));
        EXPECT_EQ(frame.ChildCount(), 0);
        // Balloon tips take the menu's text without "...", the shortcut and '&'.
        EXPECT_EQ(ToolTipWnd::TipTextFor(13891), QStringLiteral("Run"));
        EXPECT_EQ(ToolTipWnd::TipTextFor(13907), QStringLiteral("Pop-Up Calendar"));
        EXPECT_EQ(ToolTipWnd::TipTextFor(14087), QStringLiteral("Edit TESSARY.INI"));

        // The bars' visibility is kept for the next start.
        RouteCommand(CommandRecord{59402, 0, nullptr}, &frame);
        EXPECT_FALSE(frame.GetTodayBar()->isVisible());
        frame.close();
        // Read after the close, with a default of 1, so that a missing entry would fail the check
        // and not pass for a hidden bar.
        EXPECT_EQ(GetIniInt(QStringLiteral("MainFrame"), QStringLiteral("TodayBarVisible"), 1), 0);
        EXPECT_FALSE(GetIniString(QStringLiteral("MainFrame"), QStringLiteral("WindowPos")).isEmpty());
    }
    startup.ExitInstance();
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST(StartupTest, TheIniFileOfTheCurrentDirectoryComesFirst)
{
    TempHome home;
    WriteIni(home.Path() + QStringLiteral("/TESSARY.INI"), "[Calc]\nExeName=here\n");
    // Both files hold the same entry with different values, so the value read tells which file was
    // used.
    WriteIni(home.Path() + QStringLiteral("/bin/TESSARY.INI"), "[Calc]\nExeName=bin\n");
    MainApp app;
    home.Install();
    AppStartup startup(app);
    ASSERT_TRUE(startup.InitInstance());
    EXPECT_EQ(GetIniString(QStringLiteral("Calc"), QStringLiteral("ExeName")), QStringLiteral("here"));
}

TEST(StartupTest, WithNoDataDirectoryTheStartEndsWithItsMessage)
{
    TempHome home;
    QDir().mkpath(home.Path() + QStringLiteral("/.local/share"));
    // A plain file takes the name the data directory needs, so the directory cannot be made.
    WriteIni(home.Path() + QStringLiteral("/.local/share/tessary"), "a file where the data would go");
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    // Set after Install, so that this path is the one in force when the start-up runs.
    AppIdentity::SetModulePath(home.Path() + QStringLiteral("/not/installed/tessary"));
    AppStartup startup(app);
    EXPECT_FALSE(startup.InitInstance());
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().contains(home.Path() + QStringLiteral("/.local/share/tessary/")));
    EXPECT_TRUE(app.GetMainWndClass().isEmpty());   // the later steps did not run
    EXPECT_TRUE(GetWinIniString(app.GetAppName(), QStringLiteral("DataDir")).isEmpty());
}

TEST(StartupTest, AWrongLoginStopsTheStartWithItsMessage)
{
    TempHome home;
    QDir().mkpath(home.ConfigDir());
    WriteIni(home.ConfigDir() + QStringLiteral("TESSARY.INI"), "[Password]\nUsePassword=1\nPassword=Secret\n");
    RecordingMessageBoxes boxes;
    // Answers the login question by driving the real dialog with a wrong password, then cancelling
    // it.
    struct WrongPassword final : LoginQuestion {
        bool AskLogin() override
        {
            ++count;
            LoginDlg dlg;
            dlg.Create();
            auto* edit = FindControlAs<QLineEdit>(&dlg, LoginDlg::kIdPassword);
            edit->setText(QStringLiteral("guess"));
            dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});   // refused: stays open with a message
            // A refused password leaves the result unset, so the dialog counts as still open and
            // AskLogin returns false. Were the guess accepted, it would return true and the start
            // would go on.
            const bool bStillOpen = dlg.result() != IDOK;
            dlg.OnCommand(CommandRecord{IDCANCEL, 0, nullptr});
            return !bStillOpen;
        }
        int count = 0;
    } login;
    const SeamScope<LoginQuestion> scope(login);
    MainApp app;
    home.Install();
    AppStartup startup(app);
    EXPECT_FALSE(startup.InitInstance());
    EXPECT_EQ(login.count, 1);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("The password is not correct."));
    EXPECT_TRUE(app.GetMainWndClass().isEmpty());   // the steps after the login did not run
}

// Gives each test a started program. The members are constructed in the order written, and startup
// needs app, so their order must stay.
class LoginTest : public ::testing::Test {
protected:
    TempHome home;
    MainApp app;
    AppStartup startup {app};
    void SetUp() override
    {
        home.Install();
        ASSERT_TRUE(startup.InitInstance());
    }
    static QString Entry() { return GetIniString(QStringLiteral("Password"), QStringLiteral("Password")); }
};

TEST_F(LoginTest, AHashedPasswordMatchesInAnyCaseOnly)
{
    StorePassword(QStringLiteral("Open Sesame"));
    SetUsePassword(true);
    EXPECT_TRUE(GetUsePassword());
    const QString entry = Entry();
    // Being longer than the longest password, a hashed entry can be told from a plain one.
    EXPECT_GT(entry.size(), kMaxPasswordLength);
    EXPECT_TRUE(entry.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(entry.contains(QStringLiteral("Sesame"), Qt::CaseInsensitive));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("open sesame")));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("OPEN SESAME")));
    // One letter short: letter case is ignored, but nothing else is.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("open sesam")));
    EXPECT_FALSE(VerifyPassword(QString()));
    // A new salt each time: the same password never gives the same entry.
    StorePassword(QStringLiteral("Open Sesame"));
    EXPECT_NE(Entry(), entry);
}

TEST_F(LoginTest, APlainEntryOfAnEarlierVersionIsRehashedAtTheFirstLogin)
{
    WriteIniString(QStringLiteral("Password"), QStringLiteral("Password"), QStringLiteral("  Plain  "));
    WriteIniInt(QStringLiteral("Password"), QStringLiteral("UsePassword"), 1);
    EXPECT_FALSE(VerifyAndUpgradePassword(QStringLiteral("plan")));
    // The wrong guess leaves the entry plain. Its outer blanks are gone on reading, so they are no
    // part of the password.
    EXPECT_EQ(Entry(), QStringLiteral("  Plain  ").trimmed());

    LoginDlg dlg;
    dlg.Create();
    auto* ok = FindControlAs<QPushButton>(&dlg, IDOK);
    auto* edit = FindControlAs<QLineEdit>(&dlg, LoginDlg::kIdPassword);
    // OK is available only once something has been typed.
    EXPECT_FALSE(ok->isEnabled());
    edit->setText(QStringLiteral("pLAIN"));
    EXPECT_TRUE(ok->isEnabled());
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_EQ(dlg.result(), IDOK);
    // The accepted login replaced the plain entry by its hash. The check after it shows that the
    // new entry still matches in another letter case.
    EXPECT_TRUE(Entry().startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("PLAIN")));
}

} // namespace
