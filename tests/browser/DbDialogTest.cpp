// The record dialog base over the sample table: a derived dialog of two pages
// (a name page and the Notes page) stepping through the table, adding,
// duplicating and deleting, saving while another process holds or deleted
// the record, and linking each saved record to the hook once.
#include "DbFixture.h"
#include "SampleTable.h"
#include "support/FakeClock.h"
#include "support/NotesEditorAnswer.h"
#include "util/ChildProcess.h"
#include "util/IntlScope.h"

#include "browser/dialog/DbDialog.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "browser/dialog/NotesTabDlg.h"
#include "db/Blob.h"
#include "framework/base/ControlId.h"
#include "framework/edits/ControlEdit.h"
#include "platform/dbengine/DbSession.h"
#include "util/Date.h"
#include "util/Time.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

// The buttons carry literal ids while the tests reach them through DbDialog's constants, as in
// Item(DbDialog::kIdNext). A number changed here must still equal its constant, or the lookup
// finds no control to test.
constexpr CtrlSpec kFrameControls[] = {
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 0, .col = 0, .colSpan = 6},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 1, .col = 0, .colSpan = 6},
    {.id = DbDialog::kIdTagBox, .kind = CtrlKind::CheckBox, .caption = "&Tag this Sample", .row = 2, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 3, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 3, .col = 1},
    {.id = 100, .kind = CtrlKind::Button, .caption = "&Add", .row = 3, .col = 2},
    {.id = 110, .kind = CtrlKind::Button, .caption = "D&uplicate", .row = 3, .col = 3},
    {.id = 101, .kind = CtrlKind::Button, .caption = "Delete", .row = 3, .col = 4},
    {.id = 156, .kind = CtrlKind::Button, .caption = "First", .row = 4, .col = 0},
    {.id = 109, .kind = CtrlKind::Button, .caption = "&,", .row = 4, .col = 1},
    {.id = 108, .kind = CtrlKind::Button, .caption = "&.", .row = 4, .col = 2},
    {.id = 157, .kind = CtrlKind::Button, .caption = "Last", .row = 4, .col = 3},
    {.id = 159, .kind = CtrlKind::Button, .caption = "Lin&ks...", .row = 4, .col = 4},
};
constexpr DialogTemplate kFrame{.id = 5100, .caption = "Sample", .controls = kFrameControls};

constexpr unsigned kIdName = 200;
constexpr CtrlSpec kNameControls[] = {
    {.id = kIdName, .kind = CtrlKind::Edit, .row = 0, .col = 0},
};
// The edit and both buttons take their ids from NotesTabDlg, because that class is used as it is
// and this template merely lays out its controls. The tests send the same ids to the page's
// OnCommand.
constexpr CtrlSpec kNotesControls[] = {
    {.id = NotesTabDlg::kIdNotesEdit, .kind = CtrlKind::MultiEdit, .style = kCtlWantReturn, .row = 0, .col = 0, .colSpan = 2},
    {.id = NotesTabDlg::kIdZoom, .kind = CtrlKind::Button, .caption = "&Zoom Notepad...", .row = 1, .col = 0},
    {.id = NotesTabDlg::kIdInsertDateTime, .kind = CtrlKind::Button, .caption = "&Insert Date and Time", .row = 1, .col = 1},
};
constexpr DialogTemplate kNamePage{.id = 14083, .controls = kNameControls};
constexpr DialogTemplate kNotesPage{.id = 14081, .controls = kNotesControls};

class SampleRecordDlg;

// The module's own page: the name, refused when empty.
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

