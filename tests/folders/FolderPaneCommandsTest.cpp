// The folder pane's commands in two folder browser windows offscreen over
// real tables: a folder created, renamed and deleted in one pane (or in its
// Manage dialog) is followed by the other window's pane; the frame passes
// commands on to its view and its pane; rows dropped on a folder are copied
// (moved with Shift) into it; the folder left keeps its tags; the pane's
// fonts and its menu; a closed window's pane serves the next window of its
// kind as a new pane would.
#include "FoldersFixture.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/links/CopyRowsDlg.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/grid/GridRowsMime.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderDocument.h"
#include "folders/FolderNameDlg.h"
#include "folders/FolderView.h"
#include "folders/ManageFoldersDlg.h"
#include "folders/OpenFolderDlg.h"
#include "folders/FolderVol.h"
#include "folders/MDIFolderBrowser.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/paint/FontDesc.h"
#include "framework/mdi/MDIFrame.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QListWidget>
#include <QTimer>

namespace {

// Opens whole folder browser windows in an MDI frame and drives them by commands, window messages,
// keys and Qt events. Each window gets a PhoneBookDoc over a folder volume, a BrowseView and a
// folder pane; the windows share the folder pool, the layout table and one INI section, which is
// how a change in one can show in another. Modal dialogs and menus block their caller, so the
// answer to each is queued before the command that opens it. A test sets folders and "LastFolder"
// before it opens a window, because loading reads them.
const QString kSection = QStringLiteral("Phone Book");

// Folder tables of the one field "_Uid", keyed by it as a module's are.
class UidFolderVol : public FolderVol {
public:
    UidFolderVol() : FolderVol(QString(), 1, 0) {}
    // The index is added just after the table was made; a failure of either step makes Create
    // fail.
    bool Create() override { return FolderVol::Create() && AddFieldIndex(1, kIndexPrimary) == kDbOk; }
};

// The frame opens the folder: the document only takes the volume.
class TestFolderVol final : public UidFolderVol {
public:
    // The first call reports success without opening anything, and later calls really open. IsOpen
    // therefore stays false after the document has taken the volume, until the frame opens a
    // folder.
    bool Open(std::uint16_t uKey) override
    {
        if (!m_bAttached) {
            m_bAttached = true;
            return true;
        }
        return UidFolderVol::Open(uKey);
    }

private:
    // Set by the first Open and not cleared again, so closing the volume does not bring the
    // pretended opening back.
    bool m_bAttached = false;
};

class PhoneBookDoc final : public TableDoc, public FolderDocument {
public:
    // Attaching uses up the volume's first, empty Open.
    PhoneBookDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<TestFolderVol>())); }
    ~PhoneBookDoc() override
    {
        // The volume may be closed already or may not have been opened at all, as when no folder
        // could be loaded, so it is closed just when open.
        if (GetVolume()->IsOpen()) {
            EXPECT_EQ(GetVolume()->Close(), kDbOk);
        }
    }
    std::uint16_t GetRecordType() override { return 0; }
    // Not a TestFolderVol: a volume made here has to open its table at the first call.
    std::unique_ptr<Volume> CreateVolume() override { return std::make_unique<UidFolderVol>(); }
    QString GetFolderNoun() override { return QStringLiteral("Phone Book"); }
    QString GetFoldersNoun() override { return QStringLiteral("Phone Books"); }
    // Accepts whatever table it is shown, so in these tests no file is refused for its fields.
    bool IsValidFolderTable(const std::vector<DbFieldDesc>&) override { return true; }
};

// Answers the copy question without the links.
class AnswerCopy final : public CopyRowsQuestion {
public:
    // True lets the copy go on and bCopyLinks leaves the links out. The count lets a test prove
    // that the question was asked.
    bool Ask(QWidget*, const QString&, bool& bCopyLinks) override
    {
        ++asked;
        bCopyLinks = false;
        return true;
    }
    int asked = 0;
};

// Null when no modal widget is up, and also when the one that is up is not a dialog.
QDialog* ActiveDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

// Once the next dialog runs: the name typed (when given) and the button pressed.
void OnNextDialog(const QString& name, unsigned button)
{
    // Runs in the event loop of the dialog that the test's next command opens, and queues itself
    // again while none is up.
    QTimer::singleShot(0, [=] {
        QDialog* dialog = ActiveDialog();
        if (!dialog) {
            OnNextDialog(name, button);
            return;
        }
        Watchdog(dialog);
        // Dialogs without a name box are passed over, and a null name leaves the proposed text as
        // it is. That lets the same helper answer the delete and font dialogs.
        if (auto* edit = FindControlAs<QLineEdit>(dialog, FolderNameDlg::kNameId); edit && !name.isNull())
            edit->setText(name);
        FindControlAs<QAbstractButton>(dialog, button)->click();
    });
}

