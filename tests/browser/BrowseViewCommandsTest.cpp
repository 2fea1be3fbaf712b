// The browse view's Export and Show Links commands: when they are offered,
// the export to the file chosen in the dialog, and the links of the active
// row's record.
#include "BrowseViewFixture.h"
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/io/ExportDlg.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "browser/links/ShowLinksDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "framework/base/ControlId.h"
#include "util/Date.h"
#include "util/Directories.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs a browse view's commands by id and checks what they offer, write to disk or list in a
// dialog. Fill writes the names into a table, reusing its first record and inserting the rest, and
// MakeView puts a document and a view on top. Export and the link commands open modal dialogs that
// hold up Run until they close, so a test queues a zero timer before the command; it fires in the
// dialog's event loop, fills in or reads the dialog and ends it.
void Fill(Volume& table, std::initializer_list<const char*> names)
{
    Record& rec = table.GetRecord();
    ASSERT_EQ(table.First(), kDbOk);
    bool bFirst = true;
    for (const char* name : names) {
        // Read loads the existing record for Modify to rewrite, while Clear empties the buffer of
        // the previous name before an Insert. Three names thus make one Modify and two Inserts.
        if (bFirst)
            ASSERT_EQ(rec.Read(), kDbOk);
        else
            rec.Clear();
        EXPECT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
        EXPECT_EQ(rec.SetDate(SampleTable::kBorn, Date(1, 2, 1990)), kDbOk);
        ASSERT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
        bFirst = false;
    }
}

// Views whose records also carry a date of birth.
class BrowseViewCommandsTest : public BrowseViewFixture {
protected:
    // The view refers to its document, so the document is stored first and the fixture's TearDown
    // destroys the views before the documents. The returned reference stays good until then, even
    // when further views are made, as the vectors hold pointers.
    BrowseView& MakeView(std::initializer_list<const char*> names)
    {
        m_docs.push_back(std::make_unique<SampleDoc>());
        Fill(*m_docs.back()->GetVolume(), names);
        m_views.push_back(std::make_unique<BrowseView>(*m_docs.back(), BrowserTools::Instance()));
        BrowseView& view = *m_views.back();
        EXPECT_TRUE(view.Create());
        view.resize(500, 300);
        return view;
    }
};

TEST_F(BrowseViewCommandsTest, ShowLinksNeedsOneRecordExportAnyRows)
{
    BrowseView& filled = MakeView({"Adams", "Baker", "Clark"});
    ASSERT_TRUE(filled.Grid().SetActiveRow(1));

    struct Case {
        const char* what;
        BrowseView* view;
        bool bSelectAll;
        bool bExport;
        bool bLinks;
    };
    // The order counts: SelectAll is not undone, so the case with one active row has to come
    // first.
    const Case cases[] = {
        {"one active row", &filled, false, true, true},
        {"several rows selected", &filled, true, true, false},
    };
    for (const Case& c : cases) {
        if (c.bSelectAll)
            c.view->Grid().SelectAll();
        EXPECT_EQ(Enabled(*c.view, BrowseView::kCmdExport), c.bExport) << c.what;
        EXPECT_EQ(Enabled(*c.view, BrowseView::kCmdShowLinks), c.bLinks) << c.what;
        EXPECT_EQ(Enabled(*c.view, BrowseView::kCmdShowHistory), c.bLinks) << c.what;
    }
}