// The tests act as the user through the small helpers at the end of the public part. The name
// field belongs to NamePage, which reads and writes this dialog's record directly, so the record
// hooks required by DbDialog have almost nothing left to do.
class SampleRecordDlg : public DbDialog {
public:
    // The plain pointers are taken before the unique_ptrs are moved into AddPage, since the locals
    // are empty afterwards. The order of the AddPage calls fixes the page numbers: name is 0 and
    // Notes is 1, which Notes() relies on. Create() runs in the body, when record and both
    // pointers are already set. At that point a class derived from this one is not yet built, so
    // virtual calls still end here.
    SampleRecordDlg(Volume& table, bool bNew, const LinkInfo* hook = nullptr)
        : DbDialog(nullptr, table, bNew, kFrame, hook, true), record(table)
    {
        auto names = std::make_unique<NamePage>();
        auto notes = std::make_unique<NotesTabDlg>(kNotesPage);
        namePage = names.get();
        notesPage = notes.get();
        AddPage(std::move(names));
        AddPage(std::move(notes));
        Create();
    }
    // The dialog edits a Record of its own over the table rather than the one from
    // table.GetRecord(), so input waiting here does not show in a Record that a test creates to
    // look at the table.
    Record& GetRecord() override { return record; }
    // Nothing is copied to controls here, because NamePage::LoadPage fills the name itself; the
    // state passed in is just logged.
    void RecordToControls(std::int16_t state) override { states.append(state); }
    // The name is already in the record once NamePage::ValidatePage has accepted it, so there is
    // nothing to copy and no reason to refuse.
    bool ControlsToRecord(bool) override { return true; }
    // Built afresh from the record at each call, so after a duplicate has been saved it gives the
    // new uid and not that of the record the dialog was opened on.
    LinkInfo GetLinkInfo() override
    {
        LinkInfo info;
        info.tableFile = GetVolume().GetName();
        info.viewType = 7;
        info.uid = record.GetUid();
        info.description = record.GetString(SampleTable::kName);
        return info;
    }

    // Goes straight to OnCommand without clicking a button, so a command is delivered even while
    // its button is disabled. The wrap from the last record to the first is tested that way.
    void Command(unsigned id) { OnCommand(CommandRecord{.id = id}); }
    QString Name() { return namePage->name.GetText(); }
    // Sets the modified flag along with the text, so that the change stands for typed input and
    // not for text loaded by the program.
    void Type(const QString& text)
    {
        namePage->name.SetText(text);
        namePage->name.SetModified(true);
    }
    // Brings page 1 to the front before returning its edit, so a mere read of the notes also
    // changes the selected page.
    ControlEdit& Notes()
    {
        SelectPage(1);
        return *notesPage->GetNotesEdit();
    }

    Record record;
    // Both page pointers are borrowed: ownership went to AddPage in the constructor, so they must
    // not be deleted here.
    NamePage* namePage = nullptr;
    NotesTabDlg* notesPage = nullptr;
    QList<std::int16_t> states;
};

// Only a first load touches the edit: a stored record shows its name, and one in any other state
// starts blank. Text typed earlier survives a call with bFirst false. A duplicate would lose the
// name it is meant to keep if the page were loaded with bFirst set in that state.
void NamePage::LoadPage(bool bFirst)
{
    // The cast is unchecked, so this page may be hosted by a SampleRecordDlg and by no other
    // dialog.
    auto* owner = static_cast<SampleRecordDlg*>(GetTabDlg());
    if (bFirst)
        name.SetText(owner->GetState() == DbDialog::kStateStored ? owner->record.GetString(SampleTable::kName)
                                                                 : QString());
}

// Checks the page and also moves its text into the record. An empty name returns before SetString,
// so the record keeps its former value: with "Ann" loaded and the edit cleared, the record still
// says "Ann". A name that SetString does not accept refuses the page too.
bool NamePage::ValidatePage()
{
    if (name.GetText().isEmpty())
        return false;
    auto* owner = static_cast<SampleRecordDlg*>(GetTabDlg());
    return owner->record.SetString(SampleTable::kName, name.GetText()) == kDbOk;
}