class FolderPaneCommandsTest : public FoldersFixture {
protected:
    // The order matters: the fixture's tables come first, then the layout table, then the
    // application object and last the frame, which needs what came before it.
    void SetUp() override
    {
        FoldersFixture::SetUp();
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        m_app = std::make_unique<WinApp>();
        m_frame = std::make_unique<MDIFrame>();
        ASSERT_TRUE(m_frame->LoadFrame(4608));
        m_frame->resize(1000, 800);
    }
    void TearDown() override
    {
        // The frame goes first and takes its windows with it; their documents close the folder
        // volumes. After that nothing holds the layout table, which is closed before the fixture
        // clears up its own.
        m_frame.reset();
        m_app.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        FoldersFixture::TearDown();
    }
    // Opens a window on the folder stored as "LastFolder" in the kind's section. The frame owns
    // the window, and the pointer returned is for use until the window is deleted; it is null when
    // loading failed.
    MDIFolderBrowser* Open(const MDIFolderBrowser::FolderKind& kind = {kSection, 4866, QStringLiteral("Phone Books")})
    {
        auto window = std::make_unique<MDIFolderBrowser>();
        const bool bLoaded = window->LoadFolderFrame(
            nullptr, std::make_unique<PhoneBookDoc>(), kind,
            [](TableDoc& doc) {
                // The view is made by a callback because it needs the document, which the window
                // has taken over by then.
                auto* view = new BrowseView(doc, BrowserTools::Instance());
                EXPECT_TRUE(view->Create());
                return view;
            },
            800);
        // The window has not been handed to the frame yet, so leaving here destroys it.
        if (!bLoaded)
            return nullptr;
        window->resize(800, 600);
        return static_cast<MDIFolderBrowser*>(m_frame->AddChild(std::move(window)));
    }
    static FolderList& List(MDIFolderBrowser* window) { return window->GetFolderView()->GetList(); }
    static QStringList Names(MDIFolderBrowser* window)
    {
        QStringList names;
        FolderList& list = List(window);
        for (int i = 0; i < list.GetCount(); ++i)
            names << list.GetItemText(i);
        return names;
    }
    static void Select(MDIFolderBrowser* window, std::int32_t uid)
    {
        // Finds the row by uid and, with true, selects it; the folder shown stays the same. A
        // failed ASSERT ends this helper and not the test that called it.
        ASSERT_GE(List(window).FindItemData(static_cast<std::uint32_t>(uid), true), 0);
    }
    // Adds rows to the folder's table on its own; how many it holds then.
    std::int32_t AddRows(std::int32_t uid, int rows)
    {
        // A volume of its own, closed before the return, so the table is free again when a window
        // opens it.
        UidFolderVol folder;
        EXPECT_TRUE(folder.OpenFolder(uid, 0));
        for (int i = 0; i < rows; ++i) {
            folder.GetRecord().Clear();
            EXPECT_EQ(folder.GetRecord().Insert(), kDbOk);
        }
        // Read back instead of taken from the argument, since a table also holds a record that the
        // loop did not add.
        const std::int32_t count = folder.GetRecordCount();
        EXPECT_EQ(folder.Close(), kDbOk);
        return count;
    }
    // Adds rows to a table that is open.
    static void Fill(Volume& table, int rows)
    {
        // Writes straight into the volume, past the view that shows it, so the caller has to
        // refresh that view afterwards.
        for (int i = 0; i < rows; ++i) {
            table.GetRecord().Clear();
            EXPECT_EQ(table.GetRecord().Insert(), kDbOk);
        }
    }
    std::int32_t Rows(std::int32_t uid)
    {
        // Counts through a second volume, so the number comes from the table itself even while a
        // window shows the same folder.
        FolderVol folder;
        EXPECT_TRUE(folder.OpenFolder(uid, 0));
        const std::int32_t count = folder.GetRecordCount();
        EXPECT_EQ(folder.Close(), kDbOk);
        return count;
    }

