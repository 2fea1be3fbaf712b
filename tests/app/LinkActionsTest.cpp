// The actions on linked records with the Phone Book registered: a link to a
// contact shows the contact's own summary and notes, "link and linked
// record" deletes the contact, notes edited from the links view land in the
// contact's memo, links whose contact is gone (or whose type takes no part)
// are left out, the open tables are shared while the view is open and go
// with it, and Show Link(s) takes its menu text from the command state.
#include "TempHome.h"

#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/PhoneBookModule.h"
#include "browser/BrowseView.h"
#include "browser/BrowserSettings.h"
#include "browser/DeleteLinkDlg.h"
#include "browser/LinkedRecordWindow.h"
#include "browser/LinkOps.h"
#include "browser/LinksList.h"
#include "browser/LinksVol.h"
#include "browser/NotesEditorService.h"
#include "browser/ShowLinksDlg.h"
#include "db/Blob.h"
#include "db/Record.h"
#include "framework/base/CommandAction.h"
#include "framework/base/ControlId.h"
#include "framework/edits/ControlEdit.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIChild.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "platform/dbengine/DbSession.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Profile.h"

#include <QAbstractButton>
#include <QDir>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>


namespace {

// The notes editor: stores the text it is told and records how it was asked.
class FakeNotesEditor final : public NotesEditorService {
public:
    std::unique_ptr<ControlEdit> AttachNotesEdit(QWidget*, unsigned, int) override { return nullptr; }
    bool EditRecordNotes(QWidget*, Blob& blob, const QString& title, int limit, bool) override
    {
        titles << title;
        limits.push_back(limit);
        return bSave && blob.SetText(text) == kDbOk;
    }
    void ZoomNotes(QWidget*, ControlEdit&, const QString&, int) override {}

    QString text = QStringLiteral("typed in the editor");
    bool bSave = true;
    QStringList titles;
    std::vector<int> limits;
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

class LinkActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.Install();
        app.RegisterViewModule(ContactVol::kViewType, PhoneBookViewModule());
        ASSERT_TRUE(app.InitInstance());
        SetCreateLinks(1);
        m_todo.tableFile = QDir(GetDatabaseDir()).filePath(QStringLiteral("TODOS.DB"));
        m_todo.viewType = 1;
        m_todo.uid = 77;
        m_todo.description = QStringLiteral("send the offer");
    }
    void TearDown() override
    {
        LinksVol::CloseShared();
        app.ExitInstance();
    }

    struct Contact {
        const char* last;
        const char* first;
        const char* notes;
    };
    // The contact, inserted into the default phone book, as a link first
    // describes it (the description is the link's own, not the record's).
    LinkInfo AddContact(const Contact& c)
    {
        ContactVol table(GetContactTableName());
        EXPECT_TRUE(table.Open());
        Record& rec = table.GetRecord();
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QString::fromUtf8(c.last)), kDbOk);
        EXPECT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QString::fromUtf8(c.first)), kDbOk);
        if (*c.notes) {
            EXPECT_EQ(Blob(rec, FID_CONTACT_NOTES).Stage(Blob::MemoBytes(QString::fromUtf8(c.notes))), kDbOk);
        }
        EXPECT_EQ(rec.Insert(), kDbOk);
        LinkInfo info = BuildContactLinkInfo(rec);
        info.description = QStringLiteral("as the link had it");
        m_contactTable = table.GetName();
        EXPECT_EQ(table.Close(), kDbOk);
        return info;
    }
    // The contact's notes read from the table; kGone when the contact is not there.
    static constexpr const char* kGone = "<gone>";
    QString ContactNotes(std::int32_t uid)
    {
        ContactVol table(GetContactTableName());
        EXPECT_TRUE(table.Open());
        if (table.FindUid(uid) != 0)
            return QString::fromLatin1(kGone);
        Record& rec = table.GetRecord();
        EXPECT_EQ(rec.Read(), kDbOk);
        return Blob(rec, FID_CONTACT_NOTES).GetText();
    }
    QString SummaryOf(std::int32_t uid)
    {
        ContactVol table(GetContactTableName());
        EXPECT_TRUE(table.Open());
        EXPECT_EQ(table.FindUid(uid), 0);
        Record& rec = table.GetRecord();
        EXPECT_EQ(rec.Read(), kDbOk);
        return BuildContactSummary(rec);
    }
    // Deleted behind the links' back: a plain table has no record type, so its links stay.
    void DeleteBehindTheLinks(std::int32_t uid)
    {
        Volume plain(m_contactTable, FID_CONTACT_UID, FID_CONTACT_NOTES);
        ASSERT_TRUE(plain.Open());
        ASSERT_EQ(plain.FindUid(uid), 0);
        ASSERT_EQ(plain.DeleteRecord(), kDbOk);
        ASSERT_EQ(plain.Close(), kDbOk);
    }
    void Link(const LinkInfo& chain) { ASSERT_EQ(CreateLink(m_todo, chain, true), 0); }
    static QStringList Texts(const LinksList& list)
    {
        QStringList texts;
        for (const LinksList::Row& row : list.Rows())
            texts << row.Text();
        return texts;
    }
    static void SetUpdateLinks(int value) { WriteIniInt(BrowserSection(), QStringLiteral("UpdateLinks"), value); }

    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    LinkInfo m_todo;
    QString m_contactTable;
};

}  // namespace

