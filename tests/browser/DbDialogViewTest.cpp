// The record dialog opened from a browse view: Edit runs the view's own
// dialog and the view re-reads what it saved; the tag box follows and sets
// the view's tag list; Print saves and prints the record's row; Links and
// History show the record's rows of LINKS.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/dialog/DbDialog.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "framework/base/ControlId.h"
#include "framework/edits/ControlEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// This frame has Print, Links and History, which the tests here command, and no buttons for
// stepping or adding, as the view chooses the record.
constexpr CtrlSpec kFrameControls[] = {
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 0, .col = 0, .colSpan = 4},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 1, .col = 0, .colSpan = 4},
    {.id = DbDialog::kIdTagBox, .kind = CtrlKind::CheckBox, .caption = "&Tag this Sample", .row = 2, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 3, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 3, .col = 1},
    {.id = DbDialog::kIdDelete, .kind = CtrlKind::Button, .caption = "Delete", .row = 4, .col = 2},
    {.id = DbDialog::kIdPrint, .kind = CtrlKind::Button, .caption = "&Print", .row = 3, .col = 2},
    {.id = DbDialog::kIdLinks, .kind = CtrlKind::Button, .caption = "Lin&ks...", .row = 4, .col = 0},
    {.id = DbDialog::kIdHistory, .kind = CtrlKind::Button, .caption = "&History...", .row = 4, .col = 1},
};
constexpr DialogTemplate kFrame{.id = 5101, .caption = "Sample", .controls = kFrameControls};
constexpr unsigned kIdName = 200;
constexpr CtrlSpec kNameControls[] = {{.id = kIdName, .kind = CtrlKind::Edit, .row = 0, .col = 0}};
constexpr DialogTemplate kNamePage{.id = 14084, .controls = kNameControls};

class SampleViewDlg;

class NamePage : public PageTabDlg {
public:
    NamePage() : PageTabDlg(kNamePage) {}
    void LoadPage(bool bFirst) override;
    bool ValidatePage() override;
    ControlEdit name;

protected:
    unsigned InitControls() override
    {
        name.Attach(this, kIdName);
        return 0;
    }
};

// Built on a BrowseView instead of a bare table. The record is opened over the view's own volume,
// so the dialog edits the row on which the view stands, and the tag box works on that view's tags.
class SampleViewDlg : public DbDialog {
public:
    // The page pointer is taken before the move into AddPage, and Create() comes last, when record
    // and page are both in place.
    SampleViewDlg(BrowseView& view, bool bNew, const LinkInfo* hook)
        : DbDialog(nullptr, view, bNew, kFrame, hook, true), record(view.GetVolume())
    {
        auto page = std::make_unique<NamePage>();
        namePage = page.get();
        AddPage(std::move(page));
        Create();
    }
    Record& GetRecord() override { return record; }
    void RecordToControls(std::int16_t) override {}
    bool ControlsToRecord(bool) override { return true; }
    // The link description comes from the view's document, so this dialog needs no copy of the
    // table name or record type.
    LinkInfo GetLinkInfo() override { return GetView()->GetDocument().GetLinkInfo(record); }
    void Command(unsigned id) { OnCommand(CommandRecord{.id = id}); }
    QCheckBox* TagBox() { return qobject_cast<QCheckBox*>(Item(kIdTagBox)); }

    Record record;
    NamePage* namePage = nullptr;
};

// A first load shows the stored name or a blank field; a later call leaves what was typed.
void NamePage::LoadPage(bool bFirst)
{
    auto* owner = static_cast<SampleViewDlg*>(GetTabDlg());
    if (bFirst)
        name.SetText(owner->GetState() == DbDialog::kStateStored ? owner->record.GetString(SampleTable::kName)
                                                                 : QString());
}

// The && stops at an empty name, so SetString is not reached and the record keeps its old value.
// Otherwise the name is copied into the record here, which is why ControlsToRecord has nothing to
// do.
bool NamePage::ValidatePage()
{
    auto* owner = static_cast<SampleViewDlg*>(GetTabDlg());
    return !name.GetText().isEmpty() && owner->record.SetString(SampleTable::kName, name.GetText()) == kDbOk;
}

class SampleDoc final : public TableDoc {
public:
    // EXPECT_TRUE is used because the ASSERT macros return from the function and cannot be used in
    // a constructor.
    SampleDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>())); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

