// The Document dialog offscreen: a dropped file's path shown once and stored
// exactly, the author default, a file name too long for the table refused,
// Browse, Run (refused without extension, the row saved before the file
// opens, the dialog closed only when it opened) and Contact...; the delete
// confirmation and the labels' setup.
#include "DocumentsFixture.h"

#include "db/FieldDesc.h"
#include "framework/comms/DialSettings.h"
#include "framework/dialogs/TabDlg.h"
#include "modules/documents/AddFileMgtDlg.h"
#include "modules/documents/ContactPicker.h"
#include "modules/documents/FileMgtCustomDlg.h"
#include "modules/documents/FileMgtDeleteDlg.h"
#include "modules/documents/FileMgtSetupDlg.h"
#include "modules/documents/SelectContactDlg.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "platform/shell/FakeShell.h"
#include "support/GuiDriver.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace {

using Dlg = AddFileMgtDlg;

// Finds the control by id and reads the text the user would see in a line edit, a combo box or a
// label. qobject_cast turns a null item into null, so an id that is missing or belongs to another
// kind of control ends in the marker text. A comparison then fails with the id in its message and
// nothing is dereferenced.
QString TextOf(Dialog* dlg, unsigned id)
{
    QWidget* item = dlg->Item(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(item))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->text();
    return QStringLiteral("<no control %1>").arg(id);
}
// Types into a line edit or into the edit part of a combo box; setEditText has an effect only on
// an editable combo. ADD_FAILURE records the failure but does not return from the test, so later
// checks still run and may fail as a consequence.
void SetText(Dialog* dlg, unsigned id, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(dlg->Item(id)))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(dlg->Item(id)))
        combo->setEditText(text);
    else
        ADD_FAILURE() << "no edit " << id;
}
// Hands the command straight to the dialog's handler. No mouse event is sent and the button's
// enabled state plays no part, so these tests cover what a command does, not whether it can be
// clicked.
void Press(Dialog& dlg, unsigned id) { dlg.OnCommand(CommandRecord{id, 0, nullptr}); }

// Stands in for the contact choice: an empty contact answers as a cancelled choice, a filled one
// as the contact picked. The scope member is declared last, so it is built after the answer and
// the counter and destroyed before them.
class FixedContact final : public ContactPicker {
public:
    FixedContact() : m_scope(*this) {}
    std::optional<LinkInfo> PickContact(QWidget*) override
    {
        // Counted even when the answer is empty, which lets a test tell a cancelled choice from
        // one that was never offered.
        ++asked;
        return contact;
    }
    std::optional<LinkInfo> contact;
    int asked = 0;

private:
    SeamScope<ContactPicker> m_scope;
};

class DocumentDialogsTest : public DocumentsFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it sets up the data directory in which the table's bare
        // name is placed.
        DocumentsFixture::SetUp();
        m_table.SetName(GetFileMgtTableName(), FID_FILEMGT_UID, FID_FILEMGT_NOTES);
        ASSERT_TRUE(m_table.Open());
        // Called on the class and not on a dialog, so what it resets is not tied to one dialog
        // object; it runs before every test of this fixture.
        DbDialog::ForgetConfirmDlgCancel();
        // These three tables form one chain: the suffix .odt gives the type, the type gives the
        // command "lowriter %U", and lowriter gives /usr/bin/lowriter. A key that does not match
        // the step before it breaks the chain and the Run test cannot start a program.
        m_shell.mimeTypes = {{QStringLiteral(".odt"), QStringLiteral("application/vnd.oasis.opendocument.text")}};
        m_shell.applications = {{QStringLiteral("application/vnd.oasis.opendocument.text"),
                                 {QStringLiteral("w.desktop"), QString(), QStringLiteral("Writer"), QStringLiteral("lowriter %U")}}};
        m_shell.installed = {{QStringLiteral("lowriter"), QStringLiteral("/usr/bin/lowriter")}};
    }
    void TearDown() override
    {
        // The table is closed before the base takes down the layout table and the directory that
        // all of this lives in.
        EXPECT_EQ(m_table.Close(), kDbOk);
        DocumentsFixture::TearDown();
    }
    // The page is a dialog of its own, so its controls are looked up through the returned pointer
    // and not through dlg. The tab is selected first. EXPECT is used because gtest's ASSERT macros
    // work only in functions that return void.
    Dialog* Custom(Dlg& dlg)
    {
        EXPECT_TRUE(dlg.GetTabControl().SetCurSel(Dlg::CUSTOM_TAB));
        return dlg.GetPage(Dlg::CUSTOM_TAB);
    }

    FileMgtVol m_table;
    FakeShell m_shell;
};