    FakeClock m_clock;
    // Declared before the frame, so that the frame would also go first if the members were left to
    // their destructors.
    std::unique_ptr<WinApp> m_app;
    std::unique_ptr<MDIFrame> m_frame;
};

}  // namespace

TEST_F(FolderPaneCommandsTest, ASecondWindowsPaneFollowsNewRenameAndDelete)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"));
    SetLastFolder(kSection, alpha);
    MDIFolderBrowser* one = Open();
    // Both windows show Alpha, since both read the same "LastFolder".
    MDIFolderBrowser* two = Open();
    ASSERT_TRUE(one && two);
    RecordingMessageBoxes boxes;

    // Queued before the command: OnCommand does not return until the name dialog is closed.
    OnNextDialog(QStringLiteral("Gamma"), IDOK);
    ASSERT_TRUE(one->OnCommand({FolderView::kCmdNew}));
    EXPECT_EQ(Names(one), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Names(two), (QStringList{"Alpha", "Beta", "Gamma"}));
    // The new folder is listed, not chosen.
    EXPECT_EQ(List(one).GetItemUid(), alpha);

    // Rename works on the selected folder, here Beta, while the window goes on showing Alpha.
    Select(one, beta);
    OnNextDialog(QStringLiteral("Zeta"), IDOK);
    ASSERT_TRUE(one->OnCommand({FolderView::kCmdRename}));
    // The other window's list is also sorted anew: Beta was second, and as Zeta it comes after
    // Gamma.
    EXPECT_EQ(Names(two), (QStringList{"Alpha", "Gamma", "Zeta"}));

    // The folder both windows show gets a new name: the folder button's text follows.
    Select(one, alpha);
    OnNextDialog(QStringLiteral("Aleph"), IDOK);
    // A second command id for the same renaming.
    ASSERT_TRUE(one->OnCommand({FolderView::kCmdRenameToo}));
    for (MDIFolderBrowser* window : {one, two}) {
        EXPECT_EQ(window->GetBrowseView()->GetVolume().GetTitle(), QStringLiteral("Aleph"));
        EXPECT_EQ(FindControlAs<QAbstractButton>(window->GetBrowseView(), FolderView::kCmdOpen)->text(), QStringLiteral("Aleph"));
    }

    Select(one, beta);
    OnNextDialog(QString(), IDOK);   // the delete dialog: the folder only
    ASSERT_TRUE(one->OnCommand({FolderView::kCmdDelete}));
    EXPECT_EQ(Names(one), (QStringList{"Aleph", "Gamma"}));
    EXPECT_EQ(Names(two), (QStringList{"Aleph", "Gamma"}));
    // None of the steps may have raised a message; a warning would be recorded here and not seen
    // otherwise.
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FolderPaneCommandsTest, TheFolderShownCannotBeDeleted)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"));
    SetLastFolder(kSection, alpha);
    MDIFolderBrowser* window = Open();
    ASSERT_TRUE(window);
    RecordingMessageBoxes boxes;
    struct Case {
        std::int32_t selected;
        bool bEnabled;
    };
    // The same window and pane in both rounds; just the selection differs. Alpha is the folder
    // shown, so Delete is off for it and on for Beta.
    for (const Case& c : {Case{alpha, false}, Case{beta, true}}) {
        Select(window, c.selected);
        CommandUI ui;
        ui.id = FolderView::kCmdDelete;
        ASSERT_TRUE(window->OnUpdateCommand(ui));
        EXPECT_EQ(ui.enabled, c.bEnabled) << c.selected;
    }
    // The Delete key still reaches the command: it warns and keeps the folder.
    Select(window, alpha);
    // The key does not pass through the disabled menu entry, so the command has to check the
    // folder again itself.
    SendKey(List(window).List(), Qt::Key_Delete);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("An active Phone Book cannot be deleted."));
    EXPECT_EQ(List(window).GetCount(), 2);
    // A hidden pane offers neither Rename nor Delete.
    ASSERT_TRUE(window->OnCommand({FolderBrowserPanes::kShowPaneCmd}));
    // With the pane visible, Beta could be deleted, as the loop above showed, so the disabled
    // state now comes from the hidden pane alone.
    Select(window, beta);
    for (unsigned id : {FolderView::kCmdDelete, FolderView::kCmdRename}) {
        CommandUI ui;
        ui.id = id;
        ASSERT_TRUE(window->OnUpdateCommand(ui));
        EXPECT_FALSE(ui.enabled) << id;
    }
}