// Each test starts with three records, Ann, Bob and Cid, and with the table standing on Ann. The
// helpers move that shared position, so a test that opens a dialog after using one must first put
// the table back with FindUid.
class DbDialogTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        table.SetName(table.GetDefaultName(), SampleTable::kUid, SampleTable::kNotes);
        ASSERT_TRUE(table.Open());
        // The confirmation setting belongs to the class and outlives a dialog, so it is dropped
        // here to keep one test's choice out of the next.
        DbDialog::ForgetConfirmDlgCancel();
        Record& rec = table.GetRecord();
        // The table opens on a blank record, which no name page would save: it becomes Ann.
        ASSERT_EQ(table.First(), kDbOk);
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(SampleTable::kName, "Ann"), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
        for (const char* name : {"Bob", "Cid"}) {
            // Clears what the previous record left in rec, so the insert starts from a blank
            // record with just the new name set.
            rec.Clear();
            ASSERT_EQ(rec.SetString(SampleTable::kName, QString::fromLatin1(name)), kDbOk);
            ASSERT_EQ(rec.Insert(false), 0);
        }
        // A dialog opened with bNew false loads the record on which the table stands, and the
        // inserts above have moved it.
        ASSERT_EQ(table.First(), kDbOk);   // Ann
    }
    // Walks the table through a separate Record, leaving the caller's records as they were. The
    // walk ends when Next() fails, so the table is no longer on the record where it stood before
    // the call.
    QStringList Names()
    {
        QStringList names;
        Record rec(table);
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            EXPECT_EQ(rec.Read(), kDbOk);
            names << rec.GetString(SampleTable::kName);
        }
        return names;
    }
    // Returns at the first match and leaves the table standing on it. With no match the result is
    // 0, which callers take as "no such record", and the walk has run to the end.
    std::int32_t UidOf(const QString& name)
    {
        Record rec(table);
        for (DbResult r = table.First(); r == kDbOk; r = table.Next())
            if (rec.Read() == kDbOk && rec.GetString(SampleTable::kName) == name)
                return rec.GetUid();
        return 0;
    }
    // Reads the notes from the table through a new Record, so the result is what was stored and
    // not what a dialog still shows.
    QString MemoOf(const QString& name)
    {
        table.FindUid(UidOf(name));
        Record rec(table);
        EXPECT_EQ(rec.Read(), kDbOk);
        return Blob(rec, 0).GetText();
    }

    // The shared links table is closed first, while the database set up by the base fixture is
    // still open.
    void TearDown() override
    {
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }

    SampleTable table;
};

}  // namespace

// No OK is sent here: the step to the next record is what writes "Anne". The names read back at
// the end prove that it reached the table.
TEST_F(DbDialogTest, StepsThroughTheTableSavingWhatWasTyped)
{
    SampleRecordDlg dialog(table, false);
    EXPECT_EQ(dialog.Name(), "Ann");
    dialog.Type("Anne");
    dialog.Command(DbDialog::kIdNext);
    EXPECT_EQ(dialog.Name(), "Bob");
    dialog.Command(DbDialog::kIdLast);
    EXPECT_EQ(dialog.Name(), "Cid");
    // At the last record the forward buttons are disabled and First stays enabled; after the wrap
    // to the first record Previous is the disabled one.
    EXPECT_FALSE(dialog.Item(DbDialog::kIdNext)->isEnabled());
    EXPECT_FALSE(dialog.Item(DbDialog::kIdLast)->isEnabled());
    EXPECT_TRUE(dialog.Item(DbDialog::kIdFirst)->isEnabled());
    // Next on the last record wraps to the first, Previous on it to the last.
    dialog.Command(DbDialog::kIdNext);
    EXPECT_EQ(dialog.Name(), "Anne");
    EXPECT_FALSE(dialog.Item(DbDialog::kIdPrevious)->isEnabled());
    dialog.Command(DbDialog::kIdPrevious);
    EXPECT_EQ(dialog.Name(), "Cid");
    // IsChanged() covers the whole life of the dialog: it stays true though the record now shown,
    // Cid, was not edited.
    EXPECT_TRUE(dialog.IsChanged());
    EXPECT_EQ(Names(), (QStringList{"Anne", "Bob", "Cid"}));
}

