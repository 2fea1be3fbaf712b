// The program's start-up offscreen with the Document Manager registered as
// main() registers it: the View command opens its window through template
// 4614, files dropped on the main window are logged through the Document
// dialog one by one (a cancelled dialog skips the rest), rows of the
// program's own grids dropped there are not files, and the Options menu's
// setup command runs the labels' setup. Each test is a start-up of its own.
#include "app/DocumentManagerModule.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "browser/grid/GridRowsMime.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/documents/AddFileMgtDlg.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtSetupDlg.h"
#include "modules/documents/FileMgtView.h"
#include "modules/documents/FileMgtVol.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include "app/TempHome.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both commands are routed from the main frame: 4784 has to leave a child of template 4614 active,
// and 4805 has to run FileMgtSetupDlg.
constexpr unsigned kViewDocumentManager = 4784;
constexpr unsigned kDocumentManagerSetup = 4805;

// Each test runs a whole MainApp in a temporary home. Commands and drops enter at the main frame,
// and results are read back through a volume opened separately from the window's.
class DocumentManagerStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary home and the view module have to be in place before InitInstance(), which
        // does the start-up under test.
        m_home.Install();
        m_app.RegisterViewModule(5, DocumentManagerViewModule());
        // If the start-up fails, GoogleTest skips the test body but still calls TearDown(), so
        // ExitInstance() runs in that case too.
        ASSERT_TRUE(m_app.InitInstance()) << m_boxes.LastText().toStdString();
        // Makes the window large enough to contain the point (200, 200) that Drop() uses.
        m_app.GetFrame()->resize(1024, 768);
    }
    void TearDown() override { m_app.ExitInstance(); }

    // Returns null if no child is active, if the active child came from another template, or if
    // its view is of another type, so callers assert on the result.
    FileMgtView* OpenDocumentManager()
    {
        EXPECT_TRUE(RouteCommand(CommandRecord{kViewDocumentManager, 0, nullptr}, m_app.GetFrame()));
        MDIFrame* frame = MDIFrame::GetMDIFrame();
        MDIChild* child = frame ? frame->ActiveChild() : nullptr;
        if (!child || child->GetDocTemplate()->GetResourceId() != 4614)
            return nullptr;
        return dynamic_cast<FileMgtView*>(child->GetActiveView());
    }
    QString MakeFile(const QString& name)
    {
        const QString path = m_home.Path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte is enough, as the tests look at names and existence. The file is closed when it
        // goes out of scope at the return.
        file.write("x");
        return path;
    }
    // Drops the data on the main window as a file manager would.
    bool Drop(QMimeData* data)
    {
        MainFrame* frame = m_app.GetFrame();
        const QPoint at(200, 200);
        // The enter event comes first, as in a real drag, and a refused one ends the attempt:
        // false then means that no drop event was sent. Both events are delivered synchronously,
        // so dialogs opened by the drop have finished when this returns.
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &drop);
        return drop.isAccepted();
    }
    template <class T>
    static void WhenShown(std::function<void(T&)> handler)
    {
        QTimer::singleShot(0, [handler] {
            // The cast also checks the kind of dialog: a message box in its place gives null and
            // fails the test.
            auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Watchdog(dialog);
            handler(*dialog);
        });
    }
    // Lists the stored file names in the table's order. The blank row has an empty name and is
    // passed over, so an empty list means that no document is logged.
    static QStringList StoredFiles()
    {
        FileMgtVol table;
        EXPECT_TRUE(table.Open());
        QStringList files;
        // One record object serves the whole walk; Read() has to refill it after each move before
        // its fields are used.
        Record& rec = table.GetRecord();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next())
            if (rec.Read() == kDbOk && !rec.GetString(FID_FILEMGT_FILE_NAME).isEmpty())
                files << rec.GetString(FID_FILEMGT_FILE_NAME);
        EXPECT_EQ(table.Close(), kDbOk);
        return files;
    }

    // The application is declared last and so destroyed first, while the runtime directory, the
    // home and the recorded message boxes still exist.
    ScopedRuntimeDir m_runtime;
    TempHome m_home;
    RecordingMessageBoxes m_boxes;
    MainApp m_app;
};

