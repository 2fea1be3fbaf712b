/*
 * Checks the application object and the helpers that work through it. A WinApp registers itself
 * while it lives, and GetViewTitle and GetViewResourceId find their template through that
 * registered object, so a test must build its application before calling them. Arguments the
 * application refuses show a message box, caught by RecordingMessageBoxes, and then throw
 * AbandonOperation. Status texts take another way, through a sink that is set for one scope.
 */
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/base/StatusText.h"
#include "framework/base/WinApp.h"
#include "util/AbandonOperation.h"
#include "util/AppIdentity.h"

#include "support/RecordingMessageBoxes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(WinApp, IsTheOneApplicationWithItsTitle)
{
    EXPECT_EQ(WinApp::TheApp(), nullptr);
    {
        WinApp app(true);
        EXPECT_EQ(WinApp::TheApp(), &app);
        EXPECT_EQ(app.GetAppName(), QStringLiteral("Tessary"));
        EXPECT_EQ(AppIdentity::Title(), QStringLiteral("Tessary"));
        EXPECT_TRUE(app.Uses3dControls());
        EXPECT_EQ(app.GetMainWnd(), nullptr);
        EXPECT_EQ(app.GetModulePath(), QCoreApplication::applicationFilePath());
        // The module path belongs to AppIdentity and outlives this application, so it is saved
        // here and put back below for the tests that follow.
        const QString module = app.GetModulePath();
        AppIdentity::SetModulePath(QStringLiteral("/opt/tessary/TESSARY"));
        EXPECT_EQ(app.GetExeFileName(), QStringLiteral("TESSARY"));
        app.BuildMainWndClass();
        EXPECT_EQ(app.GetMainWndClass(), QStringLiteral("TessaryMain"));
        AppIdentity::SetModulePath(module);
    }
    EXPECT_EQ(WinApp::TheApp(), nullptr);
}

TEST(WinApp, TheInternalModeToggles)
{
    WinApp app;
    EXPECT_FALSE(app.IsInternalMode());
    app.ToggleInternalMode();
    EXPECT_TRUE(app.IsInternalMode());
    app.ToggleInternalMode();
    EXPECT_FALSE(app.IsInternalMode());
}

TEST(WinApp, RecentFilesAreFourAndNoMore)
{
    RecordingMessageBoxes boxes;
    WinApp app;
    app.SetRecentFile(3, QStringLiteral("/data/CONTACT.DB"));
    EXPECT_EQ(app.GetRecentFile(3), QStringLiteral("/data/CONTACT.DB"));
    EXPECT_EQ(app.GetRecentFile(0), QString());
    // Valid indexes are 0 to 3. An unused one gives an empty string, while 4 and -1 are both
    // refused.
    EXPECT_THROW(app.GetRecentFile(4), AbandonOperation);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("nIndex < DIM(TheApp()->m_strRecentFiles)\n[FRAMEWORK: 007.00998]"));
    EXPECT_THROW(app.GetRecentFile(-1), AbandonOperation);
}

TEST(WinApp, TheBaseAnswersOfTheVirtualOperations)
{
    RecordingMessageBoxes boxes;
    WinApp app;
    // The base class has no templates, not even for type 0; an application with views has to
    // override this.
    EXPECT_THROW(app.GetDocTemplate(0), AbandonOperation);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Assertion failure.\n[FRAMEWORK: 007.00747]"));
    EXPECT_FALSE(app.IsFolderViewType(0));
    EXPECT_FALSE(app.IsViewTypeFlag(3));
    EXPECT_TRUE(app.ConvertPreviousVersion(QStringLiteral("/old/")));
    unsigned command = 0;
    int kind = 0;
    // The answer is false, yet both output arguments are filled in, so a caller cannot rely on
    // their old values.
    EXPECT_FALSE(app.GetToolbarButtonInfo(100, command, kind));
    EXPECT_EQ(command, 13896u);
    EXPECT_EQ(kind, 2);
    EXPECT_FALSE(app.HandleLinkAction(7, 0, QStringLiteral("CONTACT"), nullptr, kLinkOpenRecord));
    EXPECT_FALSE(CheckUserAbort());
    OpenTemplateView(nullptr, true);   // no main frame yet: nothing happens
}

// An application with one document type, the Phone Book (view type 0).
class OneTemplateApp final : public WinApp {
public:
    // The caller gets a pointer to a member, valid as long as the application, and null for a type
    // it does not have.
    DocTemplate* GetDocTemplate(int viewType) override { return viewType == 0 ? &phoneBook : nullptr; }
    // The text holds several names parted by line breaks; the view title is the part before the
    // first one, "Phone Book".
    DocTemplate phoneBook{14866, QStringLiteral("Phone Book\nContact\n"), nullptr, nullptr};
};

TEST(WinApp, ViewTitlesComeFromTheTemplates)
{
    OneTemplateApp app;
    EXPECT_EQ(GetViewTitle(0), QStringLiteral("Phone Book"));
    EXPECT_EQ(GetViewResourceId(0), 14866u);
    // A missing template is no error here: the title is empty and the resource id 0.
    EXPECT_EQ(GetViewTitle(5), QString());
    EXPECT_EQ(GetViewResourceId(5), 0u);
}

struct RecordingStatus final : StatusTextSink {
    void SetStatusText(const QString& text, bool flag) override { texts << text; }
    QStringList texts;
};

TEST(StatusText, GoesNowhereUntilTheMainFrameHasItsBar)
{
    // A sink left over from another test would receive "lost" and spoil the check.
    ASSERT_FALSE(Seam<StatusTextSink>::IsSet());
    SetStatusText(QStringLiteral("lost"));
    RecordingStatus status;
    {
        // Puts the sink in place until the end of the block, after which the seam is empty again.
        const SeamScope<StatusTextSink> scope(status);
        SetStatusText(QStringLiteral("Searching..."));
        SetStatusTextId(0);
    }
    EXPECT_FALSE(Seam<StatusTextSink>::IsSet());
    // Id 0 gives "Ready", and the text sent before the sink was set is dropped, not delivered
    // later.
    EXPECT_EQ(status.texts, (QStringList{"Searching...", "Ready"}));
}

} // namespace