TEST_F(BrowseViewCommandsTest, ExportWritesTheRowsToTheChosenFile)
{
    BrowseView& view = MakeView({"Adams", "Baker", "Clark"});
    bool bShown = false;
    // A failed ASSERT in the lambda leaves only the lambda, so bShown tells the test body whether
    // the dialog was really reached.
    QTimer::singleShot(0, [&bShown] {
        auto* dlg = dynamic_cast<ExportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        bShown = true;
        // A bare name, without folder or extension: the file is expected as rows.txt in the data
        // directory.
        FindControlAs<QLineEdit>(dlg, ExportDlg::kIdFileName)->setText(QStringLiteral("rows"));
        FindControlAs<QAbstractButton>(dlg, ExportDlg::kIdAllCells)->setChecked(true);
        dlg->OnOK();
    });
    EXPECT_TRUE(Run(view, BrowseView::kCmdExport));
    ASSERT_TRUE(bShown);
    QFile out(QDir(GetDataDir()).absoluteFilePath(QStringLiteral("rows.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    for (const char* name : {"Adams", "Baker", "Clark"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << text.toStdString();
}

TEST_F(BrowseViewCommandsTest, CancelledExportWritesNothing)
{
    BrowseView& view = MakeView({"Adams"});
    QTimer::singleShot(0, [] {
        auto* dlg = dynamic_cast<ExportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        FindControlAs<QLineEdit>(dlg, ExportDlg::kIdFileName)->setText(QStringLiteral("never"));
        static_cast<QDialog*>(dlg)->reject();
    });
    // A cancelled dialog still counts as a handled command, so Run returns true.
    EXPECT_TRUE(Run(view, BrowseView::kCmdExport));
    EXPECT_FALSE(QFile::exists(QDir(GetDataDir()).absoluteFilePath(QStringLiteral("never.txt"))));
}

TEST_F(BrowseViewCommandsTest, ShowLinksAndHistoryListTheActiveRowsRecord)
{
    BrowseView& view = MakeView({"Adams", "Baker"});
    ASSERT_TRUE(view.Grid().GoToRow(1));
    Record& record = view.GetVolume().GetRecord();
    // GoToRow only positions the table; Read fills the record buffer from which the link info is
    // taken.
    ASSERT_EQ(record.Read(), kDbOk);
    const LinkInfo baker = view.GetDocument().GetLinkInfo(record);
    ASSERT_GT(baker.uid, 0);
    LinkInfo other;
    // The other end is made up: the test creates no CONTACT table, and the description given here
    // is the text looked for in both lists.
    other.tableFile = QDir(GetDataDir()).filePath(QStringLiteral("CONTACT.DB"));
    other.uid = 41;
    other.description = QStringLiteral("Acme Ltd");
    ASSERT_EQ(CreateLink(other, baker, true), 0);

    struct Shown {
        QString caption;
        QStringList rows;
    };
    std::vector<Shown> shown;
    // Each call serves a single dialog, so it is repeated before each Run. The dialog's texts are
    // copied out before reject, since the checks run after it has closed.
    const auto readList = [&shown] {
        QTimer::singleShot(0, [&shown] {
            auto* dlg = dynamic_cast<ShowLinksDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            Shown s{dlg->windowTitle(), {}};
            const auto* list = FindControlAs<QListWidget>(dlg, ShowLinksDlg::kIdGrid);
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i)
                s.rows << list->item(i)->text();
            shown.push_back(s);
            static_cast<QDialog*>(dlg)->reject();
        });
    };
    // The active row, not wherever the table stands.
    ASSERT_TRUE(view.Grid().SetActiveRow(1));
    // Row 1 (Baker) stays active while the table moves to row 0 (Adams). A command that used the
    // table's position would show a caption that does not end in Baker's description.
    ASSERT_TRUE(view.Grid().GoToRow(0));
    readList();
    EXPECT_TRUE(Run(view, BrowseView::kCmdShowLinks));
    readList();
    EXPECT_TRUE(Run(view, BrowseView::kCmdShowHistory));
    // Fatal, because the lines below index both entries; a dialog that was not reached would have
    // added none.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].caption.startsWith(QStringLiteral("Show Links for "))) << shown[0].caption.toStdString();
    EXPECT_TRUE(shown[1].caption.startsWith(QStringLiteral("Show History for "))) << shown[1].caption.toStdString();
    for (const Shown& s : shown) {
        EXPECT_TRUE(s.caption.endsWith(baker.description)) << s.caption.toStdString();
        ASSERT_EQ(s.rows.size(), 1);
        EXPECT_TRUE(s.rows[0].contains(QStringLiteral("Acme Ltd"))) << s.rows[0].toStdString();
    }
    EXPECT_FALSE(ShowLinksDlg::IsShowLinksDlgOpen());
}

}  // namespace