TEST_F(FolderPaneCommandsTest, TheFrameRoutesCommandsToItsViewAndItsPane)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"));
    SetLastFolder(kSection, alpha);
    MDIFolderBrowser* window = Open();
    ASSERT_TRUE(window);
    AddFolder(QStringLiteral("Beta"));   // behind the pane's back

    // From the frame: the browse view answers its commands, the pane its own.
    struct Case {
        unsigned id;
        bool bEnabled;
    };
    for (const Case& c : {Case{BrowseView::kCmdExport, true}, Case{FolderView::kCmdNew, true},
                          Case{FolderView::kCmdDelete, false}}) {
        CommandUI ui;
        ui.id = c.id;
        // True means that someone on the route knew the command, whether enabled or not: Delete is
        // answered and still disabled, because Alpha is the folder shown.
        EXPECT_TRUE(RouteUpdateCommand(ui, window)) << c.id;
        EXPECT_EQ(ui.enabled, c.bEnabled) << c.id;
    }
    // Refresh Window is the browse view's when the frame offers it; the pane
    // takes it when it is the window's active view.
    const int rereads = window->GetBrowseView()->RereadCount();
    // Starting at the window, the browse view comes before the pane. Its reread count rises while
    // the pane goes on listing one folder, though Beta is in the pool.
    ASSERT_TRUE(RouteCommand({FolderView::kCmdRefresh}, window));
    EXPECT_GT(window->GetBrowseView()->RereadCount(), rereads);
    EXPECT_EQ(List(window).GetCount(), 1);
    // Starting at the pane, the same id refills the list, which now finds Beta.
    ASSERT_TRUE(RouteCommand({FolderView::kCmdRefresh}, window->GetFolderView()));
    EXPECT_EQ(List(window).GetCount(), 2);

    // From the grid, a pane's command goes up through the view to the frame and on to the pane.
    CommandUI fromGrid;
    fromGrid.id = FolderView::kCmdNew;
    EXPECT_TRUE(RouteUpdateCommand(fromGrid, &window->GetBrowseView()->Grid()));
    EXPECT_TRUE(fromGrid.enabled);
    // A command nobody takes is not taken.
    EXPECT_FALSE(RouteCommand({4242}, window));

    // The bar's folder button is the pane's Open: choosing another folder shows it.
    auto* button = FindControlAs<QAbstractButton>(window->GetBrowseView(), FolderView::kCmdOpen);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Alpha"));
    // Queued first because the click below stays in the Open dialog until it ends.
    QTimer::singleShot(0, [] {
        QDialog* dialog = ActiveDialog();
        ASSERT_NE(dialog, nullptr);
        Watchdog(dialog);
        auto* folders = FindControlAs<QListWidget>(dialog, OpenFolderDlg::kListId);
        // An exact match that must be unique, so the test does not depend on the row Beta has.
        const QList<QListWidgetItem*> beta = folders->findItems(QStringLiteral("Beta"), Qt::MatchExactly);
        ASSERT_EQ(beta.size(), 1);
        folders->setCurrentItem(beta.first());
        FindControlAs<QAbstractButton>(dialog, IDOK)->click();
    });
    button->click();
    // With two folders, not Alpha means Beta; the button's text confirms it.
    EXPECT_NE(List(window).GetCurrentUid(), alpha);
    EXPECT_EQ(button->text(), QStringLiteral("Beta"));
}

