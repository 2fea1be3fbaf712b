// The actions on linked records with the Phone Book registered: a link to a
// contact shows the contact's own summary and notes, "link and linked
// record" deletes the contact, notes edited from the links view land in the
// contact's memo, links whose contact is gone (or whose type takes no part)
// are left out, the open tables are shared while the view is open and go
// with it, opening a linked contact runs the Contact dialog on it (a new
// contact linked to the record without a uid), copies of a record keep
// reminder links only where reminders take part, and Show Link(s) takes its
// menu text from the command state.
#include "TempHome.h"

#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/DeleteLinkDlg.h"
#include "browser/view/LinkedRecordWindow.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksList.h"
#include "browser/links/LinksVol.h"
#include "browser/links/ShowLinksDlg.h"
#include "db/Blob.h"
#include "db/Record.h"
#include "framework/base/CommandAction.h"
#include "framework/base/ControlId.h"
#include "framework/edits/ControlEdit.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIChild.h"
#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/AddContactDlgHook.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosVol.h"
#include "modules/reminders/ReminderRecordOpener.h"
#include "platform/dbengine/DbSession.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/GuiDriver.h"
#include "support/NotesEditorAnswer.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Profile.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>


namespace {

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

// Once the Contact dialog runs: act on it (its template's id tells it), then
// the button. No dialog by the watchdog's time is a failure of its own.
void OnContactDialog(std::function<void(Dialog&)> act, unsigned button)
{
    QTimer::singleShot(0, [act = std::move(act), button]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->AreControlsReady()) {
            OnContactDialog(std::move(act), button);
            return;
        }
        Watchdog(dialog);
        EXPECT_EQ(dialog->GetTemplateId(), AddContactDlg::kTemplateId);
        act(*dialog);
        FindControlAs<QAbstractButton>(dialog, button)->click();
    });
}

void SetLastName(Dialog& dialog, const char* name)
{
    FindControlAs<QLineEdit>(&dialog, AddContactDlg::kIdLastName)->setText(QString::fromUtf8(name));
}

class LinkActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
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
    // The last names of the phone book's named contacts, sorted.
    QStringList LastNames()
    {
        ContactVol table(GetContactTableName());
        EXPECT_TRUE(table.Open());
        QStringList names;
        Record& rec = table.GetRecord();
        for (DbResult at = table.First(); at == kDbOk; at = table.Next()) {
            EXPECT_EQ(rec.Read(), kDbOk);
            if (const QString name = rec.GetString(FID_CONTACT_LAST_NAME); !name.isEmpty())
                names << name;
        }
        names.sort();
        return names;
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
    Program program;
    MainApp& app = program.App();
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
    // A to-do that is there: shown by its own text either way.
    TodosVol todos(GetTodosTableName());
    ASSERT_TRUE(todos.Open());
    TodosRec todoRow(todos);
    todoRow.Clear();
    ASSERT_EQ(todoRow.SetString(FID_TODOS_DESCRIPTION, QStringLiteral("another to-do")), kDbOk);
    ASSERT_EQ(todoRow.Insert(false), 0);
    Link(todoRow.GetLinkInfo());
    ASSERT_EQ(todos.Close(), kDbOk);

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
    // A reminder that is there: the Reminders window's table answers for it.
    AlertsVol alerts;
    ASSERT_TRUE(alerts.Open());
    AlertsRec row(alerts);
    row.Clear();
    ASSERT_EQ(row.SetString(AlertsVol::kMessage, QStringLiteral("a reminder")), kDbOk);
    ASSERT_EQ(row.Insert(false), 0);
    const LinkInfo reminder = row.GetLinkInfo();
    ASSERT_EQ(alerts.Close(), kDbOk);
    Link(reminder);
    for (int oldReminders : {0, 1}) {
        WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("UseOldReminders"), oldReminders);
        LinksList list;
        list.Load(m_todo);
        EXPECT_EQ(list.NumRows(), oldReminders) << oldReminders;
    }
}