TEST_F(LinkActionsTest, ALinkedContactShowsItsOwnSummaryAndNotes)
{
    const LinkInfo adams = AddContact({"Adams", "Ann", "met at the fair"});
    const LinkInfo baker = AddContact({"Baker", "Bob", ""});
    Link(adams);
    Link(baker);

    LinksList list;
    list.Load(m_todo);
    // Adams with her notes row, Baker without one.
    ASSERT_EQ(list.NumRows(), 3);
    EXPECT_EQ(list.LinkCount(), 2);
    const QStringList texts = Texts(list);
    EXPECT_TRUE(texts.contains(SummaryOf(adams.uid))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(SummaryOf(baker.uid))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("met at the fair")));
    EXPECT_FALSE(texts.contains(QStringLiteral("as the link had it")));

    // Asked alone, the descriptor is filled from the record.
    LinkInfo asked = adams;
    EXPECT_NE(OpenLinkInfo(asked, kLinkFillInfo), 0);
    EXPECT_EQ(asked.description, SummaryOf(adams.uid));
    EXPECT_EQ(asked.extraText, QStringLiteral("met at the fair"));
    EXPECT_EQ(app.LinkTableCount(), 0);   // dropped after a single request
}

TEST_F(LinkActionsTest, LinksWhoseRecordIsGoneAreLeftOutWhileUpdateLinksIsOn)
{
    const LinkInfo adams = AddContact({"Adams", "Ann", ""});
    const LinkInfo gone = AddContact({"Gone", "Gary", ""});
    Link(adams);
    Link(gone);
    DeleteBehindTheLinks(gone.uid);
    // A phone book that no longer exists.
    LinkInfo lost = adams;
    lost.tableFile = QDir(GetDatabaseDir()).filePath(QStringLiteral("LOST.DB"));
    lost.description = QStringLiteral("in a lost phone book");
    Link(lost);
    // A to-do: its module has no table here, so the link stays as stored.
    LinkInfo todo = m_todo;
    todo.uid = 5;
    todo.description = QStringLiteral("another to-do");
    Link(todo);

    struct Case {
        int updateLinks;
        QStringList shown;
    };
    const Case cases[] = {
        {1, {SummaryOf(adams.uid), QStringLiteral("another to-do")}},
        {0, {QStringLiteral("as the link had it"), QStringLiteral("as the link had it"),
             QStringLiteral("in a lost phone book"), QStringLiteral("another to-do")}},
    };
    for (const Case& c : cases) {
        SetUpdateLinks(c.updateLinks);
        LinksList list;
        list.Load(m_todo);
        QStringList texts = Texts(list);
        texts.sort();
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(texts, expected) << "UpdateLinks=" << c.updateLinks;
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
}

TEST_F(LinkActionsTest, LinksToRemindersShowOnlyWithOldReminders)
{
    LinkInfo reminder = m_todo;
    reminder.viewType = 2;
    reminder.uid = 8;
    reminder.description = QStringLiteral("a reminder");
    reminder.tableFile = QDir(GetDatabaseDir()).filePath(QStringLiteral("ALERTS.DB"));
    Link(reminder);
    for (int oldReminders : {0, 1}) {
        WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("UseOldReminders"), oldReminders);
        LinksList list;
        list.Load(m_todo);
        EXPECT_EQ(list.NumRows(), oldReminders) << oldReminders;
    }
}

TEST_F(LinkActionsTest, DeletingTheLinkAndTheContactRemovesTheContactRow)
{
    const LinkInfo adams = AddContact({"Adams", "Ann", ""});
    const LinkInfo baker = AddContact({"Baker", "Bob", ""});
    Link(adams);
    Link(baker);
    LinksList list;
    list.Load(m_todo);
    ShowLinksDlg dlg(nullptr, m_todo, std::move(list), true);
    dlg.Create();
    ASSERT_EQ(dlg.Links().NumRows(), 2);
    const int adamsRow = dlg.Links().Rows()[0].link.uid == adams.uid ? 0 : 1;
    FindControlAs<QListWidget>(&dlg, ShowLinksDlg::kIdGrid)->setCurrentRow(adamsRow);

    ChooseOnDeleteDialog(DeleteLinkDlg::kIdWithRecord);
    ASSERT_TRUE(dlg.DeleteSelected());
    EXPECT_EQ(ContactNotes(adams.uid), QString::fromLatin1(kGone));
    EXPECT_EQ(ContactNotes(baker.uid), QString());
    EXPECT_EQ(dlg.Links().NumRows(), 1);
    // Its link went with it.
    const std::vector<LinkRow> left = LinksOfRecord(m_todo);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].other.uid, baker.uid);
}