TEST_F(FolderPaneCommandsTest, RowsDroppedOnAFolderAreCopiedOrMovedIntoIt)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"));
    // Both counts are taken before the window opens and are the base for the sums below.
    const std::int32_t alphaRows = AddRows(alpha, 2);
    const std::int32_t betaRows = Rows(beta);
    SetLastFolder(kSection, alpha);
    MDIFolderBrowser* window = Open();
    ASSERT_TRUE(window);
    ShowActive(m_frame.get());
    AnswerCopy answer;
    // Answers the copy question in place of the dialog, which would otherwise block the message.
    SeamScope<CopyRowsQuestion> scope(answer);
    BrowseView* view = window->GetBrowseView();
    QListWidget* list = List(window).List();
    // Builds the drop at the middle of a folder's row. The point is in global coordinates, as with
    // a real drag, and the source is the window's grid.
    auto blockOver = [&](std::int32_t uid) {
        const int index = List(window).FindItemData(static_cast<std::uint32_t>(uid));
        const QRect item = list->visualItemRect(list->item(index));
        return RowDropBlock{&view->Grid(), list->viewport()->mapToGlobal(item.center()), 0};
    };

    // Not on the folder the rows come from, nor below the items.
    RowDropBlock own = blockOver(alpha);
    EXPECT_EQ(SendWinMessage(list, kMsgRowsDragOver, 0, &own), 0);
    // Five pixels above and to the left of the list, so no row lies under the point.
    RowDropBlock outside{&view->Grid(), list->mapToGlobal(QPoint(-5, -5)), 0};
    EXPECT_EQ(SendWinMessage(list, kMsgRowsDragOver, 0, &outside), 0);
    RowDropBlock over = blockOver(beta);
    // 1 accepts the drop and 0 refuses it. Hovering also moves the selection to the target, while
    // the folder shown stays Alpha.
    EXPECT_EQ(SendWinMessage(list, kMsgRowsDragOver, 0, &over), 1);
    EXPECT_EQ(List(window).GetItemUid(), beta);
    RecordingMessageBoxes boxes;

    view->Grid().SelectAll();
    EXPECT_EQ(SendWinMessage(list, kMsgRowsDropped, 0, &over), 1);
    // A copy adds Alpha's rows to Beta and takes none away, so both tables are counted.
    EXPECT_EQ(Rows(beta), betaRows + alphaRows);
    EXPECT_EQ(Rows(alpha), alphaRows);

    // With Shift the rows leave the folder shown.
    view->Grid().SelectAll();
    EXPECT_EQ(List(window).GetItemUid(), beta);
    

    // The 1 stands for Shift. Beta gains the same rows a second time, hence twice alphaRows above
    // its first count, and this time Alpha loses them.
    EXPECT_EQ(SendWinMessage(list, kMsgRowsDropped, 1, &over), 1);
    EXPECT_EQ(Rows(beta), betaRows + 2 * alphaRows);

    EXPECT_EQ(view->GetVolume().GetRecordCount(), 1);   // the blank record every table keeps
    // One question for the copy and one for the move.
    EXPECT_EQ(answer.asked, 2);
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
    // The pane still shows the folder of the window.
    EXPECT_EQ(List(window).GetCurrentUid(), alpha);

    // Qt's drop on the list's viewport takes the same way: Shift held, the rows move.
    Fill(view->GetVolume(), 2);
    // The rows went in past the view, so the grid has to read them before SelectAll can reach
    // them.
    view->RefreshAfterChange(false);
    view->Grid().SelectAll();
    const std::int32_t before = Rows(beta);
    // Counted before the drop, because a move empties the selection along with the folder.
    const std::int32_t dragged = view->Grid().CountSelectedRows();
    const QPoint at = list->visualItemRect(list->item(List(window).FindItemData(static_cast<std::uint32_t>(beta)))).center();
    GridRowsMime mime(&view->Grid());
    // No key is held as the drag enters. Shift comes with the drop event, which shows that the
    // state at the drop decides between copy and move.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, the widget of the list that Qt delivers drags to.
    QApplication::sendEvent(list->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(Rows(beta), before + dragged);
    EXPECT_EQ(view->GetVolume().GetRecordCount(), 1);
}

TEST_F(FolderPaneCommandsTest, TheFolderLeftKeepsItsTags)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"));
    AddRows(alpha, 2);
    SetLastFolder(kSection, alpha);
    MDIFolderBrowser* window = Open();
    ASSERT_TRUE(window);
    BrowseView* view = window->GetBrowseView();
    ASSERT_TRUE(view->Grid().ToggleTag(1));
    ASSERT_EQ(view->Grid().NumTags(), 1);
    // The uid travels as the last argument, and 1 reports that the window switched.
    ASSERT_EQ(SendWinMessage(window, MDIFolderBrowser::kMsgOpenFolder, 0, nullptr, beta), 1);
    // The tag must not carry over to the same row of Beta.
    EXPECT_EQ(view->Grid().NumTags(), 0);
    ASSERT_EQ(SendWinMessage(window, MDIFolderBrowser::kMsgOpenFolder, 0, nullptr, alpha), 1);
    // Going back finds the tag again, so it was stored as the folder was left and read as it was
    // opened.
    EXPECT_EQ(view->Grid().NumTags(), 1);
}

