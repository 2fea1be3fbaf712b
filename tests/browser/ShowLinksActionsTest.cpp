// The Show Links dialog's actions on a real LINKS table: Delete removes the
// one link (or asks the application to delete the linked record), Delete All
// every link and history entry of the record and nothing else, an edited
// description is stored in the link, View and Go To reach the application,
// and the tables it opened go when the dialog closes.
#include "DbFixture.h"

#include "browser/base/BrowserSettings.h"
#include "browser/links/DeleteLinkDlg.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "browser/links/ShowLinksDlg.h"
#include "db/Record.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "support/GuiDriver.h"
#include "util/Date.h"
#include "util/Profile.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace {

// Records what the dialog asks of the application; answers as told.
class LinkActionsApp final : public WinApp {
public:
    struct Call {
        std::uint32_t uid;
        int mode;
    };
    bool HandleLinkAction(std::uint32_t uid, int, const QString&, LinkInfo* link, LinkAction mode) override
    {
        calls.push_back({uid, mode});
        if (mode == kLinkEditNotes && link)
            link->extraText = QStringLiteral("edited notes");
        return answer;
    }
    std::vector<int> Modes() const
    {
        std::vector<int> modes;
        for (const Call& c : calls)
            modes.push_back(c.mode);
        return modes;
    }
    std::vector<Call> calls;
    bool answer = true;
};

// Once the Delete Link dialog runs: the choice, then OK.
void ChooseOnDeleteDialog(unsigned radio)
{
    QTimer::singleShot(0, [radio] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ChooseOnDeleteDialog(radio);
            return;
        }
        Watchdog(dialog);
        FindControlAs<QRadioButton>(dialog, radio)->setChecked(true);
        FindControlAs<QAbstractButton>(dialog, IDOK)->click();
    });
}

class ShowLinksActionsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        SetCreateLinks(1);
        // The rows as the links keep them: no live records stand behind them here.
        WriteIniInt(BrowserSection(), QStringLiteral("UpdateLinks"), 0);
        m_jane = Info("CONTACT.DB", 0, 1, "Jane");
        m_other = Info("CONTACT.DB", 0, 2, "Joe");
        ASSERT_EQ(CreateLink(m_jane, Info("TODOS.DB", 1, 11, "call back", Date(1, 2, 2024)), true), 0);
        ASSERT_EQ(CreateLink(m_jane, Info("PHONE.DB", 7, 12, "rang", Date(1, 3, 2024)), false), 0);
        ASSERT_EQ(CreateLink(Info("DOCS.DB", 5, 13, "letter", Date(1, 4, 2024)), m_jane, true), 0);
        ASSERT_EQ(CreateLink(m_other, Info("TODOS.DB", 1, 14, "unrelated"), true), 0);
    }
    void TearDown() override
    {
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }
    LinkInfo Info(const char* table, std::int16_t viewType, std::int32_t uid, const char* description,
                  const Date& date = Date())
    {
        LinkInfo info;
        info.tableFile = QDir(DataDir()).filePath(QString::fromLatin1(table));
        info.viewType = viewType;
        info.uid = uid;
        info.description = QString::fromUtf8(description);
        info.date = date;
        return info;
    }
    std::unique_ptr<ShowLinksDlg> Open(bool bLinks = true)
    {
        LinksList links;
        links.Load(m_jane);
        auto dlg = std::make_unique<ShowLinksDlg>(nullptr, m_jane, std::move(links), bLinks);
        dlg->Create();
        return dlg;
    }
    static void SetRow(ShowLinksDlg& dlg, int row)
    {
        FindControlAs<QListWidget>(&dlg, ShowLinksDlg::kIdGrid)->setCurrentRow(row);
    }
    static int Count(const LinkInfo& info) { return static_cast<int>(LinksOfRecord(info).size()); }

    LinkActionsApp m_app;
    LinkInfo m_jane;
    LinkInfo m_other;
};

}  // namespace

