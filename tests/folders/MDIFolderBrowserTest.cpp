// The folder browser window over a test folder kind: it opens on the last
// folder with both folders in its pane, a folder chosen in the pane shows its
// own rows, and the pane's width and the folder come back after the window
// is closed.
#include "FoldersFixture.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableDoc.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "folders/FolderVol.h"
#include "folders/MDIFolderBrowser.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIFrame.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"

#include <QSplitter>

namespace {

// Runs the folder browser window over real tables in a temporary data directory. The fixture
// prepares folders and rows, Open() builds a window from a test document and a browse view, and
// the tests then drive it by messages and commands. The last folder is stored under this section
// name, so SetLastFolder, GetLastFolder and the folder kind given to the window must all use the
// same string. The layout table has to be open before a window is built and is closed after the
// test.
const QString kSection = QStringLiteral("Phone Book");

// The frame opens the folder: the document only takes the volume.
class TestFolderVol final : public FolderVol {
public:
    // The first call reports success without opening a table, which lets AttachVolume finish while
    // no folder is chosen yet. Later calls open the real table.
    bool Open(std::uint16_t uKey) override
    {
        if (!m_bAttached) {
            m_bAttached = true;
            return true;
        }
        return FolderVol::Open(uKey);
    }

private:
    // Set by the first Open() and not reset, so one volume can skip the real opening only once.
    bool m_bAttached = false;
};

class TestFolderDoc final : public TableDoc {
public:
    TestFolderDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<TestFolderVol>())); }
    // The volume may still be closed here, since attaching it opened no table. Close() is
    // therefore called only on an open one.
    ~TestFolderDoc() override
    {
        if (GetVolume()->IsOpen()) {
            EXPECT_EQ(GetVolume()->Close(), kDbOk);
        }
    }
    // The same 0 is stored as the view type by AddFolder and passed to NotifyFoldersChanged; with
    // another value the document and its folders would be of different kinds.
    std::uint16_t GetRecordType() override { return 0; }
};

class MDIFolderBrowserTest : public FoldersFixture {
protected:
    // The base runs first because it points the data directory at the temporary one; the layout
    // table is named and opened after that.
    void SetUp() override
    {
        FoldersFixture::SetUp();
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    // Goes the other way round from SetUp: the layout table is closed before the base fixture
    // takes its part down.
    void TearDown() override
    {
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        FoldersFixture::TearDown();
    }
    // Hides the fixture's AddFolder with a shorter one that stores no file name and no parent. The
    // uid is read from the record after the insert.
    std::int32_t AddFolder(const QString& name)
    {
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FolderPoolVol::kName, name), kDbOk);
        EXPECT_EQ(rec.SetShort(FolderPoolVol::kViewType, 0), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // Opens the folder's table on its own, adds rows to it and answers how
    // many it holds (a new table starts with a blank record).
    std::int32_t AddRows(std::int32_t uid, int rows)
    {
        // A separate volume fills the table and closes it again, so no cursor of this helper is
        // left when a window opens the folder.
        FolderVol folder;
        EXPECT_TRUE(folder.OpenFolder(uid, 0));
        Record& rec = folder.GetRecord();
        for (int i = 0; i < rows; ++i) {
            // Cleared in each round, so every row inserted is a blank record and only the number
            // of rows matters.
            rec.Clear();
            EXPECT_EQ(rec.Insert(), kDbOk);
        }
        const std::int32_t count = folder.GetRecordCount();
        EXPECT_EQ(folder.Close(), kDbOk);
        return count;
    }
    // Returns null when the frame does not load, so callers assert the pointer before using it.
    std::unique_ptr<MDIFolderBrowser> Open(int clientWidth = 800)
    {
        auto window = std::make_unique<MDIFolderBrowser>();
        const MDIFolderBrowser::FolderKind kind{kSection, 4866, QStringLiteral("Phone Books")};
        const bool bLoaded = window->LoadFolderFrame(
            nullptr, std::make_unique<TestFolderDoc>(), kind,
            [](TableDoc& doc) {
                auto* view = new BrowseView(doc, BrowserTools::Instance());
                EXPECT_TRUE(view->Create());
                return view;
            },
            clientWidth);
        if (!bLoaded)
            return nullptr;
        // A fixed size before showing gives the splitter a known width to share out.
        window->resize(clientWidth, 600);
        ShowActive(window.get());
        return window;
    }
    // Counts through the volume behind the browse view, so the number is that of the table the
    // window shows.
    static std::int32_t Rows(MDIFolderBrowser& window)
    {
        return window.GetBrowseView()->GetVolume().GetRecordCount();
    }
    FakeClock m_clock;
};

}  // namespace