TEST_F(LinkActionsTest, ACopiedRecordKeepsItsReminderLinksOnlyWithOldReminders)
{
    LinkInfo reminder = m_todo;
    reminder.viewType = 2;
    reminder.uid = 8;
    reminder.tableFile = QDir(GetDatabaseDir()).filePath(QStringLiteral("ALERTS.DB"));
    const LinkInfo adams = AddContact({"Adams", "Ann", ""});
    // The reminder on both sides: as the to-do's chain and as its hook.
    Link(reminder);
    ASSERT_EQ(CreateLink(reminder, m_todo, false), 0);
    Link(adams);
    for (int oldReminders : {0, 1}) {
        SCOPED_TRACE(oldReminders);
        WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("UseOldReminders"), oldReminders);
        LinkInfo copy = m_todo;
        copy.uid = 700 + oldReminders;
        ASSERT_TRUE(CopyLinks(m_todo, copy));
        std::vector<int> types;
        for (const LinkRow& row : LinksOfRecord(copy))
            types.push_back(row.other.viewType);
        std::sort(types.begin(), types.end());
        const std::vector<int> expected = oldReminders ? std::vector<int>{0, 2, 2} : std::vector<int>{0};
        EXPECT_EQ(types, expected);
    }
    EXPECT_EQ(LinksOfRecord(m_todo).size(), 3u);
}