TEST_F(ShowLinksActionsTest, DeleteRemovesTheOneLinkFromLinks)
{
    auto dlg = Open();
    ASSERT_EQ(dlg->Links().NumRows(), 3);
    SetRow(*dlg, 0);   // the newest: the letter, where Jane is the chain
    const std::int32_t letter = dlg->Links().Rows()[0].link.uid;
    ChooseOnDeleteDialog(DeleteLinkDlg::kIdLinkOnly);
    ASSERT_TRUE(dlg->DeleteSelected());
    EXPECT_EQ(Count(m_jane), 2);
    for (const LinkRow& row : LinksOfRecord(m_jane))
        EXPECT_NE(row.other.uid, letter);
    EXPECT_EQ(dlg->Links().NumRows(), 2);
    EXPECT_EQ(FindControlAs<QListWidget>(dlg.get(), ShowLinksDlg::kIdGrid)->count(), 2);
    EXPECT_EQ(Count(m_other), 1);
    EXPECT_TRUE(m_app.calls.empty());

    // With the linked record: the application deletes it (and its links with it).
    SetRow(*dlg, 1);
    const std::int32_t todo = dlg->Links().Rows()[1].link.uid;
    ChooseOnDeleteDialog(DeleteLinkDlg::kIdWithRecord);
    ASSERT_TRUE(dlg->DeleteSelected());
    ASSERT_EQ(m_app.calls.size(), 1u);
    EXPECT_EQ(m_app.calls[0].mode, kLinkDeleteRecord);
    EXPECT_EQ(m_app.calls[0].uid, static_cast<std::uint32_t>(todo));
    EXPECT_EQ(dlg->Links().NumRows(), 1);

    // A link another user removed meanwhile is told, and its row stays.
    SetRow(*dlg, 0);
    DeleteLinks(dlg->Links().Rows()[0].link);
    ChooseOnDeleteDialog(DeleteLinkDlg::kIdLinkOnly);
    EXPECT_FALSE(dlg->DeleteSelected());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Unable to locate link."));
    EXPECT_EQ(dlg->Links().NumRows(), 1);
}

TEST_F(ShowLinksActionsTest, DeleteAllRemovesEveryLinkOfTheRecordOnly)
{
    struct Case {
        int answer;
        int left;
    };
    for (const Case& c : {Case{IDNO, 3}, Case{IDYES, 0}}) {
        auto dlg = Open(false);
        m_boxes.answers = {c.answer};
        dlg->OnCommand({ShowLinksDlg::kIdDeleteAll, 0, nullptr});
        EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Delete all links and history items?"));
        EXPECT_EQ(Count(m_jane), c.left);
        EXPECT_EQ(dlg->Links().NumRows(), c.left);
    }
    EXPECT_EQ(Count(m_other), 1);
}

TEST_F(ShowLinksActionsTest, AnEditedDescriptionIsKeptInTheLink)
{
    auto dlg = Open();
    // Row 2 is the oldest: the to-do, where Jane is the hook.
    ASSERT_EQ(dlg->Links().Rows()[2].link.uid, 11);
    ASSERT_TRUE(dlg->CommitRowText(2, QStringLiteral("call back soon")));
    // Row 0, the letter, has Jane as its chain: the hook's description changes.
    ASSERT_TRUE(dlg->CommitRowText(0, QStringLiteral("the letter")));
    QStringList descriptions;
    for (const LinkRow& row : LinksOfRecord(m_jane))
        descriptions << row.other.description;
    descriptions.sort();
    EXPECT_EQ(descriptions, (QStringList{"call back soon", "rang", "the letter"}));
    // Jane's own description in those links is untouched.
    for (const LinkRow& row : LinksOfRecord(Info("DOCS.DB", 5, 13, "")))
        EXPECT_EQ(row.other.description, QStringLiteral("Jane"));
}