TEST_F(MDIFolderBrowserTest, ChoosingAFolderInThePaneShowsItsRows)
{
    const std::int32_t a = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t b = AddFolder(QStringLiteral("Beta"));
    // The rows are added before the window exists. The two folders get 2 and 3 of them, so their
    // totals differ and a row count tells which folder is shown.
    const std::int32_t rowsA = AddRows(a, 2);
    const std::int32_t rowsB = AddRows(b, 3);
    ASSERT_NE(rowsA, rowsB);
    // The window picks its first folder from this setting while loading, so it must be written
    // before Open().
    SetLastFolder(kSection, a);
    auto window = Open();
    ASSERT_TRUE(window);
    FolderList& list = window->GetFolderView()->GetList();
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetCurrentUid(), a);
    EXPECT_EQ(Rows(*window), rowsA);

    // The pane's double click, Enter or Space all end in the open-folder message.
    EXPECT_EQ(SendWinMessage(window.get(), MDIFolderBrowser::kMsgOpenFolder, 0, nullptr, b), 1);
    EXPECT_EQ(list.GetCurrentUid(), b);
    EXPECT_EQ(Rows(*window), rowsB);
    // The new folder is stored at the switch already, with the window still open.
    EXPECT_EQ(GetLastFolder(kSection), b);
    EXPECT_TRUE(window->GetBrowseView()->hasFocus());
}

TEST_F(MDIFolderBrowserTest, ThePaneWidthAndTheFolderSurviveClosingTheWindow)
{
    const std::int32_t a = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t b = AddFolder(QStringLiteral("Beta"));
    SetLastFolder(kSection, a);
    {
        auto window = Open();
        ASSERT_TRUE(window);
        // The sizes add up to the 800 of the client width. This first width is only a decoy: 170
        // is set after the switch, and that later one must be kept.
        window->GetPanes()->GetSplitter()->setSizes({150, 650});
        ASSERT_EQ(SendWinMessage(window.get(), MDIFolderBrowser::kMsgOpenFolder, 0, nullptr, b), 1);
        window->GetPanes()->GetSplitter()->setSizes({170, 630});
        // The closing query runs while the window still exists. The scope then destroys it, so
        // what the next window shows can only come from stored settings.
        ASSERT_TRUE(window->CanCloseChildren());
    }
    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetFolderView()->GetList().GetCurrentUid(), b);
    // Anything from 162 to 178 passes, which leaves room for the splitter's own adjustments but
    // still rejects the earlier 150.
    EXPECT_NEAR(again->GetPanes()->PaneWidth(), 170, 8);

    // Show pane hides it and brings it back at the width it had.
    CommandUI ui;
    ui.id = FolderBrowserPanes::kShowPaneCmd;
    ASSERT_TRUE(again->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.checked);
    ASSERT_TRUE(again->OnCommand({FolderBrowserPanes::kShowPaneCmd}));
    EXPECT_FALSE(again->GetPanes()->IsPaneVisible());
    // The same CommandUI is used again with its check mark still set from before, so the update
    // has to clear it actively.
    ASSERT_TRUE(again->OnUpdateCommand(ui));
    EXPECT_FALSE(ui.checked);
    ASSERT_TRUE(again->OnCommand({FolderBrowserPanes::kShowPaneCmd}));
    EXPECT_NEAR(again->GetPanes()->PaneWidth(), 170, 8);
}

// Puts two windows of one kind into a frame, changes the stored folders behind their backs and
// checks which panes notice.
TEST_F(MDIFolderBrowserTest, AChangedSetOfFoldersRefillsTheOtherWindowsPanes)
{
    const std::int32_t a = AddFolder(QStringLiteral("Alpha"));
    AddFolder(QStringLiteral("Beta"));
    SetLastFolder(kSection, a);
    WinApp app;
    MDIFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    frame.resize(1000, 800);
    // Each window is handed over to the frame as a temporary. The cast back is valid because
    // Open() builds nothing but MDIFolderBrowser.
    auto* adding = static_cast<MDIFolderBrowser*>(frame.AddChild(Open()));
    auto* other = static_cast<MDIFolderBrowser*>(frame.AddChild(Open()));
    ASSERT_TRUE(adding && other);
    // The folder the other window shows got a new name as well.
    {
        FolderPoolVol pool;
        ASSERT_TRUE(pool.Open());
        // FindUid returns 0 when it finds the folder and leaves the cursor on it. The record is
        // read before the name is set, so Modify() writes the other fields back unchanged.
        ASSERT_EQ(pool.FindUid(a), 0);
        FolderPoolRec rec(pool);
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(FolderPoolVol::kName, QStringLiteral("Renamed")), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
    }
    AddFolder(QStringLiteral("Gamma"));

    // With false the window named by the view is left out: the other pane grows to 3 folders and
    // takes the new title, while the adding pane stays at 2.
    MDIFolderBrowser::NotifyFoldersChanged(0, adding->GetFolderView(), false);
    EXPECT_EQ(other->GetFolderView()->GetList().GetCount(), 3);
    EXPECT_EQ(other->GetBrowseView()->GetVolume().GetTitle(), QStringLiteral("Renamed"));
    EXPECT_EQ(adding->GetFolderView()->GetList().GetCount(), 2);

    // With true the sender's own pane is refilled as well.
    MDIFolderBrowser::NotifyFoldersChanged(0, adding->GetFolderView(), true);
    EXPECT_EQ(adding->GetFolderView()->GetList().GetCount(), 3);
}