TEST_F(LinkActionsTest, OpeningALinkedContactRunsTheContactDialogOnIt)
{
    const LinkInfo adams = AddContact({"Adams", "Ann", ""});
    (void)AddContact({"Baker", "Bob", ""});
    struct Case {
        const char* typed;
        unsigned button;
        bool bChanged;
        const char* stored;
    };
    const Case cases[] = {
        {"Cooper", DbDialog::kIdClose, false, "Adams"},
        {"Adamson", IDOK, true, "Adamson"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString shown;
        OnContactDialog(
            [&](Dialog& dialog) {
                shown = FindControlAs<QLineEdit>(&dialog, AddContactDlg::kIdLastName)->text();
                SetLastName(dialog, c.typed);
            },
            c.button);
        LinkInfo info = adams;
        EXPECT_EQ(OpenLinkInfo(info, kLinkOpenRecord) != 0, c.bChanged);
        EXPECT_EQ(shown, QStringLiteral("Adams"));
        EXPECT_EQ(LastNames(), (QStringList{QString::fromUtf8(c.stored), QStringLiteral("Baker")}));
    }
    // No window was opened for it, and the tables it used are gone.
    EXPECT_EQ(app.GetFrame()->ChildCount(), 0);
    EXPECT_EQ(app.LinkTableCount(), 0);
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
}

TEST_F(LinkActionsTest, GoToInAReminderNotificationOpensItsOwnersRecordDialog)
{
    const LinkInfo adams = AddContact({"Adams", "Ann", ""});
    QString shown;
    OnContactDialog([&](Dialog& dialog) { shown = FindControlAs<QLineEdit>(&dialog, AddContactDlg::kIdLastName)->text(); },
                    DbDialog::kIdClose);
    // Closed without a change: nothing to tell.
    EXPECT_FALSE(Seam<ReminderRecordOpener>::Get().OpenRecord(adams));
    EXPECT_EQ(shown, QStringLiteral("Adams"));
    EXPECT_EQ(app.LinkTableCount(), 0);
}

TEST_F(LinkActionsTest, NoUidAddsAContactLinkedToTheRecord)
{
    (void)AddContact({"Adams", "Ann", ""});
    for (const LinkAction mode : {kLinkOpenRecord, kLinkFillInfo}) {
        SCOPED_TRACE(mode);
        OnContactDialog([](Dialog& dialog) { SetLastName(dialog, "Carter"); }, IDOK);
        EXPECT_NE(OpenLinkedRecord(0, ContactVol::kViewType, m_contactTable, &m_todo, mode), 0);
    }
    EXPECT_EQ(LastNames(), (QStringList{QStringLiteral("Adams"), QStringLiteral("Carter"), QStringLiteral("Carter")}));
    const std::vector<LinkRow> links = LinksOfRecord(m_todo);
    ASSERT_EQ(links.size(), 2u);
    for (const LinkRow& link : links) {
        EXPECT_EQ(link.other.viewType, ContactVol::kViewType);
        EXPECT_EQ(SummaryOf(link.other.uid), SummaryOf(links[0].other.uid));
    }
    EXPECT_NE(links[0].other.uid, links[1].other.uid);

    // Cancelled, nothing is added.
    OnContactDialog([](Dialog& dialog) { SetLastName(dialog, "Dunn"); }, DbDialog::kIdClose);
    EXPECT_EQ(OpenLinkedRecord(0, ContactVol::kViewType, m_contactTable, &m_todo, kLinkOpenRecord), 0);
    EXPECT_EQ(LastNames().size(), 3);
    EXPECT_EQ(LinksOfRecord(m_todo).size(), 2u);
}

TEST_F(LinkActionsTest, OpeningAContactTheTableLacksIsTold)
{
    LinkInfo gone = AddContact({"Gone", "Gary", ""});
    DeleteBehindTheLinks(gone.uid);
    EXPECT_EQ(OpenLinkInfo(gone, kLinkOpenRecord), 0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Record not found."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(LinkActionsTest, AContactChangedFromTheLinksViewShowsItsNewSummary)
{
    const LinkInfo adams = AddContact({"Adams", "Ann", ""});
    Link(adams);
    LinksList list;
    list.Load(m_todo);
    ShowLinksDlg dlg(nullptr, m_todo, std::move(list), true);
    dlg.Create();
    ASSERT_EQ(dlg.Links().NumRows(), 1);
    const QString before = dlg.Links().Rows()[0].Text();
    FindControlAs<QListWidget>(&dlg, ShowLinksDlg::kIdGrid)->setCurrentRow(0);

    OnContactDialog([](Dialog& dialog) { SetLastName(dialog, "Adamson"); }, IDOK);
    dlg.ViewSelected();
    ASSERT_EQ(dlg.Links().NumRows(), 1);
    EXPECT_NE(dlg.Links().Rows()[0].Text(), before);
    EXPECT_EQ(dlg.Links().Rows()[0].Text(), SummaryOf(adams.uid));
    EXPECT_TRUE(SummaryOf(adams.uid).contains(QStringLiteral("Adamson"))) << SummaryOf(adams.uid).toStdString();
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
    NotesEditorAnswer editor;
    FindControlAs<QListWidget>(&dlg, ShowLinksDlg::kIdGrid)->setCurrentRow(1);
    editor.AnswerNextRun();
    dlg.ViewSelected();
    EXPECT_EQ(ContactNotes(adams.uid), QStringLiteral("typed in the editor"));
    EXPECT_EQ(dlg.Links().Rows()[1].Text(), QStringLiteral("typed in the editor"));
    ASSERT_EQ(editor.titles.size(), 1);
    EXPECT_EQ(editor.titles[0], QStringLiteral("Notes for ") + SummaryOf(adams.uid));
    EXPECT_EQ(editor.limits, (std::vector<int>{32000}));

    // Closed without saving: nothing changes.
    editor.bStore = false;
    editor.text = QStringLiteral("never stored");
    FindControlAs<QListWidget>(&dlg, ShowLinksDlg::kIdGrid)->setCurrentRow(1);
    editor.AnswerNextRun();
    dlg.ViewSelected();
    EXPECT_EQ(editor.titles.size(), 2);
    EXPECT_EQ(dlg.Links().Rows()[1].Text(), QStringLiteral("typed in the editor"));
    EXPECT_EQ(ContactNotes(adams.uid), QStringLiteral("typed in the editor"));
}

TEST_F(LinkActionsTest, EditingTheNotesOfAContactThatIsGoneIsTold)
{
    LinkInfo nobody = AddContact({"Adams", "Ann", ""});
    nobody.uid = 999999;
    NotesEditorAnswer editor;
    editor.AnswerNextRun();
    EXPECT_EQ(OpenLinkInfo(nobody, kLinkEditNotes), 0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Record not found."));
    QCoreApplication::processEvents();   // the answer comes now: no editor ran
    EXPECT_EQ(editor.titles, QStringList{NotesEditorAnswer::kNoEditor});
    // Notes stored into it are not kept: that is told, never answered as done.
    nobody.extraText = QStringLiteral("lost");
    boxes.boxes.clear();
    EXPECT_EQ(OpenLinkInfo(nobody, kLinkStoreNotes), 0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Record not found."));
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
    EXPECT_NE(showLinks->text(), QStringLiteral("Sho&w History..."));
    // Asked from the Phone Book's view, as the menu asks when it shows: the
    // Phone Book names the item after a contact's history.
    showLinks->UpdateState(view);
    EXPECT_EQ(showLinks->text(), QStringLiteral("Sho&w History..."));
}
