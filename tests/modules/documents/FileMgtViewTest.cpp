// The Document Manager window's client offscreen: the saved sort it opens
// on, its commands and their states as its menu offers them, rows dragged
// out as file URLs, and Delete through the confirmation that names the
// files (the files chosen there go, the others stay).
#include "DocumentsFixture.h"

#include "browser/grid/GridRowDrop.h"
#include "browser/view/GridContextMenu.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandAction.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MenuResource.h"
#include "modules/documents/DocumentsModule.h"
#include "modules/documents/FileMgtDeleteDlg.h"
#include "modules/documents/FileMgtDoc.h"
#include "modules/documents/FileMgtView.h"
#include "platform/shell/FakeShell.h"
#include "support/GuiDriver.h"
#include "util/Profile.h"

#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <set>

namespace {

// The fixture owns the document and the view that Open() builds over a table it fills first.
// Commands are sent from the view's grid, as a focused grid would send them, and a modal
// confirmation is answered by a handler queued before the command that opens it.
class FileMgtViewTest : public DocumentsFixture {
protected:
    void TearDown() override
    {
        // The view was built on a reference to the document, so it goes first. The document is
        // then taken out of the template while it still exists, and the base fixture is torn down
        // last.
        m_view.reset();
        // A test that never calls Open() has no document to take out of the template.
        if (m_doc)
            m_documentsTemplate.RemoveDocument(m_doc.get());
        m_doc.reset();
        DocumentsFixture::TearDown();
    }
    // The window's document and view over rows of these files, sorted by description.
    FileMgtView& Open(const QStringList& files)
    {
        {
            // The inner scope closes this volume before the document opens its own, so the
            // document finds the rows already stored.
            FileMgtVol table;
            EXPECT_TRUE(table.Open());
            // The counter is raised before use, so files[0] is "Doc 1". With the blank row at 0,
            // files[i] stands in grid row i + 1.
            int n = 0;
            for (const QString& file : files)
                AddDocument(table, QStringLiteral("Doc %1").arg(++n), file);
            EXPECT_EQ(table.Close(), kDbOk);
        }
        m_doc = std::make_unique<FileMgtDoc>();
        m_documentsTemplate.AddDocument(m_doc.get());
        m_view = std::make_unique<FileMgtView>(*m_doc);
        EXPECT_TRUE(m_view->Create());
        m_view->resize(600, 300);
        return *m_view;
    }
    bool Enabled(unsigned id)
    {
        // The handled flag is checked apart from the enabled one: a command nobody answers must
        // not pass for one that is handled and greyed.
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(RouteUpdateCommand(ui, &m_view->Grid()));
        EXPECT_TRUE(ui.handled) << id;
        return ui.enabled;
    }
    // Selects the rows that name these files (rows of the descriptions Doc 1, Doc 2 ...).
    void SelectRows(std::initializer_list<int> rows)
    {
        // The first row replaces the old selection and the others add to it, so {3, 1} leaves rows
        // 1 and 3 selected. An empty list would leave the selection as it was.
        bool bFirst = true;
        for (int row : rows) {
            m_view->Grid().SelectRow(row, bFirst ? GridBase::SelectMode::Replace : GridBase::SelectMode::Add);
            bFirst = false;
        }
    }
    // Call this before the command that opens the dialog. The command blocks in the dialog's own
    // event loop, and the zero timer fires there; queued afterwards, nothing would close the
    // dialog.
    static void WhenShown(std::function<void(FileMgtDeleteDlg&)> handler)
    {
        QTimer::singleShot(0, [handler] {
            // Another modal window, or none, gives null here. The assertion then leaves just this
            // lambda, so the test fails but its handler does not run.
            auto* dialog = dynamic_cast<FileMgtDeleteDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Watchdog(dialog);
            handler(*dialog);
        });
    }