TEST_F(FolderPaneCommandsTest, ThePanesFontsAreKeptInTheModulesSection)
{
    SetLastFolder(kSection, AddFolder(QStringLiteral("Alpha")));
    MDIFolderBrowser* plain = Open();
    ASSERT_TRUE(plain);
    // The font dialogs' OK stores the fonts under "List" and "Header".
    for (unsigned id : {FolderView::kCmdListFont, FolderView::kCmdTitleFont}) {
        // OK without a change still writes the whole font, so the defaults end up in the section.
        OnNextDialog(QString(), IDOK);
        ASSERT_TRUE(plain->OnCommand({id}));
    }
    // The -1 is what a missing key would give, so a match proves that the dialog stored the value.
    EXPECT_EQ(GetIniInt(kSection, QStringLiteral("ListPointSize"), -1), FontDesc().pointSize);
    EXPECT_EQ(GetIniInt(kSection, QStringLiteral("HeaderIsBold"), -1), 1);

    // A new pane takes the stored fonts.
    WriteIniInt(kSection, QStringLiteral("ListPointSize"), 240);
    WriteIniInt(kSection, QStringLiteral("HeaderPointSize"), 240);
    // The first window stays open, so its pane is not free to be reused and the new one has to
    // read the stored fonts. It also keeps the old sizes for the comparison.
    MDIFolderBrowser* large = Open();
    ASSERT_TRUE(large);
    // Compared with each other and not with fixed pixels, because heights depend on the platform's
    // fonts.
    EXPECT_GT(large->GetFolderView()->GetTitleBar().height(), plain->GetFolderView()->GetTitleBar().height());
    EXPECT_GT(List(large).GetItemHeight(), List(plain).GetItemHeight());
}

TEST_F(FolderPaneCommandsTest, TheRightButtonSelectsTheFolderAndShowsThePanesMenu)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"));
    SetLastFolder(kSection, alpha);
    MDIFolderBrowser* window = Open();
    ASSERT_TRUE(window);
    ShowActive(m_frame.get());
    QListWidget* list = List(window).List();
    const QRect item = list->visualItemRect(list->item(List(window).FindItemData(static_cast<std::uint32_t>(beta))));
    QStringList shown;
    // Runs while the popup menu is open, as the menu holds up sendEvent below until it is closed.
    QTimer::singleShot(0, [&shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                shown << action->text();
        // Ends the menu's loop; without it the test would hang in sendEvent.
        menu->close();
    });
    // The event carries the point twice, within the viewport for finding the row and on the screen
    // for placing the menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, item.center(), list->viewport()->mapToGlobal(item.center()));
    QApplication::sendEvent(list->viewport(), &click);
    // Beta was not selected before, so the click moved the selection before the menu came up.
    EXPECT_EQ(List(window).GetItemUid(), beta);
    EXPECT_EQ(shown, (QStringList{"&New...", "&Rename...", "&Delete", "&Manage...", "&Show Pane", "&List Font...",
                                  "&Title Font..."}));
}

TEST_F(FolderPaneCommandsTest, AFolderMadeInTheManageDialogReachesTheOtherWindow)
{
    SetLastFolder(kSection, AddFolder(QStringLiteral("Alpha")));
    MDIFolderBrowser* one = Open();
    MDIFolderBrowser* two = Open();
    ASSERT_TRUE(one && two);
    // Two dialogs are nested here. This step runs in the Manage dialog's loop.
    QTimer::singleShot(0, [] {
        QDialog* manage = ActiveDialog();
        ASSERT_NE(manage, nullptr);
        Watchdog(manage);
        // Queued right before the click. The click opens the name dialog at once, so the queued
        // step first runs inside that one and does not mistake the Manage dialog for it.
        OnNextDialog(QStringLiteral("Delta"), IDOK);   // the name dialog that New opens
        FindControlAs<QAbstractButton>(manage, ManageFoldersDlg::kNew)->click();
        // Reached when the name dialog has closed; it ends the Manage dialog and lets the command
        // return.
        FindControlAs<QAbstractButton>(manage, IDOK)->click();
    });
    ASSERT_TRUE(one->OnCommand({FolderView::kCmdManage}));
    EXPECT_EQ(Names(one), (QStringList{"Alpha", "Delta"}));
    EXPECT_EQ(Names(two), (QStringList{"Alpha", "Delta"}));
}