// The step is given up before anything is stored or moved. The empty text stays on the page for
// the user to correct, while the record and the table still hold "Ann".
TEST_F(DbDialogTest, ARefusedPageKeepsTheDialogOnItsRecord)
{
    SampleRecordDlg dialog(table, false);
    dialog.Type("");
    dialog.Command(DbDialog::kIdNext);
    EXPECT_EQ(dialog.Name(), "");
    EXPECT_EQ(dialog.GetRecord().GetString(SampleTable::kName), "Ann");
    EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Cid"}));
}

// Two records come from one typed name. Duplicate first saves the new "Dan" and then goes on with
// an unsaved copy, which OK inserts, so the table ends with two Dans. Their uids must differ, or
// links and lookups by uid could not tell them apart.
TEST_F(DbDialogTest, AddAndDuplicateInsertNewRecordsWithNewUids)
{
    SampleRecordDlg dialog(table, false);
    dialog.Command(DbDialog::kIdAdd);
    EXPECT_TRUE(dialog.IsNew());
    EXPECT_EQ(dialog.GetState(), DbDialog::kStateNew);
    EXPECT_EQ(dialog.Name(), "");
    dialog.Type("Dan");
    dialog.Command(DbDialog::kIdDuplicate);
    EXPECT_EQ(dialog.GetState(), DbDialog::kStateDuplicate);
    EXPECT_EQ(dialog.Name(), "Dan");   // a duplicate keeps what the pages show
    dialog.Command(IDOK);
    EXPECT_TRUE(dialog.IsOKChosen());
    EXPECT_TRUE(dialog.IsChanged());
    // Once something has been saved, Cancel can no longer undo it, so the button with id 2 reads
    // "Close".
    EXPECT_EQ(qobject_cast<QPushButton*>(dialog.Item(2))->text(), "Close");
    EXPECT_EQ(Names().count("Dan"), 2);
    Record rec(table);
    QList<std::int32_t> uids;
    for (DbResult r = table.First(); r == kDbOk; r = table.Next())
        if (rec.Read() == kDbOk && rec.GetString(SampleTable::kName) == "Dan")
            uids << rec.GetUid();
    ASSERT_EQ(uids.size(), 2);
    EXPECT_NE(uids[0], uids[1]);
}

// Three cases in turn: No leaves the three records, Yes removes Ann, and Yes on a record that was
// added but not saved leaves the table as it was and just ends the new state.
TEST_F(DbDialogTest, DeleteAsksFirstAndANeverSavedRecordDeletesNothing)
{
    SampleRecordDlg dialog(table, false);
    m_boxes.answers = {IDNO};
    dialog.Command(DbDialog::kIdDelete);
    EXPECT_EQ(Names().size(), 3);
    EXPECT_EQ(m_boxes.LastText(), "Delete current record?");

    // Names() above left the table off its record, so it is put back on Ann before the second
    // dialog loads its current record.
    table.FindUid(UidOf("Ann"));
    SampleRecordDlg again(table, false);
    m_boxes.answers = {IDYES};
    again.Command(DbDialog::kIdDelete);
    EXPECT_EQ(Names(), (QStringList{"Bob", "Cid"}));
    EXPECT_TRUE(again.IsChanged());

    again.Command(DbDialog::kIdAdd);
    m_boxes.answers = {IDYES};
    again.Command(DbDialog::kIdDelete);
    EXPECT_EQ(Names(), (QStringList{"Bob", "Cid"}));
    EXPECT_FALSE(again.IsNew());
}

TEST_F(DbDialogTest, CancelAsksOnlyWhenConfirmationIsOn)
{
    {
        SampleRecordDlg dialog(table, false);
        dialog.Command(IDCANCEL);
        EXPECT_TRUE(m_boxes.boxes.isEmpty());
        EXPECT_FALSE(dialog.isVisible());
    }
    DbDialog::SetConfirmDlgCancel(true);
    SampleRecordDlg dialog(table, false);
    // The dialog must be visible beforehand, or the check after the No answer could not show that
    // it stayed open.
    dialog.show();
    m_boxes.answers = {IDNO};
    dialog.Command(IDCANCEL);
    EXPECT_EQ(m_boxes.LastText(), "Cancel the changes for current record?");
    EXPECT_TRUE(dialog.isVisible());
    // Switched off again because the setting is shared by dialogs opened later in the same
    // process.
    DbDialog::SetConfirmDlgCancel(false);
}