TEST_F(LinkActionsTest, DeletingAContactThatIsGoneAlreadyTakesItsLinks)
{
    const LinkInfo adams = AddContact({"Adams", "Ann", ""});
    Link(adams);
    DeleteBehindTheLinks(adams.uid);
    LinkInfo info = adams;
    EXPECT_NE(OpenLinkInfo(info, kLinkDeleteRecord), 0);
    EXPECT_TRUE(LinksOfRecord(m_todo).empty());
}

TEST_F(LinkActionsTest, NotesEditedFromTheLinksViewLandInTheContactsMemo)
{
    const LinkInfo adams = AddContact({"Adams", "Ann", "old notes"});
    Link(adams);
    LinksList list;
    list.Load(m_todo);
    ShowLinksDlg dlg(nullptr, m_todo, std::move(list), true);
    dlg.Create();
    ASSERT_EQ(dlg.Links().NumRows(), 2);
    ASSERT_TRUE(dlg.Links().Rows()[1].bNotesRow);

    // Typed into the notes row.
    ASSERT_TRUE(dlg.CommitRowText(1, QStringLiteral("typed in the row")));
    EXPECT_EQ(ContactNotes(adams.uid), QStringLiteral("typed in the row"));
    EXPECT_EQ(app.LinkTableCount(), 1);   // kept while the view is open

    // View on the notes row: the notes editor over the contact's memo.
    FakeNotesEditor editor;
    SeamScope<NotesEditorService> scope(editor);
    FindControlAs<QListWidget>(&dlg, ShowLinksDlg::kIdGrid)->setCurrentRow(1);
    dlg.ViewSelected();
    EXPECT_EQ(ContactNotes(adams.uid), QStringLiteral("typed in the editor"));
    EXPECT_EQ(dlg.Links().Rows()[1].Text(), QStringLiteral("typed in the editor"));
    ASSERT_EQ(editor.titles.size(), 1);
    EXPECT_EQ(editor.titles[0], QStringLiteral("Notes for ") + SummaryOf(adams.uid));
    EXPECT_EQ(editor.limits, (std::vector<int>{32000}));

    // Closed without saving: nothing changes.
    editor.bSave = false;
    editor.text = QStringLiteral("never stored");
    FindControlAs<QListWidget>(&dlg, ShowLinksDlg::kIdGrid)->setCurrentRow(1);
    dlg.ViewSelected();
    EXPECT_EQ(dlg.Links().Rows()[1].Text(), QStringLiteral("typed in the editor"));
    EXPECT_EQ(ContactNotes(adams.uid), QStringLiteral("typed in the editor"));
}

TEST_F(LinkActionsTest, EditingTheNotesOfAContactThatIsGoneIsTold)
{
    LinkInfo nobody = AddContact({"Adams", "Ann", ""});
    nobody.uid = 999999;
    FakeNotesEditor editor;
    SeamScope<NotesEditorService> scope(editor);
    EXPECT_EQ(OpenLinkInfo(nobody, kLinkEditNotes), 0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Record not found."));
    EXPECT_TRUE(editor.titles.isEmpty());
    // Storing notes into it changes nothing and is no failure.
    nobody.extraText = QStringLiteral("lost");
    EXPECT_NE(OpenLinkInfo(nobody, kLinkStoreNotes), 0);
}

TEST_F(LinkActionsTest, TwoLinksIntoOnePhoneBookShareOneOpenTableUntilTheViewCloses)
{
    Link(AddContact({"Adams", "Ann", ""}));
    Link(AddContact({"Baker", "Bob", ""}));
    {
        ShowLinksDlg dlg(nullptr, m_todo, LinksList(), true);
        LinksList list;
        list.Load(m_todo);
        ASSERT_EQ(list.NumRows(), 2);
        EXPECT_EQ(app.LinkTableCount(), 1);
    }
    EXPECT_EQ(app.LinkTableCount(), 0);
}

TEST_F(LinkActionsTest, ShowLinksTakesItsMenuTextFromTheCommandState)
{
    AddContact({"Adams", "Ann", ""});
    auto* main = qobject_cast<QMainWindow*>(app.GetMainWnd());
    ASSERT_NE(main, nullptr);
    MDIChild* window = app.GetDocTemplate(ContactVol::kViewType)->OpenNewDocument();
    ASSERT_NE(window, nullptr);
    BrowseView* view = FindBrowseView(window);
    ASSERT_NE(view, nullptr);
    CommandAction* showLinks = nullptr;
    for (CommandAction* action : main->findChildren<CommandAction*>()) {
        if (action->CommandId() == 12974)
            showLinks = action;
    }
    ASSERT_NE(showLinks, nullptr);
    EXPECT_NE(showLinks->text(), QStringLiteral("Sho&w Link(s)..."));
    // Asked from the Phone Book's view, as the menu asks when it shows.
    showLinks->UpdateState(view);
    EXPECT_EQ(showLinks->text(), QStringLiteral("Sho&w Link(s)..."));
}