// A module's view: its record dialog, driven by the test instead of a user.
class SampleView final : public BrowseView {
public:
    using BrowseView::BrowseView;
    // Stands in for a user's session: the dialog is shown, the script acts on it, and then OK is
    // sent, whatever the script did. Mode 1 opens a new record. The result tells the view whether
    // to re-read, and the tests see it as the 1 or 0 returned by EditOrAddRecord.
    bool EditRecord(RecordEditMode mode, const LinkInfo* link) override
    {
        SampleViewDlg dialog(*this, mode == 1, link);
        dialog.show();
        if (script)
            script(dialog);
        dialog.Command(IDOK);
        return dialog.IsChanged();
    }
    // Nothing is printed; the active row is noted so that a test can tell which row was meant and
    // how often.
    void PrintSelectedRows() override { printed.push_back(Grid().GetActiveRow()); }

    // May be empty, in which case the dialog is just opened and closed with OK.
    std::function<void(SampleViewDlg&)> script;
    std::vector<std::int32_t> printed;
};

// The table holds Adams, Baker and Clark, shown by the view as rows 0, 1 and 2.
class DbDialogViewTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The layout table is named and opened before the view is created.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        m_doc = std::make_unique<SampleDoc>();
        Record& rec = m_doc->GetVolume()->GetRecord();
        ASSERT_EQ(m_doc->GetVolume()->First(), kDbOk);
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(SampleTable::kName, "Adams"), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
        for (const char* name : {"Baker", "Clark"}) {
            rec.Clear();
            ASSERT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
            ASSERT_EQ(rec.Insert(false), 0);
        }
        // Created after the inserts, so the view starts with the three rows in place.
        m_view = std::make_unique<SampleView>(*m_doc, BrowserTools::Instance());
        ASSERT_TRUE(m_view->Create());
        m_view->resize(500, 300);
    }
    // Undone in reverse: the view holds a reference to the document and must go first, and the
    // shared tables are closed before the base fixture ends the database.
    void TearDown() override
    {
        m_view.reset();
        m_doc.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }
    // Moves the view's table to the row and reads it there, so the position has changed after the
    // call.
    std::int32_t UidOfRow(std::int32_t row)
    {
        EXPECT_TRUE(m_view->Grid().GoToRow(row));
        Record rec(m_view->GetVolume());
        EXPECT_EQ(rec.Read(), kDbOk);
        return rec.GetUid();
    }

    // Declared before the view, so the view is destroyed first even if TearDown does not get that
    // far.
    std::unique_ptr<SampleDoc> m_doc;
    std::unique_ptr<SampleView> m_view;
};

}  // namespace

// Three edits of the same row: a new name with the tag set, the tag cleared alone, and no change.
// The first two return 1 and the last returns 0 without a re-read.
TEST_F(DbDialogViewTest, EditRunsTheViewsDialogAndTheViewRereadsWhatItSaved)
{
    ASSERT_TRUE(m_view->Grid().SetActiveRow(1));
    // Taken before the edit, because the name changes and the uid is what finds the record and its
    // tag later.
    const std::int32_t baker = UidOfRow(1);
    const int rereads = m_view->RereadCount();
    m_view->script = [](SampleViewDlg& dialog) {
        EXPECT_EQ(dialog.namePage->name.GetText(), "Baker");
        EXPECT_FALSE(dialog.TagBox()->isChecked());
        EXPECT_TRUE(dialog.TagBox()->isEnabled());
        dialog.namePage->name.SetText("Bakers");
        dialog.namePage->name.SetModified(true);
        dialog.TagBox()->setChecked(true);
    };
    EXPECT_EQ(m_view->EditOrAddRecord(kEditCurrentRecord), 1);
    EXPECT_EQ(m_view->RereadCount(), rereads + 1);
    // FindTag gives 0 or more for a tagged record and a negative number for one without a tag.
    EXPECT_GE(m_view->Grid().FindTag(-1, baker), 0);
    ASSERT_EQ(m_view->GetVolume().FindUid(baker), 0);
    Record rec(m_view->GetVolume());
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(SampleTable::kName), "Bakers");

    // Shown again, the box says so; cleared, the tag goes.
    m_view->script = [](SampleViewDlg& dialog) {
        EXPECT_TRUE(dialog.TagBox()->isChecked());
        dialog.TagBox()->setChecked(false);
    };
    ASSERT_TRUE(m_view->Grid().SetActiveRow(1));
    // The name was left alone here, so clearing the tag is enough for the dialog to report a
    // change.
    EXPECT_EQ(m_view->EditOrAddRecord(kEditCurrentRecord), 1);
    EXPECT_LT(m_view->Grid().FindTag(-1, baker), 0);

    // Nothing changed: the view has nothing to re-read.
    m_view->script = nullptr;
    const int before = m_view->RereadCount();
    EXPECT_EQ(m_view->EditOrAddRecord(kEditCurrentRecord), 0);
    EXPECT_EQ(m_view->RereadCount(), before);
}