// Ann is saved twice, then duplicated, and the copy is saved by OK. That makes two records and so
// two link rows, although Ann went through several saves.
TEST_F(DbDialogTest, EachSavedRecordIsLinkedToTheHookOnce)
{
    LinkInfo hook;
    hook.tableFile = QDir(DataDir()).filePath("CONTACT.DB");
    hook.uid = 77;
    hook.description = "Acme";
    SampleRecordDlg dialog(table, false, &hook);
    EXPECT_EQ(dialog.windowTitle(), "Sample for Acme");
    // Taken while the dialog is still on Ann; after the duplicate, GetLinkInfo() would describe
    // the copy.
    const LinkInfo ann = dialog.GetLinkInfo();
    ASSERT_TRUE(dialog.SaveRecord(true));
    dialog.Type("Anna");
    ASSERT_TRUE(dialog.SaveRecord(true));
    dialog.Command(DbDialog::kIdDuplicate);
    dialog.Command(IDOK);
    const std::vector<LinkRow> rows = LinksOfRecord(hook);
    ASSERT_EQ(rows.size(), 2u);
    for (const LinkRow& row : rows) {
        EXPECT_TRUE(row.bLinkOnly);
        EXPECT_FALSE(row.bOtherIsHook);
        EXPECT_TRUE(IsSameTableFile(row.other.tableFile, table.GetName()));
    }
    // Checks both uids without relying on the order of the rows. If Ann were 1 and the copy 4, the
    // rows would add up to 5, and taking away 1 leaves 4, the uid of the record now in the dialog.
    EXPECT_EQ(rows[0].other.uid + rows[1].other.uid - ann.uid, dialog.GetRecord().GetUid());
    EXPECT_NE(dialog.GetRecord().GetUid(), ann.uid);
    // The same link seen from the other end: asked for Ann, the row names the hook, uid 77.
    ASSERT_EQ(LinksOfRecord(ann).size(), 1u);
    EXPECT_EQ(LinksOfRecord(ann)[0].other.uid, 77);
}

TEST_F(DbDialogTest, TheNotesPageFollowsTheRecordAndIsStoredWithIt)
{
    {
        table.FindUid(UidOf("Bob"));
        Record rec(table);
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(Blob(rec, 0).SetText("Bob's notes"), kDbOk);
        // Writing Bob's notes needed the table on Bob; it goes back to Ann so that the dialog
        // opens there and has to step to Bob.
        table.FindUid(UidOf("Ann"));
    }
    SampleRecordDlg dialog(table, false);
    EXPECT_EQ(dialog.Notes().GetText(), "");
    dialog.Command(DbDialog::kIdNext);
    EXPECT_EQ(dialog.Notes().GetText(), "Bob's notes");
    dialog.Notes().SetText("Changed");
    // SetText alone does not stand for typing, so the flag is set by hand, as Type() does for the
    // name.
    dialog.Notes().SetModified(true);
    dialog.Command(IDOK);
    EXPECT_EQ(MemoOf("Bob"), "Changed");
    EXPECT_TRUE(dialog.IsChanged());
}

// Reads the stored notes of the record at the first step after its write (the
// link to the hook), which a program killed there would have left.
class NotesAtLinkDlg final : public SampleRecordDlg {
public:
    using SampleRecordDlg::SampleRecordDlg;
    // Called during a save, it looks the record up by uid and reads it into a separate Record, so
    // the notes come from the table and not from the dialog's memory. A uid of 0 is skipped, as
    // there is no stored record to find yet.
    LinkInfo GetLinkInfo() override
    {
        LinkInfo info = SampleRecordDlg::GetLinkInfo();
        Volume& table = GetVolume();
        Record stored(table);
        if (info.uid != 0 && table.FindUid(info.uid) == 0 && stored.Read() == kDbOk)
            storedNotes << Blob(stored, 0).GetText();
        return info;
    }
    // One entry for each call that found the record, oldest first, so the front entry is the
    // earliest view after the list was cleared.
    QStringList storedNotes;
};