    // Declared before the view so that, members being destroyed in reverse order, it outlives the
    // view even without TearDown().
    std::unique_ptr<FileMgtDoc> m_doc;
    std::unique_ptr<FileMgtView> m_view;
};

TEST_F(FileMgtViewTest, ASavedSortOfTheUidIndexOrOfNoFieldOpensInThePrimaryOrder)
{
    struct SortCase {
        int saved;
        std::uint16_t firstKeyField;
    };
    // Saved sort 3 is the one case that keeps its own index, the file name; 2, 9 and 0 all have to
    // end up on the description.
    constexpr SortCase kCases[] = {{2, FID_FILEMGT_DESCRIPTION}, {9, FID_FILEMGT_DESCRIPTION},
                                   {3, FID_FILEMGT_FILE_NAME}, {0, FID_FILEMGT_DESCRIPTION}};
    for (const SortCase& c : kCases) {
        // The setting has to be in the profile before the document is constructed, because its
        // volume is expected to be open and sorted straight afterwards. Each pass therefore builds
        // a new document.
        WriteIniInt(QStringLiteral("Document Manager"), QStringLiteral("LastSort"), c.saved);
        FileMgtDoc doc;
        ASSERT_NE(doc.GetVolume(), nullptr);
        ASSERT_TRUE(doc.GetVolume()->IsOpen());
        EXPECT_EQ(doc.GetVolume()->GetFirstKeyField(), c.firstKeyField) << c.saved;
    }
}

TEST_F(FileMgtViewTest, EveryMenuCommandIsHandledAndSendNeedsAMailProgram)
{
    RegisterDocumentsModule();
    FakeShell shell;
    Open({MakeFile(QStringLiteral("a.odt"))});
    QWidget owner;
    const std::vector<QMenu*> menu = LoadMenuResource(14614, &owner);
    ASSERT_EQ(menu.size(), 2u);
    int commands = 0;
    // Print Setup and Exit belong to the frame.
    const std::set<unsigned> frames = {13888, 13896};
    // A named std::function, since the lambda calls itself for submenus.
    std::function<void(QMenu*)> walk = [&](QMenu* popup) {
        for (QAction* action : popup->actions()) {
            // A submenu's own entry is no command; the items inside it are checked and counted
            // instead.
            if (action->menu()) {
                walk(action->menu());
                continue;
            }
            if (action->isSeparator() || frames.count(CommandIdOf(action)))
                continue;
            CommandUI ui;
            ui.id = CommandIdOf(action);
            EXPECT_TRUE(RouteUpdateCommand(ui, &m_view->Grid()));
            EXPECT_TRUE(ui.handled) << ui.id;
            ++commands;
        }
    };
    for (QMenu* popup : menu)
        walk(popup);
    // The browser's File menu (printing, reports, import and export) and the Document menu.
    EXPECT_EQ(commands, 20);
    EXPECT_TRUE(Enabled(FileMgtView::kCmdOpenDocuments));
    EXPECT_TRUE(Enabled(FileMgtView::kCmdPrintDocuments));
    // The fake shell starts without a mail program. Once xdg-email is added the same view enables
    // Send with nothing refreshed in between, so the state has to be worked out at each update.
    EXPECT_FALSE(Enabled(FileMgtView::kCmdSendDocuments));
    shell.installed = {{QStringLiteral("xdg-email"), QStringLiteral("/usr/bin/xdg-email")}};
    EXPECT_TRUE(Enabled(FileMgtView::kCmdSendDocuments));
}

// The grid's context menu offers Open and Print after the common commands,
// enabled as the menu's items are.
TEST_F(FileMgtViewTest, TheGridsContextMenuOffersOpenAndPrint)
{
    FakeShell shell;
    FileMgtView& view = Open({MakeFile(QStringLiteral("a.odt"))});
    const std::unique_ptr<QMenu> menu = GridContextMenu::Build(view.Grid(), view.GetContextMenuItems());
    QList<unsigned> offered;
    for (QAction* action : menu->actions()) {
        // Greyed items are dropped here, so finding an id below shows that it is both offered and
        // enabled.
        if (!action->isSeparator() && action->isEnabled())
            offered.append(action->data().toUInt());
    }
    EXPECT_TRUE(offered.contains(FileMgtView::kCmdOpenDocuments));
    EXPECT_TRUE(offered.contains(FileMgtView::kCmdPrintDocuments));
    EXPECT_TRUE(offered.contains(13904u));   // the common Edit
}

TEST_F(FileMgtViewTest, OpenPrintAndSendTakeTheSelectedRowsInGridOrder)
{
    FakeShell shell;
    // Opening an .odt goes through three tables: the suffix gives the MIME type, the type gives
    // the Writer entry, and lowriter from its command line has to be among the installed programs.
    shell.mimeTypes = {{QStringLiteral(".odt"), QStringLiteral("application/vnd.oasis.opendocument.text")}};
    shell.applications = {{QStringLiteral("application/vnd.oasis.opendocument.text"),
                           {QStringLiteral("w.desktop"), QString(), QStringLiteral("Writer"), QStringLiteral("lowriter %U")}}};
    shell.installed = {{QStringLiteral("lowriter"), QStringLiteral("/usr/bin/lowriter")},
                       {QStringLiteral("xdg-email"), QStringLiteral("/usr/bin/xdg-email")}};
    const QStringList files = {MakeFile(QStringLiteral("one.odt")), MakeFile(QStringLiteral("two.odt")),
                               MakeFile(QStringLiteral("three.odt"))};
    FileMgtView& view = Open(files);
    // Selected backwards on purpose: the calls must still come as row 1 (files[0]) and then row 3
    // (files[2]).
    SelectRows({3, 1});
    ASSERT_TRUE(RouteCommand(CommandRecord{FileMgtView::kCmdOpenDocuments, 0, nullptr}, &view.Grid()));
    ASSERT_EQ(shell.calls.size(), 2);
    EXPECT_EQ(shell.calls[0].argv.last(), files[0]);
    EXPECT_EQ(shell.calls[1].argv.last(), files[2]);
    // Emptied so that the count below belongs to Send alone. Open made one call for each file,
    // while Send must put both files into a single call.
    shell.calls.clear();
    ASSERT_TRUE(RouteCommand(CommandRecord{FileMgtView::kCmdSendDocuments, 0, nullptr}, &view.Grid()));
    ASSERT_EQ(shell.calls.size(), 1);
    EXPECT_TRUE(shell.calls[0].argv.contains(files[0]) && shell.calls[0].argv.contains(files[2]));
    EXPECT_FALSE(shell.calls[0].argv.contains(files[1]));
}

TEST_F(FileMgtViewTest, RowsDraggedOutCarryTheirFilesAsUrls)
{
    // The apostrophe, double quotes, blank and umlaut have to survive the encoding into a URL and
    // back, and the capitals must stay as they are.
    const QStringList files = {MakeFile(QStringLiteral("Ann's \"Draft\" Ä.odt")), MakeFile(QStringLiteral("two words.pdf")),
                               MakeFile(QStringLiteral("THIRD.txt"))};
    FileMgtView& view = Open(files);
    SelectRows({1, 3});   // row 0 is the blank row the table always has
    QMimeData data;
    EXPECT_EQ(SendWinMessage(&view, kMsgRowsOutbound, 0, &data), 1);
    ASSERT_TRUE(data.hasFormat(QStringLiteral("text/uri-list")));
    const QList<QUrl> urls = data.urls();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toLocalFile(), files[0]);
    EXPECT_EQ(urls[1].toLocalFile(), files[2]);
    // The blank row names no file: nothing for other programs.
    SelectRows({0});
    QMimeData none;
    EXPECT_EQ(SendWinMessage(&view, kMsgRowsOutbound, 0, &none), 0);
    EXPECT_FALSE(none.hasUrls());
}