// Print acts while the dialog is still open, so the row is checked inside the script. The OK that
// EditRecord sends afterwards must not print again, hence the single entry at the end.
TEST_F(DbDialogViewTest, PrintSavesAndPrintsTheRecordsRow)
{
    ASSERT_TRUE(m_view->Grid().SetActiveRow(2));
    m_view->script = [this](SampleViewDlg& dialog) {
        dialog.namePage->name.SetText("Clarke");
        dialog.namePage->name.SetModified(true);
        dialog.Command(DbDialog::kIdPrint);
        EXPECT_EQ(m_view->printed, std::vector<std::int32_t>{2});
    };
    EXPECT_EQ(m_view->EditOrAddRecord(kEditCurrentRecord), 1);
    EXPECT_EQ(m_view->printed.size(), 1u);
}

TEST_F(DbDialogViewTest, LinksAndHistoryListTheRecordsRowsOfLinks)
{
    // The lambda runs on the spot: it moves the table to row 0 and reads it, so that GetLinkInfo
    // receives a filled record for Adams.
    LinkInfo adams = m_doc->GetLinkInfo([&]() -> Record& {
        EXPECT_TRUE(m_view->Grid().GoToRow(0));
        EXPECT_EQ(m_view->GetVolume().GetRecord().Read(), kDbOk);
        return m_view->GetVolume().GetRecord();
    }());
    LinkInfo other;
    other.tableFile = QDir(DataDir()).filePath("CONTACT.DB");
    other.uid = 41;
    other.description = "Acme Ltd";
    ASSERT_EQ(CreateLink(other, adams, true), 0);

    QStringList shown;
    // Must be called before the command that opens the list. That command does not return while
    // its box is open, so the reading is queued and runs inside the box's own event loop.
    const auto readList = [&shown] {
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const auto* list = box->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            // Closes the box so that the command returns and the script can go on; without it the
            // test would hang.
            box->reject();
        });
    };
    ASSERT_TRUE(m_view->Grid().SetActiveRow(0));
    m_view->script = [&](SampleViewDlg& dialog) {
        EXPECT_TRUE(dialog.Item(DbDialog::kIdLinks)->isEnabled());
        readList();
        dialog.Command(DbDialog::kIdLinks);
        readList();
        dialog.Command(DbDialog::kIdHistory);
    };
    (void)m_view->EditOrAddRecord(kEditCurrentRecord);
    // Links, then History: each the Show Links dialog's one row (date, description, whole path).
    ASSERT_EQ(shown.size(), 2);
    for (const QString& row : shown)
        EXPECT_TRUE(row.contains(QStringLiteral("Acme Ltd")) && row.endsWith(QStringLiteral("CONTACT.DB"))) << row.toStdString();
}

TEST_F(DbDialogViewTest, DeletingARecordTakesItsTagFromTheView)
{
    // Needed both to set the tag and to look for it once the row is gone.
    const std::int32_t baker = UidOfRow(1);
    ASSERT_TRUE(m_view->Grid().AddTag(1, baker));
    ASSERT_TRUE(m_view->Grid().SetActiveRow(1));
    m_view->script = [this, baker](SampleViewDlg& dialog) {
        EXPECT_TRUE(dialog.TagBox()->isChecked());
        // Answers the question before it is asked, as the delete command waits for the reply.
        m_boxes.answers = {IDYES};
        dialog.Command(DbDialog::kIdDelete);
        EXPECT_EQ(m_boxes.LastText(), "Delete current record?");
        // Gone at once, not only when the view re-reads after the dialog.
        EXPECT_LT(m_view->Grid().FindTag(-1, baker), 0);
    };
    EXPECT_EQ(m_view->EditOrAddRecord(kEditCurrentRecord), 1);
    EXPECT_LT(m_view->Grid().FindTag(-1, baker), 0);
    // Three rows less the deleted one; the OK sent after the delete must not bring the record
    // back.
    EXPECT_EQ(m_view->Grid().NumRows(), 2);
}