TEST_F(FolderPaneCommandsTest, NewIsOfferedUpToAThousandFolders)
{
    SetLastFolder(kSection, AddFolder(QStringLiteral("Folder 0000")));
    {
        // The records are written straight to the pool, and the block closes it before the window
        // reads the list.
        FolderPoolVol pool;
        ASSERT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        // 1 to 998 makes 998 records, and with "Folder 0000" there are 999, one below the limit.
        // Four digits keep the names in numeric order.
        for (int i = 1; i < 999; ++i) {
            rec.Clear();
            ASSERT_EQ(rec.SetString(FolderPoolVol::kName, QStringLiteral("Folder %1").arg(i, 4, 10, QLatin1Char('0'))), kDbOk);
            ASSERT_EQ(rec.SetShort(FolderPoolVol::kViewType, 0), kDbOk);
            ASSERT_EQ(rec.Insert(false), 0);
        }
    }
    MDIFolderBrowser* window = Open();
    ASSERT_TRUE(window);
    const auto offered = [window] {
        CommandUI ui;
        ui.id = FolderView::kCmdNew;
        EXPECT_TRUE(window->OnUpdateCommand(ui));
        return ui.enabled;
    };
    ASSERT_EQ(List(window).GetCount(), 999);
    EXPECT_TRUE(offered());
    AddFolder(QStringLiteral("Folder 0999"));
    // Sent to the pane itself, since from the window the browse view would take Refresh and the
    // list would stay at 999.
    ASSERT_TRUE(window->GetFolderView()->OnCommand({FolderView::kCmdRefresh}));
    ASSERT_EQ(List(window).GetCount(), 1000);
    // At exactly 1000 folders New is off, while at 999 it was still on.
    EXPECT_FALSE(offered());
}

TEST_F(FolderPaneCommandsTest, AFolderAnotherWindowShowsIsNotDeleted)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"));
    SetLastFolder(kSection, alpha);
    MDIFolderBrowser* one = Open();
    MDIFolderBrowser* two = Open();
    ASSERT_TRUE(one && two);
    // The windows part here: the second one shows Beta while the first keeps Alpha, so for the
    // first one Beta is not its own folder.
    ASSERT_EQ(SendWinMessage(two, MDIFolderBrowser::kMsgOpenFolder, 0, nullptr, beta), 1);
    // Noted while the table is open, to look for the file on disk afterwards.
    const QString betaTable = two->GetBrowseView()->GetVolume().GetName();
    RecordingMessageBoxes boxes;
    Select(one, beta);
    // Were the delete dialog offered, it would be answered OK: it must not be.
    QTimer answer;
    // A timer object of the test, not a static single shot: it is destroyed with the test, so an
    // answer that did not run cannot press OK in a later one.
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QDialog* dialog = ActiveDialog())
            FindControlAs<QAbstractButton>(dialog, IDOK)->click();
    });
    answer.start(0);
    ASSERT_TRUE(one->OnCommand({FolderView::kCmdDelete}));
    EXPECT_EQ(boxes.LastText(),
              QStringLiteral("The selected Phone Book cannot be deleted because it is currently open in a different window."));
    // The refusal has to be complete: the folder is still listed, its file exists and the second
    // window can still read from it.
    EXPECT_EQ(Names(one), (QStringList{"Alpha", "Beta"}));
    EXPECT_TRUE(QFile::exists(betaTable));
    EXPECT_EQ(two->GetBrowseView()->GetVolume().First(), kDbOk);
}