TEST_F(DocumentDialogsTest, ADroppedPathIsShownOnceAndStoredExactly)
{
    // A second row is needed, or Last and Previous would have nowhere to move and the save on
    // moving would not be exercised.
    AddDocument(m_table, QStringLiteral("Stored"), QStringLiteral("/docs/Stored.odt"));
    // The name mixes blanks, quotes, letters past ASCII and a capital extension, so trimming,
    // unquoting, recoding or a change of case would each show up in the comparison.
    const QString dropped = QStringLiteral("/home/Ann/Größe \"final\" (2).ODT");
    Dlg dlg(m_table, true, nullptr, dropped);
    dlg.Create();
    // Create must have filled the box already; nothing is typed into it in this test.
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdFileName), dropped);
    SetText(&dlg, Dlg::kIdDescription, QStringLiteral("Final size"));
    // Moving saves the new document; the other record shows its own name,
    // and back again the new one shows what was stored.
    Press(dlg, DbDialog::kIdLast);
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdFileName), QStringLiteral("/docs/Stored.odt"));
    Press(dlg, DbDialog::kIdPrevious);
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdDescription), QStringLiteral("Final size"));
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdFileName), dropped);
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(FileNames(m_table).contains(dropped));
    // One row for Stored and one for the dropped file: OnOK after the move must update the row
    // that the move saved and not insert it again.
    EXPECT_EQ(FileNames(m_table).size(), 2);
}

TEST_F(DocumentDialogsTest, ANewDocumentTakesTheAuthorWhileTheFourthLabelIsAuthor)
{
    // Set before the dialog is made, since the new document's default is checked straight after
    // Create.
    SetUserName(QStringLiteral("Ann Author"));
    {
        // The block destroys the first dialog before the label changes, and OnCancel leaves it
        // without saving, so the second dialog starts from the changed label alone.
        Dlg dlg(m_table, true, nullptr, QString());
        dlg.Create();
        Dialog* custom = Custom(dlg);
        EXPECT_EQ(TextOf(custom, FileMgtCustomDlg::kIdList2), QStringLiteral("Ann Author"));
        // The label ids are consecutive, so first + 3 is the fourth label, the same one that index
        // 3 names in SetUserLabel.
        EXPECT_EQ(TextOf(custom, FileMgtCustomDlg::kIdFirstLabel + 3), QStringLiteral("Auth&or:"));
        dlg.OnCancel();
    }
    ASSERT_TRUE(FileMgtRec::SetUserLabel(3, QStringLiteral("Writer:")));
    Dlg dlg(m_table, true, nullptr, QString());
    dlg.Create();
    Dialog* custom = Custom(dlg);
    // "Writer:" is no author label, so the user name set above must not be filled in although it
    // is still set.
    EXPECT_TRUE(TextOf(custom, FileMgtCustomDlg::kIdList2).isEmpty());
    EXPECT_EQ(TextOf(custom, FileMgtCustomDlg::kIdFirstLabel + 3), QStringLiteral("Writer:"));
    dlg.OnCancel();
}

TEST_F(DocumentDialogsTest, AFileNameLongerThanTheTableKeepsIsRefusedNotCut)
{
    // 10 + 150 + 4 gives 164 characters: within the 260 the box accepts but beyond the 128 the
    // message names, so only the check on OK can refuse it.
    const QString longName = QStringLiteral("/home/ann/") + QString(150, QLatin1Char('d')) + QStringLiteral(".odt");
    Dlg dlg(m_table, true, nullptr, QString());
    dlg.Create();
    SetText(&dlg, Dlg::kIdFileName, longName);
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdFileName), longName);   // typed whole: up to 260 characters
    dlg.OnOK();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("128 characters")));
    // FileNames skips rows without a file name, so this shows that no part of the long name was
    // stored, not even a shortened one.
    EXPECT_TRUE(FileNames(m_table).isEmpty());
    dlg.OnCancel();
}