// Runs once for a stored record and once for an added one. If the notes were written in a second
// step after the record, the first reading at link time would lack "Called on Monday".
TEST_F(DbDialogTest, TheRecordAndItsNotesAreStoredInOneWrite)
{
    LinkInfo hook;
    hook.tableFile = QDir(DataDir()).filePath("CONTACT.DB");
    hook.uid = 77;
    for (const bool bNew : {false, true}) {
        SCOPED_TRACE(bNew ? "new" : "stored");
        NotesAtLinkDlg dialog(table, false, &hook);
        if (bNew)
            dialog.Command(DbDialog::kIdAdd);
        dialog.Type(bNew ? "Dan" : "Anna");
        dialog.Notes().SetText("Called on Monday");
        dialog.Notes().SetModified(true);
        // Drops readings made before the save, for instance while the dialog was being set up, so
        // that front() belongs to this save.
        dialog.storedNotes.clear();
        ASSERT_TRUE(dialog.SaveRecord(true));
        ASSERT_FALSE(dialog.storedNotes.isEmpty());
        EXPECT_EQ(dialog.storedNotes.front(), "Called on Monday");
        EXPECT_EQ(MemoOf(bNew ? "Dan" : "Anna"), "Called on Monday");
        EXPECT_TRUE(dialog.IsChanged());
    }
}

// The clock is fixed and the short date format is set for the test, so the date part must be
// 15.03.2024. The time part of the expected text comes from Time::Format itself, so the test does
// not depend on a particular time format. The entry goes above the old text with an empty line
// between them.
TEST_F(DbDialogTest, InsertDateAndTimePutsADatedEntryAtTheTop)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    SampleRecordDlg dialog(table, false);
    ControlEdit& notes = dialog.Notes();
    notes.SetText("abc");
    IntlScope intl({{"sShortDate", "dd.MM.yyyy"}});
    dialog.notesPage->OnCommand(CommandRecord{.id = NotesTabDlg::kIdInsertDateTime});
    const QString stamp = "15.03.2024 " + Time().Format(false) + u' ';
    EXPECT_EQ(notes.GetText(), stamp + "\n\nabc");
}

// Child: holds the lock of the record whose uid the parent names until the
// parent writes a line, deletes that record, or renames it to "Theirs".
TEST(DbDialogChild, DISABLED_LockOrDeleteRecord)
{
    // This runs in a process of its own without the fixture, so it sets up its own profile and
    // message boxes before opening the session.
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        SampleTable table;
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.FindUid(qEnvironmentVariableIntValue("TESSARY_CHILD_UID")), 0);
        if (qEnvironmentVariable("TESSARY_CHILD_ACTION") == "delete") {
            // The parent waits for one of these two words, and std::endl flushes it out at once.
            // Without the flush the word could stay in the buffer while the parent waits.
            std::cout << (table.DeleteRecord() == kDbOk ? "DONE" : "FAILED") << std::endl;
        } else if (qEnvironmentVariable("TESSARY_CHILD_ACTION") == "rename") {
            Record rec(table);
            const bool bDone = rec.Read() == kDbOk && rec.SetString(SampleTable::kName, "Theirs") == kDbOk
                               && rec.Modify() == kDbOk;
            std::cout << (bDone ? "DONE" : "FAILED") << std::endl;
        } else {
            const bool bLocked = table.LockRecord(DbLockType::Write) == kDbOk;
            std::cout << (bLocked ? "DONE" : "FAILED") << std::endl;
            std::string line;
            // Holds the lock until a line arrives. The call also returns at end of input, so the
            // child does not wait for ever if the parent's end of the pipe is closed.
            std::getline(std::cin, line);
            (void)table.UnlockRecord();
        }
    }
    CloseDatabase();
}