TEST_F(ShowLinksActionsTest, ViewAndGoToReachTheApplicationAndTheTablesGoAtTheEnd)
{
    {
        auto dlg = Open();
        SetRow(*dlg, 1);
        dlg->OnCommand({ShowLinksDlg::kIdView, 0, nullptr});
        EXPECT_EQ(m_app.Modes(), (std::vector<int>{kLinkOpenRecord}));
        EXPECT_FALSE(dlg->IsChosen());
    }
    // Closing drops the tables the application opened.
    EXPECT_EQ(m_app.Modes(), (std::vector<int>{kLinkOpenRecord, kLinkDropTables}));

    // Go To: the dialog goes, then the record opens and the tables go after it.
    m_app.calls.clear();
    QTimer::singleShot(0, [] {
        auto* dlg = dynamic_cast<ShowLinksDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        Watchdog(dlg);
        FindControlAs<QListWidget>(dlg, ShowLinksDlg::kIdGrid)->setCurrentRow(2);
        FindControlAs<QAbstractButton>(dlg, ShowLinksDlg::kIdGoTo)->click();
    });
    LinkInfo chosen;
    ASSERT_TRUE(RunShowLinksDlg(nullptr, m_jane, true, &chosen));
    EXPECT_EQ(chosen.uid, 11);
    ASSERT_EQ(m_app.calls.size(), 2u);
    EXPECT_EQ(m_app.calls[0].mode, kLinkOpenRecord);
    EXPECT_EQ(m_app.calls[0].uid, 11u);
    EXPECT_EQ(m_app.calls[1].mode, kLinkDropTables);
    EXPECT_FALSE(IsGoingToLink());
}

TEST_F(ShowLinksActionsTest, NotesRowsAreEditedThroughTheApplication)
{
    LinksList links;
    LinkInfo call = Info("PHONE.DB", 7, 12, "rang", Date(1, 3, 2024));
    call.extraText = QStringLiteral("old notes");
    links.AddRow(call, 1);
    ShowLinksDlg dlg(nullptr, m_jane, std::move(links), true);
    dlg.Create();
    ASSERT_EQ(dlg.Links().NumRows(), 2);

    // View on the notes row edits the notes; the row shows what the editor saved.
    SetRow(dlg, 1);
    dlg.ViewSelected();
    EXPECT_EQ(m_app.Modes(), (std::vector<int>{kLinkEditNotes}));
    EXPECT_EQ(dlg.Links().Rows()[1].Text(), QStringLiteral("edited notes"));
    // Typed notes are stored in the record; emptied notes take their row away.
    ASSERT_TRUE(dlg.CommitRowText(1, QStringLiteral("typed")));
    EXPECT_EQ(m_app.calls.back().mode, kLinkStoreNotes);
    EXPECT_EQ(dlg.Links().Rows()[1].Text(), QStringLiteral("typed"));
    // Refused by the application: the row stays as it was.
    m_app.answer = false;
    EXPECT_FALSE(dlg.CommitRowText(1, QStringLiteral("refused")));
    EXPECT_EQ(dlg.Links().Rows()[1].Text(), QStringLiteral("typed"));
    m_app.answer = true;
    ASSERT_TRUE(dlg.CommitRowText(1, QString()));
    EXPECT_EQ(dlg.Links().NumRows(), 1);
}

TEST_F(ShowLinksActionsTest, PrintWritesTheListUnderTheCaption)
{
    auto dlg = Open();
    const QString pdf = Path(QStringLiteral("links.pdf"));
    ASSERT_TRUE(dlg->PrintList(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

TEST_F(ShowLinksActionsTest, F2EditsARowsDescriptionInPlace)
{
    auto dlg = Open();
    ShowActive(dlg.get());
    auto* list = FindControlAs<QListWidget>(dlg.get(), ShowLinksDlg::kIdGrid);
    list->setFocus();
    list->setCurrentRow(2);   // the to-do
    SendKey(list, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("call back"));   // the description alone, not the date and path
    editor->setText(QStringLiteral("call back at noon"));
    SendKey(editor, Qt::Key_Return);
    // The editor commits after the key, and the row is written after the editor closed.
    QApplication::processEvents();
    QApplication::processEvents();
    QStringList descriptions;
    for (const LinkRow& row : LinksOfRecord(m_jane))
        descriptions << row.other.description;
    EXPECT_TRUE(descriptions.contains(QStringLiteral("call back at noon"))) << descriptions.join(',').toStdString();
    EXPECT_TRUE(list->item(2)->text().contains(QStringLiteral("call back at noon")));
}