TEST_F(DocumentDialogsTest, RunSavesTheRowThenOpensTheFileAndClosesOnlyWhenItOpened)
{
    // MakeFile creates the file, so the missing extension is the only reason left for refusing it.
    const QString noExtension = MakeFile(QStringLiteral("Makefile"));
    {
        Dlg dlg(m_table, true, nullptr, noExtension);
        dlg.Create();
        Press(dlg, Dlg::kIdRun);
        EXPECT_EQ(m_boxes.LastText(), LoadResString(5248));
        EXPECT_TRUE(FileNames(m_table).isEmpty());   // nothing saved
        EXPECT_TRUE(m_shell.calls.isEmpty());
        dlg.OnCancel();
    }
    const QString file = MakeFile(QStringLiteral("Plan B.odt"));
    {
        // The fake reports this status for the program it is asked to run, which makes the open
        // fail after the row has been saved.
        m_shell.exitCode = 2;
        Dlg dlg(m_table, true, nullptr, file);
        dlg.Create();
        Press(dlg, Dlg::kIdRun);
        EXPECT_EQ(FileNames(m_table), QStringList{file});   // saved before the open
        EXPECT_NE(dlg.result(), QDialog::Accepted);         // the open failed: still up
        EXPECT_TRUE(dlg.isVisible() || dlg.result() == 0);
        dlg.OnCancel();
    }
    m_shell.exitCode = 0;
    // Drops the failed attempt, so that last() below can only be the call made by this dialog.
    m_shell.calls.clear();
    ASSERT_EQ(m_table.Last(), kDbOk);   // the row saved above (the blank one sorts first)
    // With false the dialog edits the table's current row instead of a new one, so the table must
    // be placed on that row before the dialog is made.
    Dlg dlg(m_table, false, nullptr, QString());
    dlg.Create();
    Press(dlg, Dlg::kIdRun);
    // The path replaces %U as a single argument, though "Plan B.odt" holds a blank.
    EXPECT_EQ(m_shell.calls.last().argv, (QStringList{QStringLiteral("/usr/bin/lowriter"), file}));
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentDialogsTest, ContactLinksTheDocumentsAddedFromThenOn)
{
    // Declared before the dialog, so it is still there for as long as the dialog can ask for a
    // contact.
    FixedContact picker;
    LinkInfo contact;
    contact.tableFile = m_dir.filePath(QStringLiteral("CONTACT.DB"));
    contact.viewType = 0;
    contact.uid = 77;
    contact.description = QStringLiteral("Lovelace, Ada");
    Dlg dlg(m_table, true, nullptr, QString());
    dlg.Create();
    // The picker's contact is still empty here, which is the answer of a cancelled choice.
    Press(dlg, Dlg::kIdContact);   // cancelled: nothing changes
    EXPECT_EQ(dlg.GetLinkHook(), nullptr);
    picker.contact = contact;
    Press(dlg, Dlg::kIdContact);
    // Both presses reached the picker, so the null link after the first one came from the
    // cancelled answer and not from a button that did nothing.
    EXPECT_EQ(picker.asked, 2);
    ASSERT_NE(dlg.GetLinkHook(), nullptr);
    EXPECT_EQ(dlg.GetLinkHook()->uid, 77);
    EXPECT_TRUE(dlg.windowTitle().contains(QStringLiteral("Lovelace, Ada")));
    dlg.OnCancel();
}

TEST_F(DocumentDialogsTest, TheDefaultContactChoiceListsThePhoneBooksContacts)
{
    {
        SelectContactDlg none;
        none.Create();
        QApplication::processEvents();   // an empty phone book ends the dialog at once
        EXPECT_EQ(none.result(), IDCANCEL);
        EXPECT_EQ(m_boxes.LastText(), LoadResString(5088));
    }
    ContactVol contacts(GetContactTableName());
    ASSERT_TRUE(contacts.Open());
    ContactRec rec(contacts);
    for (const char* last : {"Lovelace", "Babbage"}) {
        // The one record object is used for both rows; clearing it keeps the first contact's
        // fields and identity out of the second.
        rec.Clear();
        ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QString::fromUtf8(last)), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
    }
    // Closed before the dialog is made, so the dialog has to find the contacts in the stored
    // table.
    ASSERT_EQ(contacts.Close(), kDbOk);
    SelectContactDlg dlg;
    dlg.Create();
    auto* list = qobject_cast<QListWidget*>(dlg.Item(SelectContactDlg::kIdContacts));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);   // the blank record names nobody
    // The row is picked by position and its text is read back from the list, so the test depends
    // neither on the sort order nor on how a name is put together.
    list->setCurrentRow(1);
    const QString chosen = list->item(1)->text();
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetChosen().description, chosen);
    EXPECT_EQ(dlg.GetChosen().viewType, 0);
    EXPECT_NE(dlg.GetChosen().uid, 0);
}