TEST_F(DocumentManagerStartupTest, TheViewCommandOpensTheDocumentManagerThroughItsTemplate)
{
    CommandUI ui;
    ui.id = kViewDocumentManager;
    RouteUpdateCommand(ui, m_app.GetFrame());
    EXPECT_TRUE(ui.enabled);
    FileMgtView* view = OpenDocumentManager();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(FileMgtVol::IsDocumentTable(view->GetVolume()));
    EXPECT_EQ(view->GetDocument().GetNounPlural(), QStringLiteral("documents"));
    EXPECT_TRUE(m_boxes.boxes.isEmpty()) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentManagerStartupTest, DroppedFilesAreLoggedOneByOneUntilADialogIsCancelled)
{
    FileMgtView* view = OpenDocumentManager();
    ASSERT_NE(view, nullptr);
    const QStringList files = {MakeFile(QStringLiteral("Dropped One Ä.odt")), MakeFile(QStringLiteral("dropped two.pdf")),
                               MakeFile(QStringLiteral("three.txt"))};
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(files[0]), QUrl::fromLocalFile(files[1]), QUrl::fromLocalFile(files[2])});
    QStringList shown;
    // Kept apart because it may be queued only once the first dialog is up. The reference to shown
    // stays good, since Drop() returns after the dialogs are done.
    std::function<void(AddFileMgtDlg&)> second = [&shown](AddFileMgtDlg& dlg) {
        shown << qobject_cast<QLineEdit*>(dlg.Item(AddFileMgtDlg::kIdFileName))->text();
        dlg.OnCancel();
    };
    WhenShown<AddFileMgtDlg>([&shown, second](AddFileMgtDlg& dlg) {
        shown << qobject_cast<QLineEdit*>(dlg.Item(AddFileMgtDlg::kIdFileName))->text();
        // Queued from inside the first dialog, just before it closes, so that it fires in the
        // second one's loop. Two timers set at the start would both find the first dialog.
        WhenShown<AddFileMgtDlg>(second);
        dlg.OnOK();
    });
    // The drop counts as accepted although the user cancelled part of it.
    EXPECT_TRUE(Drop(&data));
    EXPECT_EQ(shown, (QStringList{files[0], files[1]}));   // the third was skipped
    EXPECT_EQ(StoredFiles(), QStringList{files[0]});
    // The open window re-read its table: the blank row and the new one.
    EXPECT_EQ(view->Grid().NumRows(), 2);
}

TEST_F(DocumentManagerStartupTest, RowsOfTheProgramsOwnGridsAreNotFilesDroppedOnIt)
{
    FileMgtView* view = OpenDocumentManager();
    ASSERT_NE(view, nullptr);
    // These rows carry a local file URL that would be taken from a plain QMimeData, so the refusal
    // has to come from the type of the data.
    GridRowsMime rows(&view->Grid());
    rows.setUrls({QUrl::fromLocalFile(MakeFile(QStringLiteral("a.odt")))});
    EXPECT_FALSE(Drop(&rows));
    // A web address names no local file, so there is nothing to log.
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.odt"))});
    EXPECT_FALSE(Drop(&remote));
    EXPECT_TRUE(StoredFiles().isEmpty());
}

TEST_F(DocumentManagerStartupTest, ALinkedRecordsDeleteTakesTheRowButNeverItsFile)
{
    const QString file = MakeFile(QStringLiteral("linked.odt"));
    // The uid and the table's name are copied out because the volume is closed before the link
    // action is run.
    std::int32_t uid = 0;
    QString tableName;
    {
        FileMgtVol table;
        ASSERT_TRUE(table.Open());
        FileMgtRec rec(table);
        rec.Clear();
        ASSERT_EQ(rec.SetString(FID_FILEMGT_FILE_NAME, file), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
        uid = rec.GetUid();
        tableName = table.GetName();
        ASSERT_EQ(table.Close(), kDbOk);
    }
    // With the preference set to delete files too, the file's survival shows that a linked delete
    // does not follow it.
    SetDeleteDataFileAlso(true);
    LinkInfo link;
    m_app.HandleLinkAction(static_cast<std::uint32_t>(uid), 5, tableName, &link, kLinkDeleteRecord);
    EXPECT_TRUE(StoredFiles().isEmpty());
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(DocumentManagerStartupTest, TheSetupCommandRunsTheLabelsSetup)
{
    CommandUI ui;
    ui.id = kDocumentManagerSetup;
    RouteUpdateCommand(ui, m_app.GetFrame());
    EXPECT_TRUE(ui.enabled);
    // Shows that the dialog really ran: a command that was handled without opening anything would
    // otherwise pass.
    bool bShown = false;
    WhenShown<FileMgtSetupDlg>([&bShown](FileMgtSetupDlg& dlg) {
        bShown = true;
        dlg.OnCancel();
    });
    EXPECT_TRUE(RouteCommand(CommandRecord{kDocumentManagerSetup, 0, nullptr}, m_app.GetFrame()));
    EXPECT_TRUE(bShown);
}

}  // namespace
