// The folder browser's panes: the pane's width and visibility, switching the
// folder (a failed switch keeps the window as it was) and "LastFolder".
#include "FoldersFixture.h"

#include "folders/FolderBrowserPanes.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "folders/FolderVol.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"

#include <QFile>
#include <QLabel>
#include <QSplitter>

namespace {

// Builds FolderBrowserPanes on its own, without a browser window around it, and checks it against
// a FolderVol the test owns. A test first adds folders to the pool and sets the INI section,
// because CreateClient picks the folder to open and the pane's width from there. After that it
// switches, toggles or activates, and compares three places that have to agree: the open volume,
// the current entry of the list and the stored "LastFolder" and "FoldersWidth". The test closes
// the volume itself at the end.
const QString kSection = QStringLiteral("Phone Book");

class FolderBrowserPanesTest : public FoldersFixture {
protected:
    // The panes get the volume by reference, so the caller declares the volume before the panes;
    // locals are destroyed in reverse order and the volume then outlives them. The 800 pixels set
    // here match the width the tests pass to CreateClient.
    std::unique_ptr<FolderBrowserPanes> MakePanes(FolderVol& folder)
    {
        auto panes = std::make_unique<FolderBrowserPanes>(nullptr, kSection, folder, 0, 4866,
                                                          QStringLiteral("Phone Books"), new QLabel("records"));
        panes->resize(800, 600);
        return panes;
    }
    FakeClock m_clock;
};

}  // namespace

TEST_F(FolderBrowserPanesTest, AStoredWidthWiderThanTheWindowGivesAQuarter)
{
    AddFolder(QStringLiteral("Main"));
    // 5000 does not fit the 800 pixels given to CreateClient, so the pane falls back to 800 / 4 =
    // 200. The checks accept 192 to 208.
    WriteIniInt(kSection, QStringLiteral("FoldersWidth"), 5000);
    FolderVol folder;
    auto panes = MakePanes(folder);
    ASSERT_TRUE(panes->CreateClient(800));
    ShowActive(panes.get());
    EXPECT_NEAR(panes->PaneWidth(), 200, 8);
    // Hiding and showing again has to bring back the width in use, neither zero nor the unusable
    // 5000 still stored.
    panes->ToggleFolderPane();
    EXPECT_FALSE(panes->IsPaneVisible());
    panes->ToggleFolderPane();
    EXPECT_NEAR(panes->PaneWidth(), 200, 8);
    // Saving replaces the stored 5000 with the width really shown, so the fallback is not needed
    // the next time.
    panes->SaveFrameSettings();
    EXPECT_NEAR(GetIniInt(kSection, QStringLiteral("FoldersWidth"), 0), 200, 8);
    ASSERT_EQ(folder.Close(), kDbOk);
}

TEST_F(FolderBrowserPanesTest, SwitchingFoldersMovesTheCurrentFolderAndLastFolder)
{
    const std::int32_t a = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t b = AddFolder(QStringLiteral("Beta"));
    // Beta is stored although Alpha comes first by name, so opening Beta proves that the stored
    // uid decides and not the list order.
    SetLastFolder(kSection, b);
    FolderVol folder;
    auto panes = MakePanes(folder);
    ASSERT_TRUE(panes->CreateClient(800));
    EXPECT_EQ(folder.GetFolderUid(), b);
    EXPECT_EQ(panes->GetFolderView()->GetList().GetCurrentUid(), b);
    EXPECT_EQ(panes->GetFolderView()->GetList().GetCount(), 2);
    int switched = 0;
    // Set after CreateClient, so the count covers the switch below and not the first opening.
    panes->onFolderSwitched = [&] { ++switched; };
    ASSERT_TRUE(panes->OpenFolder(a, false));
    EXPECT_EQ(folder.GetFolderUid(), a);
    EXPECT_EQ(folder.GetTitle(), QStringLiteral("Alpha"));
    EXPECT_EQ(panes->GetFolderView()->GetList().GetCurrentUid(), a);
    EXPECT_EQ(GetLastFolder(kSection), a);
    EXPECT_EQ(switched, 1);
    ASSERT_EQ(folder.Close(), kDbOk);
}