TEST_F(FileMgtViewTest, DeleteRemovesOnlyTheFilesChosenInTheConfirmation)
{
    const QStringList files = {MakeFile(QStringLiteral("first file.odt")), MakeFile(QStringLiteral("second file.odt"))};
    FileMgtView& view = Open(files);
    ShowActive(&view);
    SelectRows({1});
    WhenShown([](FileMgtDeleteDlg& dlg) {
        // This choice takes the row out of the table and leaves the file on disk.
        qobject_cast<QRadioButton*>(dlg.Item(FileMgtDeleteDlg::kIdInfoOnly))->setChecked(true);
        dlg.OnCommand(CommandRecord{FileMgtDeleteDlg::kIdYes, 0, nullptr});
    });
    ASSERT_TRUE(RouteCommand(CommandRecord{BrowseView::kCmdDelete, 0, nullptr}, &view.Grid()));
    EXPECT_TRUE(QFileInfo::exists(files[0]));
    // The choice made in the dialog is also stored: false after this deletion, true after the next
    // one.
    EXPECT_FALSE(GetDeleteDataFileAlso());

    SelectRows({1});   // now the second document
    WhenShown([](FileMgtDeleteDlg& dlg) {
        qobject_cast<QRadioButton*>(dlg.Item(FileMgtDeleteDlg::kIdInfoAndFiles))->setChecked(true);
        dlg.OnCommand(CommandRecord{FileMgtDeleteDlg::kIdYes, 0, nullptr});
    });
    ASSERT_TRUE(RouteCommand(CommandRecord{BrowseView::kCmdDelete, 0, nullptr}, &view.Grid()));
    EXPECT_FALSE(QFileInfo::exists(files[1]));
    EXPECT_TRUE(GetDeleteDataFileAlso());

    // No deletes nothing, whatever is chosen.
    FileMgtVol& table = view.GetDocuments();
    // files[0] is still on disk after the first deletion, so a new row can name it. The row goes
    // straight into the volume, hence the Refresh() before it is selected.
    AddDocument(table, QStringLiteral("Doc 3"), files[0]);
    view.Refresh();
    SelectRows({1});
    WhenShown([](FileMgtDeleteDlg& dlg) { dlg.OnCommand(CommandRecord{FileMgtDeleteDlg::kIdNo, 0, nullptr}); });
    ASSERT_TRUE(RouteCommand(CommandRecord{BrowseView::kCmdDelete, 0, nullptr}, &view.Grid()));
    // The stored choice is still to delete files too, so it is the No that keeps this one.
    EXPECT_TRUE(QFileInfo::exists(files[0]));
    // Just the new row is left, which also shows that both earlier deletions took their rows.
    EXPECT_EQ(FileNames(table), QStringList{files[0]});
}

}  // namespace