TEST_F(DocumentDialogsTest, BrowsePutsTheChosenPathInTheFileNameBox)
{
    const QString file = MakeFile(QStringLiteral("Chosen Report.rtf"));
    Dlg dlg(m_table, true, nullptr, QString());
    dlg.Create();
    // Browse does not return until its chooser closes, so the answer has to be queued before the
    // press. A zero timer fires once the chooser's own event loop runs. The ASSERT inside the
    // lambda leaves only the lambda, not the test.
    QTimer::singleShot(0, [file] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        Watchdog(chooser);
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();   // Qt's dialog takes a chosen name only while its edit is not being typed in
        chooser->selectFile(file);
        // accept is protected in QFileDialog but public in QDialog. The cast makes it callable,
        // and being virtual it still runs the file dialog's version, which takes over the selected
        // name.
        static_cast<QDialog*>(chooser)->accept();
    });
    Press(dlg, Dlg::kIdBrowse);
    EXPECT_EQ(TextOf(&dlg, Dlg::kIdFileName), file);
    dlg.OnCancel();
}

TEST_F(DocumentDialogsTest, TheDeleteConfirmationNamesTheFilesAndKeepsTheChoice)
{
    struct DeleteCase {
        bool bStored;      // DeleteDataFileAlso before
        unsigned choose;   // the radio button the user picks; 0: none
        unsigned button;   // Yes or No
        bool bFiles;       // DeletesFiles after
        int stored;        // DeleteDataFileAlso after
    };
    // The cases separate the choice from its confirmation. In the second, nothing is clicked: the
    // stored true preselects the files, and Yes keeps 1. In the fourth, the files are chosen but
    // No follows, so nothing is to be deleted and the setting stays 0.
    constexpr DeleteCase kCases[] = {
        {false, FileMgtDeleteDlg::kIdInfoAndFiles, FileMgtDeleteDlg::kIdYes, true, 1},
        {true, 0, FileMgtDeleteDlg::kIdYes, true, 1},
        {true, FileMgtDeleteDlg::kIdInfoOnly, FileMgtDeleteDlg::kIdYes, false, 0},
        {false, FileMgtDeleteDlg::kIdInfoAndFiles, FileMgtDeleteDlg::kIdNo, false, 0},
    };
    const QStringList files = {QStringLiteral("/home/ann/a b.odt"), QStringLiteral("/home/ann/C.pdf")};
    for (const DeleteCase& c : kCases) {
        SetDeleteDataFileAlso(c.bStored);
        FileMgtDeleteDlg dlg(files);
        dlg.Create();
        // The stored setting decides which button starts checked; this must be looked at before
        // the case makes its own choice.
        auto* preselected = qobject_cast<QRadioButton*>(dlg.Item(c.bStored ? FileMgtDeleteDlg::kIdInfoAndFiles : FileMgtDeleteDlg::kIdInfoOnly));
        ASSERT_NE(preselected, nullptr);
        EXPECT_TRUE(preselected->isChecked());
        auto* list = qobject_cast<QListWidget*>(dlg.Item(FileMgtDeleteDlg::kIdFiles));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), files[0]);
        if (c.choose != 0)
            qobject_cast<QRadioButton*>(dlg.Item(c.choose))->setChecked(true);
        Press(dlg, c.button);
        QApplication::processEvents();   // Yes and No end the dialog after their click
        EXPECT_EQ(dlg.DeletesFiles(), c.bFiles);
        EXPECT_EQ(GetDeleteDataFileAlso(), c.stored != 0);
    }
}

TEST_F(DocumentDialogsTest, TheSetupWritesTheFourLabelsAnEmptyOneStaysEmpty)
{
    FileMgtSetupDlg dlg;
    dlg.Create();
    EXPECT_EQ(TextOf(&dlg, FileMgtSetupDlg::kIdFirstLabel), QStringLiteral("Dat&e Created:"));
    SetText(&dlg, FileMgtSetupDlg::kIdFirstLabel + 1, QStringLiteral("&Project:"));
    // An empty label is a valid choice and must be stored as such: reading it back has to give
    // empty text and not fall back to the default "Auth&or:".
    SetText(&dlg, FileMgtSetupDlg::kIdFirstLabel + 3, QString());
    dlg.OnOK();
    EXPECT_EQ(FileMgtRec::GetUserLabel(1), QStringLiteral("&Project:"));
    EXPECT_EQ(FileMgtRec::GetUserLabel(3), QString());
    EXPECT_FALSE(IsAuthorLabel());
    // The field captions are taken from the labels when this runs, so it has to be called again
    // before the emptied label can show in the table.
    m_table.SetupFields(false);
    EXPECT_TRUE(m_table.GetField(FID_FILEMGT_USER_LIST2)->GetLabel().isEmpty());
}

}  // namespace