namespace {

// Returns as soon as the child has reported, not when it has ended: for "lock" it is still running
// and holding the record. Callers that need the action finished and the process gone must wait for
// it themselves.
std::unique_ptr<QProcess> RunChild(const QString& dir, std::int32_t uid, const char* action)
{
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, dir);
    orders.insert("TESSARY_CHILD_UID", QString::number(uid));
    orders.insert("TESSARY_CHILD_ACTION", QString::fromLatin1(action));
    auto child = StartChildTest("DbDialogChild.DISABLED_LockOrDeleteRecord", orders);
    QByteArray out;
    // Output is collected because the word may arrive in pieces. The loop also stops when 60
    // seconds pass without output or the child ends, and the check below then fails.
    while (!out.contains("DONE") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    EXPECT_TRUE(out.contains("DONE")) << out.toStdString();
    return child;
}

}  // namespace

TEST_F(DbDialogTest, ASaveWhileAnotherProcessHoldsTheRecordKeepsTheInput)
{
    SampleRecordDlg dialog(table, false);
    dialog.show();
    auto child = RunChild(m_dir.path(), dialog.GetRecord().GetUid(), "lock");
    dialog.Type("Mine");
    dialog.Command(IDOK);
    EXPECT_EQ(m_boxes.LastText(), "Unable to lock record.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Name(), "Mine");
    EXPECT_EQ(Names().count("Ann"), 1);

    // The newline ends the child's wait. The test goes on after the child has exited, when the
    // lock is certainly gone.
    child->write("\n");
    ASSERT_TRUE(child->waitForFinished(60000));
    // Names() moved the table, so it is put back on the dialog's record before the second OK.
    table.FindUid(dialog.GetRecord().GetUid());
    dialog.Command(IDOK);
    EXPECT_FALSE(dialog.isVisible());
    // The same record now comes last instead of first, since it is listed by its new name.
    EXPECT_EQ(Names(), (QStringList{"Bob", "Cid", "Mine"}));
}

TEST_F(DbDialogTest, ASaveAfterAnotherProcessDeletedTheRecordOffersToInsertItAgain)
{
    struct Case { int answer; int annCount; };
    // The No case runs first and leaves no Ann behind, which is why the loop inserts her again for
    // the Yes case.
    for (const Case c : {Case{IDNO, 0}, Case{IDYES, 1}}) {
        const std::int32_t uid = UidOf("Ann");
        if (uid == 0) {
            Record rec(table);
            rec.Clear();
            ASSERT_EQ(rec.SetString(SampleTable::kName, "Ann"), kDbOk);
            ASSERT_EQ(rec.Insert(false), 0);
        }
        table.FindUid(UidOf("Ann"));
        SampleRecordDlg dialog(table, false);
        dialog.show();
        auto child = RunChild(m_dir.path(), dialog.GetRecord().GetUid(), "delete");
        ASSERT_TRUE(child->waitForFinished(60000));
        ASSERT_EQ(table.Refresh(), kDbOk);
        m_boxes.boxes.clear();
        m_boxes.answers = {c.answer};
        // The text is the same as before, but Type() marks it modified, so OK has something to
        // save.
        dialog.Type("Ann");
        dialog.Command(IDOK);
        ASSERT_FALSE(m_boxes.boxes.isEmpty());
        EXPECT_EQ(m_boxes.boxes.first().text, "This record has been deleted.  Insert it again?");
        EXPECT_FALSE(dialog.isVisible());   // either answer lets OK go on
        EXPECT_EQ(Names().count("Ann"), c.annCount) << c.answer;
    }
}

TEST_F(DbDialogTest, ASaveAfterAnotherProcessChangedTheRecordAsksBeforeOverwriting)
{
    // Yes writes over the other user's change, No shows the stored record,
    // Cancel keeps the input unsaved; the dialog stays open unless Yes.
    struct Case { int answer; const char* stored; const char* shown; bool bOpen; };
    for (const Case c : {Case{IDYES, "Mine", "Mine", false}, Case{IDNO, "Theirs", "Theirs", true},
                         Case{IDCANCEL, "Theirs", "Mine", true}}) {
        Record rec(table);
        table.FindUid(UidOf("Bob"));
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(SampleTable::kName, "Ann"), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
        SampleRecordDlg dialog(table, false);
        dialog.show();
        // Kept because the name changes several times in the loop, and the uid is what still finds
        // the record.
        const std::int32_t uid = dialog.GetRecord().GetUid();
        auto child = RunChild(m_dir.path(), uid, "rename");
        ASSERT_TRUE(child->waitForFinished(60000));
        m_boxes.boxes.clear();
        m_boxes.answers = {c.answer};
        dialog.Type("Mine");
        dialog.Command(IDOK);
        // Exactly one question is expected, so a second box on the same save would fail here
        // before the answers are judged.
        ASSERT_EQ(m_boxes.boxes.size(), 1) << c.answer;
        EXPECT_TRUE(m_boxes.LastText().contains("Another user changed this record")) << m_boxes.LastText().toStdString();
        EXPECT_EQ(dialog.isVisible(), c.bOpen) << c.answer;
        EXPECT_EQ(dialog.Name(), c.shown) << c.answer;
        table.FindUid(uid);
        ASSERT_EQ(rec.Read(), kDbOk);
        EXPECT_EQ(rec.GetString(SampleTable::kName), c.stored) << c.answer;
        // After Yes the dialog has closed with its input stored, so there is no second OK to try.
        if (!c.bOpen)
            continue;
        // After a reload, a second OK with nobody else writing saves without a
        // question; after Cancel the other user's change still stands and is asked again.
        m_boxes.boxes.clear();
        m_boxes.answers = {IDYES};
        dialog.Type("Mine again");
        dialog.Command(IDOK);
        EXPECT_EQ(m_boxes.boxes.size(), c.answer == IDCANCEL ? 1 : 0) << c.answer;
        EXPECT_FALSE(dialog.isVisible()) << c.answer;
        table.FindUid(uid);
        ASSERT_EQ(rec.Read(), kDbOk);
        EXPECT_EQ(rec.GetString(SampleTable::kName), "Mine again") << c.answer;
    }
}

TEST_F(DbDialogTest, NotesOnANewRecordSaveItFirstAndTheZoomEditsThePage)
{
    NotesEditorAnswer notesEditor;
    notesEditor.text = QStringLiteral("from the editor");
    SampleRecordDlg dialog(table, false);
    dialog.Command(DbDialog::kIdAdd);
    dialog.Type("Eve");
    // Armed before the command, because the result is checked as soon as OnCommand returns.
    notesEditor.AnswerNextRun();
    dialog.OnCommand(CommandRecord{.id = DbDialog::kIdNotes});
    // Notes need a stored record to belong to, so the command inserted Eve before opening the
    // editor.
    EXPECT_FALSE(dialog.IsNew());
    EXPECT_TRUE(dialog.IsChanged());
    EXPECT_EQ(MemoOf("Eve"), "from the editor");

    table.FindUid(UidOf("Bob"));
    SampleRecordDlg other(table, false);
    other.Notes().SetText("page");
    notesEditor.text = QStringLiteral("page zoomed");
    notesEditor.AnswerNextRun();
    other.notesPage->OnCommand(CommandRecord{.id = NotesTabDlg::kIdZoom});
    // Index 1 is the second run of the editor. It was given the text on the page, which had not
    // been stored, and its answer went back to the page; Bob's stored notes change with the OK
    // below.
    EXPECT_EQ(notesEditor.opened.value(1), "page");
    EXPECT_EQ(other.Notes().GetText(), "page zoomed");
    other.Command(IDOK);
    EXPECT_EQ(MemoOf("Bob"), "page zoomed");
    EXPECT_EQ(notesEditor.limits, (std::vector<int>{32000, 32000}));
}