TEST_F(FolderPaneCommandsTest, AClosedWindowsPaneServesTheNextWindowOfItsKindAsANewOne)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"));
    SetLastFolder(kSection, alpha);
    MDIFolderBrowser* one = Open();
    ASSERT_TRUE(one);
    ShowActive(m_frame.get());
    // Measured before the window is deleted, because the pane itself is about to be given larger
    // fonts.
    const int plainItem = List(one).GetItemHeight();
    const int plainTitle = one->GetFolderView()->GetTitleBar().height();
    Select(one, beta);   // left selected as the window closes
    // The focus is left inside the pane as well, so the pane is taken out of the window while its
    // list is in use.
    one->GetFolderView()->GetList().List()->setFocus();
    // Becomes null by itself if the pane is destroyed, which is how the check after the delete can
    // tell that it was kept.
    const QPointer<FolderView> closed = one->GetFolderView();
    delete one;
    ASSERT_FALSE(closed.isNull());   // kept for the next window

    // Behind its back: a new folder, other fonts, another last folder.
    const std::int32_t gamma = AddFolder(QStringLiteral("Gamma"));
    WriteIniInt(kSection, QStringLiteral("ListPointSize"), 240);
    WriteIniInt(kSection, QStringLiteral("HeaderPointSize"), 240);
    SetLastFolder(kSection, gamma);
    MDIFolderBrowser* two = Open();
    ASSERT_TRUE(two);
    ShowActive(m_frame.get());
    // The same object and not one that looks like it; the checks that follow prove it carries
    // nothing over from its first window.
    ASSERT_EQ(two->GetFolderView(), closed.data());
    EXPECT_TRUE(two->GetFolderView()->isVisible());
    EXPECT_TRUE(List(two).List()->isVisible());
    EXPECT_EQ(Names(two), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(List(two).GetCurrentUid(), gamma);
    // Beta was selected at the close. The selection now has to be on Gamma, the folder opened.
    EXPECT_EQ(List(two).GetItemUid(), gamma);
    EXPECT_GT(List(two).GetItemHeight(), plainItem);
    EXPECT_GT(two->GetFolderView()->GetTitleBar().height(), plainTitle);

    // It works for the new window: its document, its frame.
    EXPECT_EQ(two->GetFolderView()->GetDocument(), two->GetTableDoc());
    CommandUI ui;
    ui.id = FolderView::kCmdNew;
    ASSERT_TRUE(two->GetFolderView()->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.enabled);
    Select(two, alpha);
    // Return opens the selected folder. That the new window's volume follows shows that the pane
    // talks to its new frame.
    SendKey(List(two).List(), Qt::Key_Return);
    EXPECT_EQ(List(two).GetCurrentUid(), alpha);
    EXPECT_EQ(two->GetBrowseView()->GetVolume().GetTitle(), QStringLiteral("Alpha"));
}

TEST_F(FolderPaneCommandsTest, AClosedWindowsPaneIsNotTakenByAnotherKind)
{
    SetLastFolder(kSection, AddFolder(QStringLiteral("Alpha")));
    struct Case {
        const char* what;
        MDIFolderBrowser::FolderKind kind;
    };
    // Each kind differs from the default one in a single part, so each part is proved to count by
    // itself.
    const Case cases[] = {
        {"another section", {QStringLiteral("Other Book"), 4866, QStringLiteral("Phone Books")}},
        {"another noun", {kSection, FolderList::kDefaultNounId, QStringLiteral("Phone Books")}},
        {"another title", {kSection, 4866, QStringLiteral("Address Books")}},
    };
    for (const Case& c : cases) {
        MDIFolderBrowser* first = Open();
        ASSERT_TRUE(first) << c.what;
        const QPointer<FolderView> closed = first->GetFolderView();
        delete first;
        MDIFolderBrowser* other = Open(c.kind);
        ASSERT_TRUE(other) << c.what;
        // Holds whether the closed pane was kept or destroyed; in the second case the pointer is
        // null.
        EXPECT_NE(other->GetFolderView(), closed.data()) << c.what;
        // The title bar shows the plural noun of the kind asked for, not one left from the closed
        // window.
        EXPECT_EQ(other->GetFolderView()->GetTitleBar().GetText(), c.kind.pluralNoun) << c.what;
        // Closed again so that the next round does not start with this window still in the frame.
        delete other;
    }
}

TEST_F(FolderPaneCommandsTest, APaneCollapsedInAClosedWindowShowsInTheNextOne)
{
    SetLastFolder(kSection, AddFolder(QStringLiteral("Alpha")));
    MDIFolderBrowser* one = Open();
    ASSERT_TRUE(one);
    ShowActive(m_frame.get());
    // Toggles the pane, which was visible, so it is collapsed when the window closes.
    ASSERT_TRUE(one->OnCommand({FolderBrowserPanes::kShowPaneCmd}));
    ASSERT_FALSE(one->GetPanes()->IsPaneVisible());
    delete one;

    // Written after the window is gone, so nothing stored during its closing can replace the 150.
    WriteIniInt(kSection, QStringLiteral("FoldersWidth"), 150);
    MDIFolderBrowser* two = Open();
    ASSERT_TRUE(two);
    ShowActive(m_frame.get());
    EXPECT_TRUE(two->GetPanes()->IsPaneVisible());
    EXPECT_NEAR(two->GetPanes()->PaneWidth(), 150, 8);
    EXPECT_TRUE(List(two).List()->isVisible());
    // A list may count as visible and still have no width in a collapsed pane, so the width is
    // checked too.
    EXPECT_GT(List(two).List()->width(), 0);
    EXPECT_EQ(Names(two), QStringList{"Alpha"});
}