TEST_F(FolderBrowserPanesTest, ActivationStoresTheFolderShownAndThePanesWidth)
{
    const std::int32_t a = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t b = AddFolder(QStringLiteral("Beta"));
    SetLastFolder(kSection, a);
    FolderVol folder;
    auto panes = MakePanes(folder);
    ASSERT_TRUE(panes->CreateClient(800));
    ShowActive(panes.get());
    ASSERT_GT(panes->PaneWidth(), 0);
    // Taken as text from the pane laid out on screen, because the loop compares it with the raw
    // INI string. The check before it rules out a pane of width zero, which would make the
    // comparison worthless.
    const QString width = QString::number(panes->PaneWidth());
    // What the file holds before: nothing, something else, the same values.
    const struct {
        const char* what;
        QString folder;
        QString width;
    } cases[] = {
        {"none", {}, {}},
        {"others", QString::number(b), QStringLiteral("7")},
        {"the same", QString::number(a), width},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteIniString(kSection, QStringLiteral("LastFolder"), c.folder));
        ASSERT_TRUE(WriteIniString(kSection, QStringLiteral("FoldersWidth"), c.width));
        // Activation has to leave the same two values whatever the file held before, Beta's uid
        // and a width of 7 included.
        panes->OnActivated();
        EXPECT_EQ(GetLastFolder(kSection), a);
        EXPECT_EQ(GetIniString(kSection, QStringLiteral("FoldersWidth")), width);
    }
    ASSERT_EQ(folder.Close(), kDbOk);
}

TEST_F(FolderBrowserPanesTest, AFailedSwitchLeavesTheWindowAsItWas)
{
    const std::int32_t good = AddFolder(QStringLiteral("Good"));
    QFile junk(Path("JUNK.DB"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a table");
    junk.close();
    // The pool record names the junk file explicitly, so the folder can be found by its uid and
    // the failure comes from opening its table.
    const std::int32_t bad = AddFolder(QStringLiteral("Junk"), QStringLiteral("JUNK.DB"));
    SetLastFolder(kSection, good);
    FolderVol folder;
    auto panes = MakePanes(folder);
    ASSERT_TRUE(panes->CreateClient(800));
    EXPECT_FALSE(panes->OpenFolder(bad, false));
    // An open volume alone would not be enough: the uid and the list's current entry must also
    // still be Good's.
    EXPECT_TRUE(folder.IsOpen());
    EXPECT_EQ(folder.GetFolderUid(), good);
    EXPECT_EQ(panes->GetFolderView()->GetList().GetCurrentUid(), good);
    ASSERT_EQ(folder.Close(), kDbOk);
}

TEST_F(FolderBrowserPanesTest, ANewWindowGoesToTheTemplateWithTheFolderStored)
{
    const std::int32_t a = AddFolder(QStringLiteral("A"));
    const std::int32_t b = AddFolder(QStringLiteral("B"));
    SetLastFolder(kSection, a);
    FolderVol folder;
    auto panes = MakePanes(folder);
    ASSERT_TRUE(panes->CreateClient(800));
    int newWindows = 0;
    panes->onOpenNewWindow = [&] { ++newWindows; };
    // With true the folder is meant for another window: this one keeps Alpha's place in its
    // volume, "LastFolder" takes the uid of b, and the callback runs once so that a new window can
    // pick the folder up from there.
    EXPECT_TRUE(panes->OpenFolder(b, true));
    EXPECT_EQ(newWindows, 1);
    EXPECT_EQ(folder.GetFolderUid(), a);
    EXPECT_EQ(GetLastFolder(kSection), b);
    ASSERT_EQ(folder.Close(), kDbOk);
}
