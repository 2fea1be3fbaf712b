// The inter-application server against the running program: another
// process (the command-line client, and a client of the tests' own written
// from the protocol's description) runs the execute commands and asks for
// records; the pickers are answered through their seam.
#include "TempHome.h"

#include "app/MainApp.h"
#include "app/Program.h"
#include "db/Blob.h"
#include "db/Record.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "framework/mdi/DocTemplate.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkOps.h"
#include "browser/view/TableGrid.h"
#include "framework/base/ControlId.h"
#include "interapp/RecordPicker.h"
#include "interapp/RecordPickerDlg.h"
#include "interapp/RecordRequests.h"
#include "modules/calendar/ActivityContactPicker.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/documents/FileMgtFields.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtVol.h"
#include "modules/phonelog/PhoneLogFields.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/todos/TodosFields.h"
#include "modules/outside/FaxNumberQuestion.h"
#include "modules/outside/MergeDocumentPicker.h"
#include "modules/outside/OutsidePrograms.h"
#include "modules/todos/TodosVol.h"
#include "modules/dial/DialString.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/MDIChild.h"
#include "app/MainFrame.h"
#include "util/Directories.h"
#include "platform/ipc/IpcTestSupport.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextProperties.h"
#include "support/RecordingMessageBoxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QProcess>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Rows that cannot be read and uids of 0 or less are left out. The walk moves the table's cursor
// and refills its one record, so a caller must look up a row again before using it.
std::vector<std::int32_t> AllUids(Volume& table)
{
    std::vector<std::int32_t> uids;
    Record& record = table.GetRecord();
    for (DbResult at = table.First(); at == kDbOk; at = table.Next())
        if (record.Read() == kDbOk && record.GetUid() > 0)
            uids.push_back(record.GetUid());
    return uids;
}

// The uids the tests inserted: the rows a user sees (a table also keeps a
// blank record of its own, which nobody picks).
std::vector<std::int32_t>& Inserted()
{
    // One list shared by Insert, which fills it, and the scripted picker, which reads it. It
    // outlives a test, so the fixture's SetUp empties it.
    static std::vector<std::int32_t> uids;
    return uids;
}

// The rows come in the order of the table, not in the order they were inserted.
std::vector<std::int32_t> InsertedRows(Volume& table)
{
    std::vector<std::int32_t> rows;
    for (const std::int32_t uid : AllUids(table))
        if (std::find(Inserted().begin(), Inserted().end(), uid) != Inserted().end())
            rows.push_back(uid);
    return rows;
}

// Answers every picker with the rows chosen (by default every row the test
// inserted), or waits for its client to go.
class ScriptedPicker final : public RecordPicker {
public:
    // Plays a picker from opening the table to handing over the rows, and returns what the
    // command's accept answered. A real dialog stays open after a refusal; here that shows as
    // accepted being false.
    bool Pick(const PickerSetup& setup, const std::function<bool(PickedRecords&)>& accept) override
    {
        // Noted before anything can fail, so that a test sees the setup even when the kind has no
        // table to open.
        setups.push_back(setup);
        if (bWaitForClient) {
            // The wait keeps the event loop running, without which the client's going could not be
            // noticed. It ends after 15 seconds at the latest, and sawClientGo tells which of the
            // two happened.
            sawClientGo = SpinUntil([&] { return IsClientGone(setup); }, 15000);
            return false;
        }
        std::unique_ptr<Volume> table = OpenPickerTable(*setup.kind);
        if (!table)
            return false;
        PickedRecords picked;
        picked.table = table.get();
        // A choice may also be empty; accept is called with it all the same, which lets a test see
        // how the command takes it.
        picked.uids = choose ? choose(InsertedRows(*table)) : InsertedRows(*table);
        // The box counts only where the setup offers it, as it could not be checked in a picker
        // without it.
        picked.bPromptFax = setup.bFaxPrompt && bPromptFax;
        // The description is made from the table's current record, so the row is looked up and
        // read first. With nothing chosen, or a row that cannot be read, chosen keeps its blank
        // default.
        if (!picked.uids.empty() && table->FindUid(picked.uids.front()) == 0 && table->GetRecord().Read() == kDbOk)
            picked.chosen = setup.kind->describe(table->GetRecord());
        // picked only points at the table, so accept must be done with it before the table is
        // closed.
        accepted = accept(picked);
        (void)table->Close();
        return accepted;
    }

    std::vector<PickerSetup> setups;
    std::function<std::vector<std::int32_t>(std::vector<std::int32_t>)> choose;
    bool bWaitForClient = false;
    bool bPromptFax = false;   // the "Prompt for Fax Number" box, where there is one
    bool sawClientGo = false;
    bool accepted = false;
};

// What a run of the command-line client leaves: its exit code and everything it wrote to the two
// outputs.
struct Outcome {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// The low byte comes first: EA 07 is 0x07EA, 2026. Each byte is made unsigned before it is
// combined, since a char of EA could otherwise be negative and set the high bits too.
std::uint16_t Le16(const QByteArray& b, int at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
// The low word comes first as well: 67 12 00 00 is 0x1267, 4711.
std::uint32_t Le32(const QByteArray& b, int at) { return Le16(b, at) | std::uint32_t(Le16(b, at + 2)) << 16; }
// The NUL-terminated text of a fixed field.
QString FieldText(const QByteArray& b, int at, int size)
{
    // The field has a fixed size and its text ends at the first NUL, so whatever follows in the
    // field is not compared.
    const QByteArray field = b.mid(at, size);
    return QString::fromUtf8(field.left(field.indexOf('\0')));
}

// Runs the whole program in a home of its own, on the test's thread, with the pickers and message
// boxes answered by script. A test stores records through Insert, sends a command or an item
// through Tool, and then looks at the exit code, the boxes, the picker's setups and the tables.
class InterAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The home is in place before the program starts, so that it finds a new one without
        // records of another test.
        home.Install();
        Inserted().clear();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
    }
    // The program ends here, while the home, the boxes and the picker it uses still exist.
    void TearDown() override { app.ExitInstance(); }

    // Runs the command-line client as a process of its own. Its arguments are the options, the
    // service, the topic and then the steps, in that order, and its output is read only after it
    // has ended, so it is complete.
    Outcome Tool(const QStringList& steps, const QString& topic = QStringLiteral("System Results"),
                 const QStringList& options = {})
    {
        QProcess tool;
        tool.start(QStringLiteral(TESSARY_DDE_TOOL), options + QStringList{QStringLiteral("Tessary"), topic} + steps);
        EXPECT_TRUE(tool.waitForStarted(10000));
        // The program answers on this thread: its loop runs meanwhile.
        EXPECT_TRUE(SpinUntil([&] { return tool.state() == QProcess::NotRunning; }, 30000));
        return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
    }
    // On the default topic the exit code tells whether the command did its work. The "System"
    // topic acknowledges without waiting for that.
    Outcome Execute(const QString& command, const QString& topic = QStringLiteral("System Results"))
    {
        return Tool({QStringLiteral("execute"), command}, topic);
    }
    // With raw the client writes the answer's bytes as they came, the closing NUL included.
    // Without it the output is text with one closing character, which the tests cut off before
    // they split the lines.
    Outcome Request(const QString& item, bool raw = false)
    {
        return Tool({QStringLiteral("request"), item}, QStringLiteral("System"),
                    raw ? QStringList{QStringLiteral("--raw")} : QStringList{});
    }

    // The last-used phone book's table (made with its folder when there is none).
    static QString PhoneBookPath()
    {
        // The pool is open only for the lookup, so it is closed again before the program or a test
        // opens the table. Where no path is filled in, the name returned stands for it.
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        QString path;
        const QString file = GetFolderFile(pool, GetLastFolder(GetViewTitle(0)), 0, nullptr, &path);
        EXPECT_EQ(pool.Close(), kDbOk);
        return path.isEmpty() ? file : path;
    }
    using Fields = std::vector<std::pair<std::uint16_t, QString>>;
    // Opens and closes the table itself, so it must be handed over closed, and a caller who wants
    // to read on must open it again.
    static std::int32_t Insert(Volume& table, const Fields& fields, const QString& notes = QString())
    {
        EXPECT_TRUE(table.Open());
        Record& rec = table.GetRecord();
        rec.Init();   // blank fields stay blank (Clear would date them today)
        for (const auto& [field, text] : fields)
            EXPECT_EQ(rec.SetText(field, text), kDbOk);
        if (!notes.isEmpty()) {
            // The notes are staged on the record before it is inserted, so that they are stored
            // together with the new row.
            EXPECT_EQ(Blob(rec, table.BlobField()).Stage(Blob::MemoBytes(notes)), kDbOk);
        }
        EXPECT_EQ(rec.Insert(), 0);
        // The uid is known only after the insert and is read before the table closes.
        const std::int32_t uid = rec.GetUid();
        Inserted().push_back(uid);
        EXPECT_EQ(table.Close(), kDbOk);
        return uid;
    }
    // Each call uses a volume of its own that is closed on return, so no table of the test is open
    // when the program is asked next.
    static std::int32_t AddContact(const Fields& fields, const QString& notes = QString())
    {
        ContactVol table(PhoneBookPath());
        return Insert(table, fields, notes);
    }
    static std::int32_t AddDocument(const Fields& fields, const QString& notes = QString())
    {
        FileMgtVol table;
        return Insert(table, fields, notes);
    }
    // Each row is first name, last name, company and notes. Rows without a last name are left out,
    // which keeps out the table's own blank record, so a test that counts rows must give its
    // contacts one.
    static std::vector<QStringList> Contacts()
    {
        ContactVol table(PhoneBookPath());
        EXPECT_TRUE(table.Open());
        std::vector<QStringList> rows;
        Record& rec = table.GetRecord();
        for (DbResult at = table.First(); at == kDbOk; at = table.Next()) {
            EXPECT_EQ(rec.Read(), kDbOk);
            if (rec.GetUid() > 0 && !rec.IsBlank(FID_CONTACT_LAST_NAME))
                rows.push_back({rec.GetString(FID_CONTACT_FIRST_NAME), rec.GetString(FID_CONTACT_LAST_NAME),
                                rec.GetString(FID_CONTACT_COMPANY), Blob(rec, FID_CONTACT_NOTES).GetText()});
        }
        EXPECT_EQ(table.Close(), kDbOk);
        return rows;
    }

    // The order matters: the runtime directory, the home and the boxes are there before the
    // program is made and outlast it. app refers into program and pickerScope to picker, so each
    // follows what it needs.
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    Program program;
    MainApp& app = program.App();
    ScriptedPicker picker;
    SeamScope<RecordPicker> pickerScope{picker};
};

TEST_F(InterAppTest, CommandsAnswerWhetherTheyDidWhatTheyAskedOnTheResultsTopic)
{
    // The file has its name only once it is opened, and it stays on disk until the end of the
    // test, long enough for the commands to find it.
    QTemporaryFile letter(home.Path() + QStringLiteral("/letterXXXXXX.rtf"));
    ASSERT_TRUE(letter.open());
    struct Case {
        QString command;
        int exitCode;
        QString box;   // the message shown, or empty for none
    };
    // The box is part of the answer: a refused command normally says why, but the two AddDocument
    // refusals fail without a message. Arguments of several parts are divided by tabs, here the
    // path, the description and the user text.
    const Case cases[] = {
        {QStringLiteral("[RestoreDevice]"), 0, {}},
        {QStringLiteral("[Bogus(1)]"), 1, QStringLiteral("DDE Execute command \"[Bogus(1)]\" is not supported.")},
        {QStringLiteral("[AddContacts(Ann)]"), 1, QStringLiteral("DDE Execute command \"[AddContacts(Ann)]\" is not supported.")},
        {QStringLiteral("[FaxDocument]"), 1, QStringLiteral("Document name is missing from argument list.")},
        {QStringLiteral("[FaxDocument()]"), 1, QStringLiteral("Document name is missing from argument list.")},
        {QStringLiteral("[PrintMergeDocument(1,a.rtf)]"), 1, QStringLiteral("\"1\" is not a valid Word Processor.")},
        {QStringLiteral("[PrintMergeDocument(junk,a.rtf)]"), 1, QStringLiteral("\"junk\" is not a valid Word Processor.")},
        {QStringLiteral("[CopyContactInfo()]"), 1, QStringLiteral("Word Processor type is missing from argument list.")},
        {QStringLiteral("[AddLinkToDoc(/nowhere/a.rtf)]"), 1, QStringLiteral("Document \"/nowhere/a.rtf\" is not logged in Tessary.")},
        {QStringLiteral("[ShowDocLinks(/nowhere/a.rtf)]"), 1, QStringLiteral("Document \"/nowhere/a.rtf\" is not logged in Tessary.")},
        // Programs and what is not a plain file are never logged for opening later.
        {QStringLiteral("[AddDocument(/bin/sh\tA shell)]"), 1, {}},
        {QStringLiteral("[AddDocument(/tmp\tA directory)]"), 1, {}},
        {QStringLiteral("[AddDocument(") + letter.fileName() + QStringLiteral("\tA letter\tmine)]"), 0, {}},
        {QStringLiteral("[AddEditDocument]"), 0, {}},
        {QStringLiteral("[AddEditTodo]"), 1, QStringLiteral("No To-Do List defined.")},   // none in a new home
    };
    for (const Case& c : cases) {
        // Emptied for each command, so that a message left by the one before cannot pass for its
        // own.
        boxes.boxes.clear();
        const Outcome outcome = Execute(c.command);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.command.toStdString() << outcome.err.toStdString();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.boxes.isEmpty()) << c.command.toStdString() << boxes.LastText().toStdString();
        } else {
            EXPECT_EQ(boxes.LastText(), c.box) << c.command.toStdString();
        }
    }
    // The letter is logged with its description.
    FileMgtVol documents;
    ASSERT_TRUE(documents.Open());
    // The uids are gathered first and looked up one by one afterwards, because FindUid moves the
    // cursor that the walk through the table needs. Exactly one row with a file name may be left:
    // the refused commands must not have stored anything.
    std::vector<std::int32_t> uids;
    for (const std::int32_t uid : AllUids(documents))
        if (documents.FindUid(uid) == 0 && documents.GetRecord().Read() == kDbOk
            && !documents.GetRecord().IsBlank(FID_FILEMGT_FILE_NAME))
            uids.push_back(uid);
    ASSERT_EQ(uids.size(), 1u);
    // The loop leaves the record at the last uid it tried, so the letter's row is found and read
    // again.
    ASSERT_EQ(documents.FindUid(uids[0]), 0);
    ASSERT_EQ(documents.GetRecord().Read(), kDbOk);
    EXPECT_EQ(documents.GetRecord().GetString(FID_FILEMGT_FILE_NAME), letter.fileName());
    EXPECT_EQ(documents.GetRecord().GetString(FID_FILEMGT_DESCRIPTION), QStringLiteral("A letter"));
    EXPECT_EQ(documents.GetRecord().GetString(FID_FILEMGT_USER_TEXT), QStringLiteral("mine"));
}

TEST_F(InterAppTest, TheSystemTopicAcknowledgesAtOnceAsItsCallersExpect)
{
    // The client is told 0 although the command is unknown; the message box is the only sign of
    // it.
    EXPECT_EQ(Execute(QStringLiteral("[Bogus]"), QStringLiteral("System")).exitCode, 0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("DDE Execute command \"[Bogus]\" is not supported."));
    // A command too long to take whole is refused, not cut and stored.
    const QString longName(600, u'x');
    EXPECT_EQ(Execute(QStringLiteral("[AddContact(Ann\t") + longName + QStringLiteral(")]"), QStringLiteral("System")).exitCode, 1);
    EXPECT_TRUE(Contacts().empty());
}

TEST_F(InterAppTest, AddContactStoresItsPartsInTheLastUsedPhoneBook)
{
    // The first part is the first name and the second the last name; the lower-case command name
    // must do as well. In the next command the first part is empty, which still counts as a part,
    // so Baker becomes the last name.
    ASSERT_EQ(Execute(QStringLiteral("[addcontact(Ann\tAdams)]")).exitCode, 0);
    ASSERT_EQ(Execute(QStringLiteral("[AddContact(\tBaker)]")).exitCode, 0);
    QString parts;
    // Seventeen numbered parts, each with its tab, put the notes in the eighteenth place. Of the
    // numbered ones p1, p2 and p4 are looked at, as first name, last name and company.
    for (int n = 1; n <= 17; ++n)
        parts += QStringLiteral("p%1\t").arg(n);
    ASSERT_EQ(Execute(QStringLiteral("[AddContact(") + parts + QStringLiteral("the notes)]")).exitCode, 0);
    const std::vector<QStringList> rows = Contacts();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<QStringList> expected = {
        {QStringLiteral("Ann"), QStringLiteral("Adams"), QString(), QString()},
        {QString(), QStringLiteral("Baker"), QString(), QString()},
        {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p4"), QStringLiteral("the notes")},
    };
    // Looked up by content, since the order of the rows in the table is not what this test is
    // about.
    for (const QStringList& row : expected)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.join(u'|').toStdString();
}

TEST_F(InterAppTest, ADocumentsRequestInAnyCaseIsAnsweredAsText)
{
    // The notes hold a line end and a tab, both of which would break up the answer, where tabs
    // divide the fields and line ends the records.
    AddDocument({{FID_FILEMGT_DESCRIPTION, QStringLiteral("Offer")}, {FID_FILEMGT_FILE_NAME, QStringLiteral("/d/offer.rtf")}},
                QStringLiteral("line one\r\nline\ttwo"));
    AddDocument({{FID_FILEMGT_DESCRIPTION, QStringLiteral("Tab\there")}, {FID_FILEMGT_FILE_NAME, QStringLiteral("/d/b.rtf")},
                 {FID_FILEMGT_USER_TEXT, QStringLiteral("a: b & c")}});
    const Outcome outcome = Request(QStringLiteral("tyapi documents"));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    ASSERT_EQ(picker.setups.size(), 1u);
    EXPECT_EQ(picker.setups[0].mode, PickerMode::Request);
    // One line for the header and one for each record: two documents make three lines.
    const QStringList lines = QString::fromUtf8(outcome.out).chopped(1).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    // The count, an empty field, the four captions each after a tab.
    EXPECT_EQ(lines[0], QStringLiteral("    2\t\tDate Created\tTheme\tKeywords\tAuthor"));
    QStringList records = lines.mid(1);
    // Sorted so that the checks do not depend on the order in which the table hands out its rows.
    // The two blanks between "one" and "line" stand for the two characters of the line end, the
    // one before "two" for the tab.
    records.sort();
    // Values keep their colons; control characters inside them become blanks; blank dates stay blank.
    EXPECT_TRUE(records[0].endsWith(QStringLiteral("\tOffer\t/d/offer.rtf\t\t\t\t\tline one  line two"))) << records[0].toStdString();
    EXPECT_TRUE(records[1].endsWith(QStringLiteral("\tTab here\t/d/b.rtf\t\ta: b & c\t\t\t"))) << records[1].toStdString();
}

TEST_F(InterAppTest, TheHeaderCountsTheRecordsSentAndAnUnknownItemIsRefused)
{
    for (int n = 0; n < 3; ++n)
        AddDocument({{FID_FILEMGT_DESCRIPTION, QStringLiteral("doc %1").arg(n)},
                     {FID_FILEMGT_FILE_NAME, QStringLiteral("/d/%1.rtf").arg(n)}});
    // Two of the three rows are chosen, and the header must give that number, right-aligned in
    // five places, not the number of rows in the table.
    picker.choose = [](std::vector<std::int32_t> uids) { return std::vector<std::int32_t>(uids.begin(), uids.begin() + 2); };
    const Outcome two = Request(QStringLiteral("TYAPI Documents"));
    EXPECT_TRUE(two.out.startsWith("    2\t")) << two.out.toStdString();
    EXPECT_EQ(Request(QStringLiteral("TYAPI Nothing")).exitCode, 1);
    EXPECT_EQ(Request(QStringLiteral("TYAPI To-Do's")).exitCode, 1);   // no to-do list in a new home
}

TEST_F(InterAppTest, ATextThatWouldPassTheLimitStopsAtTheLastWholeRecordAndCountsIt)
{
    // Eighty records with 500 characters of notes each need over 40000 bytes, well past the limit
    // of 32767, so the answer has to stop early.
    const QString notes(500, u'n');
    for (int n = 0; n < 80; ++n)
        AddDocument({{FID_FILEMGT_DESCRIPTION, QStringLiteral("doc %1").arg(n)},
                     {FID_FILEMGT_FILE_NAME, QStringLiteral("/d/%1.rtf").arg(n)}}, notes);
    const Outcome outcome = Request(QStringLiteral("TYAPI Documents"), true);
    ASSERT_EQ(outcome.exitCode, 0);
    // The limit takes in the closing NUL. The request still succeeds; only the message box says
    // that records were left out.
    EXPECT_LE(outcome.out.size(), 32767);
    EXPECT_TRUE(outcome.out.endsWith('\0'));
    // The header has no line end of its own after the last record, so the line ends number the
    // records sent. The count in the header must be this number and not the 80 chosen.
    const int sent = int(outcome.out.count("\r\n"));
    EXPECT_LT(sent, 80);
    EXPECT_EQ(outcome.out.left(5), QString::asprintf("%5d", sent).toLatin1());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Too many records selected.  Only the first %1 were copied.").arg(sent));
}

// The contact record's fields at the offsets the protocol's description
// gives, each holding its own sentinel.
TEST_F(InterAppTest, ABinaryContactHoldsEveryFieldAtItsOffset)
{
    struct Slot {
        std::uint16_t field;
        int offset;
        int size;
    };
    // The offsets count from the start of the record, whose first four bytes are the uid. The
    // sizes are those of the fields: the last name takes 4 to 39 and the first name begins at 40.
    const Slot texts[] = {
        {FID_CONTACT_LAST_NAME, 4, 36},       {FID_CONTACT_FIRST_NAME, 40, 36},     {FID_CONTACT_COMPANY, 76, 36},
        {FID_CONTACT_POSITION, 112, 26},      {FID_CONTACT_ASSISTANT, 138, 26},     {FID_CONTACT_CATEGORY, 164, 26},
        {FID_CONTACT_DEPARTMENT, 190, 26},    {FID_CONTACT_TITLE, 216, 26},         {FID_CONTACT_SPOUSE, 242, 26},
        {FID_CONTACT_WORK_STREET1, 268, 36},  {FID_CONTACT_WORK_STREET2, 304, 36},  {FID_CONTACT_WORK_CITY, 340, 26},
        {FID_CONTACT_WORK_STATE, 366, 26},    {FID_CONTACT_WORK_ZIP, 392, 16},      {FID_CONTACT_WORK_COUNTRY, 408, 26},
        {FID_CONTACT_WORK_EXTENSION, 434, 8}, {FID_CONTACT_ADDRESS_TYPE, 442, 26},  {FID_CONTACT_PERSONAL_STREET1, 468, 36},
        {FID_CONTACT_PERSONAL_STREET2, 504, 36}, {FID_CONTACT_PERSONAL_CITY, 540, 26}, {FID_CONTACT_PERSONAL_STATE, 566, 26},
        {FID_CONTACT_PERSONAL_ZIP, 592, 16},  {FID_CONTACT_PERSONAL_COUNTRY, 608, 26}, {FID_CONTACT_PERSONAL_EXTENSION, 634, 8},
        {FID_CONTACT_PHONE3, 714, 36},        {FID_CONTACT_PHONE6, 822, 36},        {FID_CONTACT_MAIL_NAME, 934, 26},
        {FID_CONTACT_MAIL_ADDRESS, 960, 26},  {FID_CONTACT_USER_LIST1, 998, 26},    {FID_CONTACT_USER_LIST6, 1128, 26},
        {FID_CONTACT_USER_TEXT1, 1178, 26},   {FID_CONTACT_USER_TEXT2, 1204, 26},
    };
    Fields fields;
    // Each text names its own field number, so a field written at another's place shows up by its
    // content.
    for (const Slot& slot : texts)
        fields.push_back({slot.field, QStringLiteral("f%1").arg(slot.field)});
    // These are not in the list above because they are not sent as they are stored: the phone gets
    // its extension appended, and the checkbox and the number go out as binary values.
    fields.push_back({FID_CONTACT_WORK_PHONE, QStringLiteral("555 0100")});
    fields.push_back({FID_CONTACT_USER_CHECKBOX1, QStringLiteral("1")});
    fields.push_back({FID_CONTACT_USER_NUMBER, QStringLiteral("4711")});
    const std::int32_t uid = AddContact(fields, QStringLiteral("the notes"));
    const Outcome outcome = Request(QStringLiteral("TYAPI-S Contacts"), true);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const QByteArray& block = outcome.out;
    // One header of 753 bytes and one record of 1742.
    ASSERT_EQ(block.size(), 753 + 1742);
    EXPECT_EQ(Le16(block, 0), 1);
    // The header also names the table the records come from, here the phone book's path.
    EXPECT_EQ(FieldText(block, 624, 129), PhoneBookPath());
    const int at = 753;
    EXPECT_EQ(std::int32_t(Le32(block, at)), uid);
    for (const Slot& slot : texts)
        EXPECT_EQ(FieldText(block, at + slot.offset, slot.size), QStringLiteral("f%1").arg(slot.field)) << slot.offset;
    EXPECT_EQ(FieldText(block, at + 642, 36), QStringLiteral("555 0100 xf17"));   // the work phone with its extension
    EXPECT_EQ(Le16(block, at + 986), 1);
    EXPECT_EQ(Le32(block, at + 1166), 4711u);
    EXPECT_EQ(FieldText(block, at + 1230, 512), QStringLiteral("the notes"));
    // A blank user date is sent blank, not as today.
    EXPECT_EQ(block.mid(at + 1154, 12), QByteArray(12, '\0'));
}

TEST_F(InterAppTest, ABinaryRequestPastTheBlockLimitIsRefusedAndThePickerStaysOpen)
{
    // Nineteen contacts need 753 + 19 * 1742 = 33851 bytes, the number in the message. One fewer
    // makes 32109, which is sent below.
    for (int n = 0; n < 19; ++n)
        AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Name %1").arg(n)}});
    const Outcome refused = Request(QStringLiteral("TYAPI-S Contacts"), true);
    EXPECT_EQ(refused.exitCode, 1);
    // The refusal is given inside the picker, by accept answering false, so that the user can
    // choose fewer rows and try again.
    EXPECT_FALSE(picker.accepted);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("The memory size required (33851) for the 19 records selected exceeds the "
                                               "maximum size.  Select 18 records or less and try again."));
    picker.choose = [](std::vector<std::int32_t> uids) { return std::vector<std::int32_t>(uids.begin(), uids.begin() + 18); };
    // The second contacts item has a block of the same sizes, and the limit lets eighteen records
    // through.
    const Outcome sent = Request(QStringLiteral("TYAPI-S Contacts2"), true);
    EXPECT_EQ(sent.exitCode, 0);
    EXPECT_EQ(sent.out.size(), 32109);
    // Choosing nothing is a failure for the client and not an empty block.
    picker.choose = [](std::vector<std::int32_t>) { return std::vector<std::int32_t>(); };
    EXPECT_EQ(Request(QStringLiteral("TYAPI-S Documents"), true).exitCode, 1);
}

TEST_F(InterAppTest, ACallIsSentAtTheOffsetsOfItsRecord)
{
    PhoneLogVol calls;
    // The date goes in as text and is read back below as three 16-bit numbers: month 3, day 14,
    // year 2026.
    const std::int32_t uid = Insert(calls, {{FID_PHONELOG_LAST_NAME, QStringLiteral("Adams")},
                                            {FID_PHONELOG_DESCRIPTION, QStringLiteral("about the offer")},
                                            {FID_PHONELOG_USER2, QStringLiteral("u2")},
                                            {FID_PHONELOG_DATE, QStringLiteral("3/14/2026")}});
    const Outcome outcome = Request(QStringLiteral("TYAPI-S Phone Logs"), true);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // A header of 104 bytes and one record of 1047. The offsets below add the 104 to a place
    // inside the record.
    ASSERT_EQ(outcome.out.size(), 104 + 1047);
    const QByteArray& b = outcome.out;
    // The header carries the caption of a user field, so that the client can label what it gets.
    EXPECT_EQ(FieldText(b, 52, 26), QStringLiteral("User 1"));
    EXPECT_EQ(std::int32_t(Le32(b, 104)), uid);
    EXPECT_EQ(FieldText(b, 104 + 4, 36), QStringLiteral("Adams"));
    EXPECT_EQ(FieldText(b, 104 + 176, 251), QStringLiteral("about the offer"));
    EXPECT_EQ(FieldText(b, 104 + 509, 26), QStringLiteral("u2"));
    EXPECT_EQ(Le16(b, 104 + 164), 3);
    EXPECT_EQ(Le16(b, 104 + 166), 14);
    EXPECT_EQ(Le16(b, 104 + 168), 2026);
}

TEST_F(InterAppTest, AClientThatGoesAwayDuringItsPickerEndsIt)
{
    // The scripted picker now hands over nothing and only watches whether its client is still
    // there.
    picker.bWaitForClient = true;
    // The client gives up after a short wait and ends; its picker must not outlive it.
    const Outcome outcome = Tool({QStringLiteral("request"), QStringLiteral("TYAPI Contacts")}, QStringLiteral("System"),
                                 {QStringLiteral("--timeout"), QStringLiteral("300")});
    EXPECT_NE(outcome.exitCode, 0);
    // The end of the client and the picker's notice of it are two events, so the picker gets a
    // little more time before it is judged.
    SpinUntil([&] { return picker.sawClientGo; }, 5000);
    EXPECT_TRUE(picker.sawClientGo);
}

}  // namespace

namespace {

// Every kind's records answer the linked-record actions; a record that is
// gone is never reported as described or given its notes.
TEST_F(InterAppTest, LinkedRecordsOfEveryKindAreDescribedAndAMissingOneIsNoSuccess)
{
    // recordType also goes into the link as its view type, so it must be the program's number for
    // that kind of record.
    struct Kind {
        int recordType;
        std::unique_ptr<Volume> table;
        Fields fields;
        const char* description;
    };
    std::vector<Kind> kinds;
    kinds.push_back({0, std::make_unique<ContactVol>(PhoneBookPath()), {{FID_CONTACT_LAST_NAME, QStringLiteral("Adams")}}, "Adams"});
    kinds.push_back({5, std::make_unique<FileMgtVol>(), {{FID_FILEMGT_DESCRIPTION, QStringLiteral("Offer")},
                                                         {FID_FILEMGT_FILE_NAME, QStringLiteral("/d/offer.rtf")}}, "Offer"});
    kinds.push_back({7, std::make_unique<PhoneLogVol>(), {{FID_PHONELOG_DESCRIPTION, QStringLiteral("about it")}}, "about it"});
    kinds.push_back({2, std::make_unique<AlertsVol>(), {{AlertsVol::kMessage, QStringLiteral("call Ann")}}, "call Ann"});
    kinds.push_back({3, std::make_unique<AgendaVol>(GetAgendaTableName()),
                     {{FID_AGENDA_DESCRIPTION, QStringLiteral("meeting")}, {FID_AGENDA_START_DATE, QStringLiteral("3/14/2026")}},
                     "meeting"});
    for (Kind& kind : kinds) {
        // Insert leaves the table closed, so the action has to open it by the file name in the
        // link.
        const std::int32_t uid = Insert(*kind.table, kind.fields);
        // Only the table, the type and the uid are filled in. The description is the action's
        // work, so finding the text there proves that the record was read.
        LinkInfo link;
        link.tableFile = kind.table->GetName();
        link.viewType = std::int16_t(kind.recordType);
        link.uid = uid;
        EXPECT_TRUE(app.HandleLinkAction(std::uint32_t(uid), kind.recordType, link.tableFile, &link, kLinkFillInfo))
            << kind.recordType;
        EXPECT_TRUE(link.description.contains(QString::fromUtf8(kind.description)))
            << kind.recordType << " " << link.description.toStdString();
        boxes.boxes.clear();
        // No row has this uid. The link still holds the description from before, which must not
        // make either action look like a success.
        link.uid = uid + 1000;
        EXPECT_FALSE(app.HandleLinkAction(std::uint32_t(uid + 1000), kind.recordType, link.tableFile, &link, kLinkFillInfo));
        EXPECT_FALSE(app.HandleLinkAction(std::uint32_t(uid + 1000), kind.recordType, link.tableFile, &link, kLinkStoreNotes));
        EXPECT_EQ(boxes.LastText(), QStringLiteral("Record not found.")) << kind.recordType;
        app.HandleLinkAction(0, 0, QString(), nullptr, kLinkDropTables);
    }
}

}  // namespace

namespace {

TEST_F(InterAppTest, ThePickerDialogShowsTheKindsTableAndHandsOverTheRowsOfItsScope)
{
    std::vector<std::int32_t> inserted;
    for (int n = 0; n < 3; ++n)
        inserted.push_back(AddDocument({{FID_FILEMGT_DESCRIPTION, QStringLiteral("doc %1").arg(n)},
                                        {FID_FILEMGT_FILE_NAME, QStringLiteral("/d/%1.rtf").arg(n)}}));
    PickerSetup setup;
    setup.kind = FindRecordKind(RecordKind::Documents);
    setup.mode = PickerMode::Request;
    // With rows on, the dialog offers a scope: the selected, the tagged or all rows. Answering
    // true from the callback lets it close as accepted.
    setup.bRows = true;
    std::vector<std::int32_t> handed;
    RecordPickerDlg rows(nullptr, setup, [&](PickedRecords& picked) {
        // The uids are copied out, because picked is only lent for the length of the call.
        handed = picked.uids;
        return true;
    });
    rows.Create();
    EXPECT_EQ(rows.windowTitle(), QStringLiteral("Documents Request"));
    ASSERT_NE(FindControlAs<TableGrid>(&rows, RecordPickerDlg::kIdGrid), nullptr);
    EXPECT_TRUE(FindControlAs<QRadioButton>(&rows, RecordPickerDlg::kIdSelectedRows)->isChecked());
    // No tags yet: Tagged Rows cannot be chosen.
    EXPECT_FALSE(FindControlAs<QRadioButton>(&rows, RecordPickerDlg::kIdTaggedRows)->isEnabled());
    // Add and the fax prompt are made in this dialog too but hidden, so they can be looked up; a
    // control that is not made at all gives a null pointer, as the later checks show.
    EXPECT_TRUE(FindControlAs<QAbstractButton>(&rows, RecordPickerDlg::kIdAdd)->isHidden());
    EXPECT_TRUE(FindControlAs<QCheckBox>(&rows, RecordPickerDlg::kIdPromptFax)->isHidden());
    // All rows is chosen by hand, as the dialog starts with the selected ones.
    FindControlAs<QRadioButton>(&rows, RecordPickerDlg::kIdAllRows)->setChecked(true);
    FindControlAs<QAbstractButton>(&rows, IDOK)->click();
    EXPECT_EQ(rows.result(), QDialog::Accepted);
    // Only the inserted rows are looked for, since the table may hand over others besides them.
    for (const std::int32_t uid : inserted)
        EXPECT_NE(std::find(handed.begin(), handed.end(), uid), handed.end()) << uid;

    // Select mode: the active row's record, described as links name it.
    setup.mode = PickerMode::Select;
    // One record and no scope, so the radio buttons are not made.
    setup.bRows = false;
    LinkInfo chosen;
    RecordPickerDlg one(nullptr, setup, [&](PickedRecords& picked) {
        chosen = picked.chosen;
        return true;
    });
    one.Create();
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Select Document"));
    EXPECT_EQ(FindControl(&one, RecordPickerDlg::kIdAllRows), nullptr);
    TableGrid* grid = FindControlAs<TableGrid>(&one, RecordPickerDlg::kIdGrid);
    // The column comes first and the row second. The last row is taken as one that the test
    // inserted itself, which the check on the uid confirms.
    ASSERT_TRUE(grid->SetActiveCell(0, grid->NumRows() - 1));
    FindControlAs<QAbstractButton>(&one, IDOK)->click();
    // 5 is the record type of documents, as in the table of kinds in the test before.
    EXPECT_EQ(chosen.viewType, 5);
    EXPECT_NE(std::find(inserted.begin(), inserted.end(), chosen.uid), inserted.end());

    // Add/edit mode: Close ends it; Add, Edit and Find are there.
    setup.mode = PickerMode::AddEdit;
    RecordPickerDlg edit(nullptr, setup, [](PickedRecords&) { return true; });
    edit.Create();
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("Add/Edit Document"));
    for (const unsigned id : {unsigned(RecordPickerDlg::kIdClose), unsigned(RecordPickerDlg::kIdAdd),
                              unsigned(RecordPickerDlg::kIdEdit), unsigned(RecordPickerDlg::kIdFind)})
        EXPECT_NE(FindControl(&edit, id), nullptr) << id;
    // Close takes the place of OK in this mode, so there must be no control with that id.
    EXPECT_EQ(FindControl(&edit, IDOK), nullptr);
}

// Every request item with a kind in this program renders one record in its
// own shape: a text under the count line, or a block of the kind's sizes.
TEST_F(InterAppTest, EveryRequestItemRendersItsKind)
{
    // Holds for each kind its open table and the uid of its one record. The tables stay open
    // through all the renderings, which read from them by pointer.
    std::map<RecordKind, std::pair<std::unique_ptr<Volume>, std::int32_t>> tables;
    const auto add = [&](RecordKind kind, std::unique_ptr<Volume> table, const Fields& fields) {
        const std::int32_t uid = Insert(*table, fields);
        // Insert has closed the table, so it is opened again before it moves into the map. A
        // failed assertion here leaves only the lambda, which is why the map entry is made after
        // it.
        ASSERT_TRUE(table->Open());
        tables[kind] = {std::move(table), uid};
    };
    add(RecordKind::Contacts, std::make_unique<ContactVol>(PhoneBookPath()),
        {{FID_CONTACT_LAST_NAME, QStringLiteral("Adams")}, {FID_CONTACT_PHONE3, QStringLiteral("555 0199")},
         {FID_CONTACT_LABEL1, QStringLiteral("Fax:")}, {FID_CONTACT_USE_CUSTOM_LABELS, QStringLiteral("1")}});
    add(RecordKind::Documents, std::make_unique<FileMgtVol>(), {{FID_FILEMGT_FILE_NAME, QStringLiteral("/d/a.rtf")}});
    add(RecordKind::PhoneLogs, std::make_unique<PhoneLogVol>(), {{FID_PHONELOG_LAST_NAME, QStringLiteral("Adams")}});
    add(RecordKind::Alerts, std::make_unique<AlertsVol>(), {{AlertsVol::kMessage, QStringLiteral("call Ann")},
                                                            {AlertsVol::kRecurring, QStringLiteral("5")}});
    add(RecordKind::Events, std::make_unique<AgendaVol>(GetAgendaTableName()),
        {{FID_AGENDA_DESCRIPTION, QStringLiteral("meeting")}});
    add(RecordKind::Todos, std::make_unique<TodosVol>(GetTodosTableName()),
        {{FID_TODOS_DESCRIPTION, QStringLiteral("send the offer")}, {FID_TODOS_PRIORITY, QStringLiteral("0")}});
    int rendered = 0;
    for (const RequestItemRow& item : RequestItemRows()) {
        const RecordKindRow* kind = FindRecordKind(item.kind);
        ASSERT_NE(kind, nullptr) << item.name;
        // Fax recipients have no table of their own; they are rendered from the contacts'. Any
        // other kind needs an entry made by add above, or the lookup below throws.
        const RecordKind tableKind = item.kind == RecordKind::FaxRecipients ? RecordKind::Contacts : item.kind;
        auto& [table, uid] = tables.at(tableKind);
        PickedRecords picked;
        picked.table = table.get();
        picked.uids = {uid};
        const std::optional<RequestAnswer> answer = RenderRequest(item, picked);
        ASSERT_TRUE(answer) << item.name;
        ++rendered;
        if (item.bBinary) {
            // The sizes are those in the kind's own row, so this holds for each kind without a
            // list of numbers here.
            ASSERT_EQ(answer->bytes.size(), kind->binary.headerSize + kind->binary.recordSize) << item.name;
            // The block begins with the number of its records.
            EXPECT_EQ(Le16(answer->bytes, 0), 1) << item.name;
        } else {
            // The text begins with the same count, five places wide and followed by a tab, and has
            // one line end for its one record.
            EXPECT_TRUE(answer->bytes.startsWith("    1\t")) << item.name;
            EXPECT_EQ(answer->bytes.count("\r\n"), 1) << item.name;
            EXPECT_TRUE(answer->bytes.endsWith('\0')) << item.name;
        }
    }
    // Keeps the loop from passing on a shortened or empty table; whoever adds a request item has
    // to raise this number.
    EXPECT_EQ(rendered, 17);
    // The reminder's Recurring code 5 is sent as the flag 1; the contact's fax number from its Fax phone.
    PickedRecords reminder{tables.at(RecordKind::Alerts).first.get(), {tables.at(RecordKind::Alerts).second}, {}, false};
    const std::optional<RequestAnswer> alerts = RenderRequest(*FindRequestItem(QStringLiteral("TYAPI-S Alerts")), reminder);
    ASSERT_TRUE(alerts);
    // 52 bytes of header come before the record, and the flag is at 436 in it.
    EXPECT_EQ(Le16(alerts->bytes, 52 + 436), 1);
    // A to-do of priority 0 is sent as priority 1.
    PickedRecords todo{tables.at(RecordKind::Todos).first.get(), {tables.at(RecordKind::Todos).second}, {}, false};
    const std::optional<RequestAnswer> todos = RenderRequest(*FindRequestItem(QStringLiteral("TYAPI-S To-Do's")), todo);
    ASSERT_TRUE(todos);
    // The header of the to-dos takes 441 bytes. The stored priority "0" has to arrive as 1 and not
    // as it was typed.
    EXPECT_EQ(Le16(todos->bytes, 441 + 267), 1);
    EXPECT_EQ(FieldText(todos->bytes, 441 + 16, 251), QStringLiteral("send the offer"));
    PickedRecords contact{tables.at(RecordKind::Contacts).first.get(), {tables.at(RecordKind::Contacts).second}, {}, false};
    const std::optional<RequestAnswer> fax =
        RenderRequest(*FindRequestItem(QStringLiteral("TYAPI-S Fax Recipients")), contact);
    ASSERT_TRUE(fax);
    // The number was stored as the contact's PHONE3. In the fax record it lies at 100, after a
    // header of 10 bytes.
    EXPECT_EQ(FieldText(fax->bytes, 10 + 100, 47), QStringLiteral("555 0199"));
    // The tables were opened by add and are closed here, after the last rendering that reads from
    // them.
    for (auto& [kind, entry] : tables)
        EXPECT_EQ(entry.first->Close(), kDbOk);
}

}  // namespace

namespace {

// The commands that open a picker run it in the mode and on the kind they
// name; a linked document gets its link to the contact chosen.
TEST_F(InterAppTest, ThePickerCommandsRunTheirKindsPicker)
{
    // Links are switched on for this test, whose last step looks for one.
    SetCreateLinks(1);
    const std::int32_t adams = AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Adams")}});
    QTemporaryFile letter(home.Path() + QStringLiteral("/letterXXXXXX.rtf"));
    ASSERT_TRUE(letter.open());
    // The letter is logged first, because a link is refused for a document that is not.
    ASSERT_EQ(Execute(QStringLiteral("[AddDocument(") + letter.fileName() + QStringLiteral("\tA letter)]")).exitCode, 0);
    struct Case {
        QString command;
        int exitCode;
        RecordKind kind;
        PickerMode mode;
        QString box;
    };
    const Case cases[] = {
        {QStringLiteral("[AddEditContact]"), 0, RecordKind::Contacts, PickerMode::AddEdit, {}},
        {QStringLiteral("[AddEditAlert]"), 0, RecordKind::Alerts, PickerMode::AddEdit, {}},
        {QStringLiteral("[AddEditPhoneLog]"), 0, RecordKind::PhoneLogs, PickerMode::AddEdit, {}},
        // No calendar folder exists in a new home.
        {QStringLiteral("[AddEditEvent]"), 1, RecordKind::Events, PickerMode::AddEdit, QStringLiteral("No Calendar defined.")},
        // Without an outside fax program the merge is refused inside the picker, which stays open.
        {QStringLiteral("[FaxMergeDocument(0,") + letter.fileName() + QStringLiteral(")]"), 0, RecordKind::Contacts,
         PickerMode::Request, QStringLiteral("A FAX software must be installed first using the Preferences dialog box.")},
        {QStringLiteral("[AddLinkToDoc(") + letter.fileName() + QStringLiteral(")]"), 0, RecordKind::Contacts,
         PickerMode::Select, {}},
    };
    for (const Case& c : cases) {
        // Boxes and setups start empty for each command, so the one setup checked below is this
        // command's own.
        boxes.boxes.clear();
        picker.setups.clear();
        const Outcome outcome = Execute(c.command);
        // The code tells whether the picker could run, not whether its choice was accepted: the
        // fax merge answers 0 though accept refused, while the calendar without a table answers 1.
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.command.toStdString();
        ASSERT_EQ(picker.setups.size(), 1u) << c.command.toStdString();
        EXPECT_EQ(picker.setups[0].kind->kind, c.kind) << c.command.toStdString();
        EXPECT_EQ(picker.setups[0].mode, c.mode) << c.command.toStdString();
        EXPECT_EQ(boxes.LastText(), c.box) << c.command.toStdString();
    }
    // The contact chosen is linked to the document.
    FileMgtVol documents;
    ASSERT_TRUE(documents.Open());
    // Stays blank unless the letter's row is found, and a blank link would have no link to Adams
    // to show.
    LinkInfo doc;
    for (const std::int32_t uid : AllUids(documents))
        if (documents.FindUid(uid) == 0 && documents.GetRecord().Read() == kDbOk
            && documents.GetRecord().GetString(FID_FILEMGT_FILE_NAME) == letter.fileName())
            doc = BuildDocumentLinkInfo(documents.GetRecord());
    ASSERT_EQ(documents.Close(), kDbOk);
    bool bLinked = false;
    // A link row names the record at its other end; for the letter that has to be the contact
    // which the picker handed over.
    for (const LinkRow& row : LinksOfRecord(doc))
        bLinked = bLinked || row.other.uid == adams;
    EXPECT_TRUE(bLinked);
}

}  // namespace

namespace {

// Starts no call: records who was dialled on which number.
class RecordingDialler final : public ContactDialHook {
public:
    bool CanDial() const override { return bCanDial; }
    bool IsCallOpen() const override { return false; }
    // Notes the last name and the number as one text, "Brown: 555-0102", and answers as a call
    // that was started.
    int StartCall(QWidget*, const ContactRec& contact, const QString& number, int) override
    {
        calls << contact.GetString(FID_CONTACT_LAST_NAME) + QStringLiteral(": ") + number;
        return 1;
    }
    // bWriteContact is an output and has to be set: false says that the contact was not changed
    // and needs no writing.
    bool SyncSpeedDial(ContactRec&, const std::array<bool, 6>&, bool, bool& bWriteContact) override
    {
        bWriteContact = false;
        return true;
    }
    void ContactDeleted(const ContactRec&) override {}

    bool bCanDial = true;
    QStringList calls;
};

// The contact picker's Dial dials the active row's contact as the Phone
// Book's Dial Contact does, and only where a dialler is; a contact chosen
// leaves its address block on the clipboard, rows chosen for a request do not.
TEST_F(InterAppTest, TheContactPickerDialsTheActiveContactAndCopiesTheChosenOne)
{
    const std::int32_t adams = AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Adams")}, {FID_CONTACT_FIRST_NAME, QStringLiteral("Ann")},
                {FID_CONTACT_COMPANY, QStringLiteral("Acme")}, {FID_CONTACT_WORK_PHONE, QStringLiteral("555-0101")}});
    const std::int32_t brown = AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Brown")}, {FID_CONTACT_WORK_PHONE, QStringLiteral("555-0102")}});
    RecordingDialler dialler;
    SeamScope<ContactDialHook> diallerScope{dialler};
    // The contacts' grid has another id than that of the other kinds, as it sits beside the
    // folders. The row is found by its uid and then made the active one, which is what Dial and
    // the copying go by.
    const auto activeRow = [](RecordPickerDlg& dlg, std::int32_t uid) {
        TableGrid* grid = FindControlAs<TableGrid>(&dlg, RecordPickerDlg::kIdFolderGrid);
        return grid && grid->GoToUid(uid) && grid->SetActiveCell(0, grid->GetCurrentRow());
    };

    struct Case {
        PickerMode mode;
        bool bRows;
        bool bCanDial;
        bool bDialShown;
        bool bCopied;
    };
    // The columns after the mode are rows, dialler ready, Dial shown and address copied. Only the
    // request, which picks rows for another program, leaves the clipboard alone.
    const Case cases[] = {
        {PickerMode::AddEdit, false, true, true, true},
        {PickerMode::AddEdit, false, false, true, true},   // shown, greyed
        {PickerMode::Select, false, true, false, true},
        {PickerMode::Request, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The number of the case, for the messages of failed checks.
        const int at = static_cast<int>(&c - cases);
        dialler.bCanDial = c.bCanDial;
        dialler.calls.clear();
        // A known text beforehand tells a clipboard left alone from one that was written.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        PickerSetup setup;
        setup.kind = FindRecordKind(RecordKind::Contacts);
        setup.mode = c.mode;
        setup.bRows = c.bRows;
        RecordPickerDlg dlg(nullptr, setup, [](PickedRecords&) { return true; });
        dlg.Create();
        QAbstractButton* dial = FindControlAs<QAbstractButton>(&dlg, RecordPickerDlg::kIdDial);
        // A button that was not made and one that is hidden both count as not shown.
        EXPECT_EQ(dial && !dial->isHidden(), c.bDialShown) << at;
        ASSERT_TRUE(activeRow(dlg, brown)) << at;
        if (c.bDialShown) {
            EXPECT_EQ(dial->isEnabled(), c.bCanDial) << at;
            // Called directly and not through the button, so with no dialler ready the method
            // itself must refrain from dialling.
            dlg.DialActiveContact();
            EXPECT_EQ(dialler.calls, c.bCanDial ? QStringList{QStringLiteral("Brown: 555-0102")} : QStringList{}) << at;
        }
        // The active row moves from Brown to Adams before the dialog closes, so the copied block
        // proves that the row active at the end counts.
        ASSERT_TRUE(activeRow(dlg, adams)) << at;
        // Add/edit ends with Close and the other modes with OK. Both ids are made unsigned because
        // the two branches must have one type.
        FindControlAs<QAbstractButton>(&dlg, c.mode == PickerMode::AddEdit ? unsigned(RecordPickerDlg::kIdClose) : unsigned(IDOK))->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << at;
        const QString text = QGuiApplication::clipboard()->text();
        if (c.bCopied)
            EXPECT_TRUE(text.startsWith(QStringLiteral("Adams, Ann\r\nAcme\r\n"))) << at << text.toStdString();
        else
            EXPECT_EQ(text, QStringLiteral("before")) << at;
    }
    // Another kind's add/edit picker has no Dial.
    PickerSetup documents;
    documents.kind = FindRecordKind(RecordKind::Documents);
    RecordPickerDlg dlg(nullptr, documents, [](PickedRecords&) { return true; });
    dlg.Create();
    // The button is made for this kind too and only hidden, so there is one to ask.
    EXPECT_TRUE(FindControl(&dlg, RecordPickerDlg::kIdDial)->isHidden());
}

// The merge dialogs' Select runs the document picker titled "Select
// Document" and hands over the chosen document's file name.
TEST_F(InterAppTest, TheMergeDialogsSelectChoosesInTheDocumentPicker)
{
    // The blank, the semicolon and the quotes in the name must come back unchanged.
    AddDocument({{FID_FILEMGT_DESCRIPTION, QStringLiteral("Offer")}, {FID_FILEMGT_FILE_NAME, QStringLiteral("/d/offer; \"v2\".rtf")}});
    MergeDocumentPicker& documents = Seam<MergeDocumentPicker>::Get();
    ASSERT_TRUE(documents.IsAvailable());
    EXPECT_EQ(documents.PickDocument(nullptr), std::optional<QString>(QStringLiteral("/d/offer; \"v2\".rtf")));
    ASSERT_EQ(picker.setups.size(), 1u);
    EXPECT_EQ(picker.setups[0].kind->kind, RecordKind::Documents);
    EXPECT_EQ(picker.setups[0].mode, PickerMode::Select);
    EXPECT_EQ(picker.setups[0].captionId, 4657u);
    // A merge takes one document, so no scope of rows is offered.
    EXPECT_FALSE(picker.setups[0].bRows);
}

TEST_F(InterAppTest, TheContactPickerShowsItsNineteenColumns)
{
    AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Adams")}});
    PickerSetup setup;
    setup.kind = FindRecordKind(RecordKind::Contacts);
    setup.mode = PickerMode::Request;
    setup.bRows = true;
    RecordPickerDlg dlg(nullptr, setup, [](PickedRecords&) { return true; });
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select Contact(s)"));
    TableGrid* grid = FindControlAs<TableGrid>(&dlg, RecordPickerDlg::kIdFolderGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->NumCols(), 19);
    EXPECT_NE(FindControl(&dlg, RecordPickerDlg::kIdFolders), nullptr);
    // Add stays visible for contacts even in a request; the documents' request hides it.
    EXPECT_FALSE(FindControl(&dlg, RecordPickerDlg::kIdAdd)->isHidden());
}

}  // namespace

namespace {

// The merge, fax and copy commands hand the contacts chosen in their picker,
// and only those, to the outside programs: a recording program stands for
// the word processor and the fax manager, and writes each argument vector.
class ContactCommandsTest : public InterAppTest {
protected:
    void SetUp() override
    {
        // The program must be running before contacts are added, since the phone book is looked up
        // in the folders of its home.
        InterAppTest::SetUp();
        SetCreateLinks(1);
        // The numbers differ in their last digits, 0101, 0102 and 0103, by which the tests tell
        // who was sent a fax.
        adams = AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Adams")}, {FID_CONTACT_FIRST_NAME, QStringLiteral("Ann")},
                            {FID_CONTACT_COMPANY, QStringLiteral("Acme, Inc.")}, {FID_CONTACT_PHONE3, QStringLiteral("555-0101")}});
        brown = AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Brown")}, {FID_CONTACT_PHONE3, QStringLiteral("555-0102")}});
        clark = AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Clark")}, {FID_CONTACT_PHONE3, QStringLiteral("555-0103")}});
        // Adams and Clark are chosen, Brown is not.
        picker.choose = [this](std::vector<std::int32_t> uids) {
            // Brown is taken out by uid and the rest keeps its order, so Adams comes before Clark.
            std::erase(uids, brown);
            return uids;
        };
        record = home.Path() + QStringLiteral("/record.bin");
        recorder = home.Path() + QStringLiteral("/recorder.sh");
        QFile script(recorder);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each argument is followed by a NUL and each run by the byte 036, so blanks, quotes and
        // line ends inside an argument survive. The script appends, so several runs collect in one
        // file and a test that starts afresh removes it. Both places of the record's path are
        // filled by the one arg call.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" >> '%1'\nprintf '\\036' >> '%1'\n").arg(record).toUtf8());
        // Closed before it gets its rights and is run, so that the whole text is in the file by
        // then.
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        letter = home.Path() + QStringLiteral("/LETTER.RTF");
        QTextDocument doc;
        QTextCursor cursor(&doc);
        cursor.insertText(QStringLiteral("Dear "));
        QTextCharFormat field;
        // The merge goes by this property of the characters; the text in braces is only what the
        // letter shows before it is merged.
        field.setProperty(RichText::kMergeFieldName, QStringLiteral("Full Name"));
        cursor.insertText(QStringLiteral("{Full Name}"), field);
        // Given a plain format of its own. Otherwise the comma would take over the format before
        // it and become part of the merge field.
        cursor.insertText(QStringLiteral(","), QTextCharFormat());
        ASSERT_EQ(RichText::SaveRtfFile(letter, doc), RichText::FileStatus::Ok);
    }
    // The recording program's runs, each its argument vector.
    QList<QStringList> Runs() const
    {
        QFile file(record);
        // No file means that nothing has run yet, which is an empty list and no error; a test can
        // therefore poll this until the first run appears.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> runs;
        for (const QByteArray& run : file.readAll().split('\036')) {
            QStringList args;
            // Every argument ends in a NUL, so "a", "b" splits into "a", "b" and an empty piece,
            // which is dropped. The piece after the last 036 is empty and yields a single
            // argument, too few to count as a run.
            for (const QByteArray& arg : run.split('\0'))
                args << QString::fromUtf8(arg);
            if (args.size() > 1)
                runs << args.mid(0, args.size() - 1);   // nothing after the last NUL
        }
        return runs;
    }
    // The descriptions of the contact's history and links.
    QStringList History(std::int32_t uid)
    {
        ContactVol table(PhoneBookPath());
        EXPECT_TRUE(table.Open());
        LinkInfo link;
        // A contact that is not found leaves the link blank, and its history is then looked up for
        // a record that does not exist.
        if (table.FindUid(uid) == 0 && table.GetRecord().Read() == kDbOk)
            link = BuildContactLinkInfo(table.GetRecord());
        EXPECT_EQ(table.Close(), kDbOk);
        QStringList texts;
        for (const LinkRow& row : LinksOfRecord(link))
            texts << row.other.description;
        return texts;
    }
    void UseRecordingFaxManager()
    {
        // The template gives the recorder two arguments, first the number and then the file. In
        // these tests 3 selects this custom row, 0 is HylaFAX and 4 is none.
        SetCustomFaxManager({QStringLiteral("Recorder"), recorder, QStringLiteral("%number %file")});
        SetFaxManager(3);
    }

    std::int32_t adams = 0;
    std::int32_t brown = 0;
    std::int32_t clark = 0;
    QString recorder;
    QString record;
    QString letter;
};

TEST_F(ContactCommandsTest, APrintMergeHandsTheChosenContactsLettersToTheWordProcessor)
{
    // The program's path is in quotes so that it stays one word whatever it holds. The 3 in the
    // command below selects this custom word processor.
    SetCustomWPCommand(QStringLiteral("\"%1\" %file").arg(recorder));
    const Outcome outcome = Execute(QStringLiteral("[PrintMergeDocument(3,") + letter + QStringLiteral(")]"));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_TRUE(picker.accepted) << boxes.LastText().toStdString();
    // The word processor is started, not waited for.
    ASSERT_TRUE(SpinUntil([&] { return !Runs().isEmpty(); }, 10000));
    const QList<QStringList> runs = Runs();
    ASSERT_EQ(runs.size(), 1);
    // One argument and one run: the letters of all chosen contacts are in a single file.
    ASSERT_EQ(runs[0].size(), 1);
    QTextDocument merged;
    // The merged file is read back, as its text is the only proof of who was written to. The full
    // name of Adams comes out as "Adams, Ann".
    ASSERT_EQ(RichText::LoadRtfFile(runs[0][0], merged), RichText::FileStatus::Ok);
    const QString text = merged.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Dear Adams, Ann,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Dear Clark"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Brown"))) << text.toStdString();
    // The history names the merged file that was handed over, not the letter it was made from.
    const QString entry = QStringLiteral("Mailed document \"%1\"").arg(runs[0][0]);
    EXPECT_TRUE(History(adams).contains(entry));
    EXPECT_TRUE(History(clark).contains(entry));
    EXPECT_TRUE(History(brown).isEmpty());
}

TEST_F(ContactCommandsTest, FaxCommandsSendToEachChosenNumberOnceAFaxManagerIsSet)
{
    struct Case {
        QString command;
        bool bOneDocument;   // the document itself, or each contact's own letter
    };
    const Case cases[] = {
        {QStringLiteral("[FaxMergeDocument(0,") + letter + QStringLiteral(")]"), false},
        {QStringLiteral("[FaxDocument(") + letter + QStringLiteral(")]"), true},
    };
    for (const Case& c : cases) {
        // The recorder appends, so the runs of the command before have to go first.
        QFile::remove(record);
        // Without a fax manager the picker stays open and says why.
        SetFaxManager(4);
        // Set to true so that the false below can only come from accept having been called and
        // having refused.
        picker.accepted = true;
        EXPECT_EQ(Execute(c.command).exitCode, 0);
        EXPECT_FALSE(picker.accepted) << c.command.toStdString();
        EXPECT_EQ(boxes.LastText(), QStringLiteral("A FAX software must be installed first using the Preferences dialog box."));
        EXPECT_TRUE(Runs().isEmpty());

        UseRecordingFaxManager();
        EXPECT_EQ(Execute(c.command).exitCode, 0);
        EXPECT_TRUE(picker.accepted) << c.command.toStdString() << boxes.LastText().toStdString();
        // Read at once, without waiting as for the word processor: the runs have to be complete by
        // the time the command is answered.
        const QList<QStringList> runs = Runs();
        ASSERT_EQ(runs.size(), 2) << c.command.toStdString();
        QStringList numbers;
        for (const QStringList& run : runs) {
            ASSERT_EQ(run.size(), 2);
            // Only the last four digits are compared, which leaves open how the number is written
            // out for dialling.
            numbers << run[0].right(4);
            EXPECT_TRUE(run[1].endsWith(QStringLiteral(".pdf")) && QFile::exists(run[1])) << run[1].toStdString();
        }
        numbers.sort();
        EXPECT_EQ(numbers, (QStringList{QStringLiteral("0101"), QStringLiteral("0103")})) << c.command.toStdString();
        // A plain fax sends the same PDF to everyone. A merge makes one for each contact, so the
        // two paths must differ.
        EXPECT_EQ(runs[0][1] == runs[1][1], c.bOneDocument) << c.command.toStdString();
    }
    // The attempts without a fax manager must have left nothing in the history, or there would be
    // more than these two.
    EXPECT_EQ(History(adams).size(), 2);   // a fax of each command
    EXPECT_TRUE(History(brown).isEmpty());
}

// Answers the FAX Number dialog for a contact without a fax number.
class ScriptedFaxNumber final : public FaxNumberQuestion {
public:
    // Notes whom it was asked about; an answer without a value stands for Cancel.
    std::optional<Answer> Ask(QWidget*, const QString& nameAtCompany) override
    {
        asked << nameAtCompany;
        return answer;
    }
    // The form of the question for a fax whose recipient is not known beforehand, as from the word
    // processor. It gives the same scripted answer.
    std::optional<Answer> AskWithPicking(QWidget*) override { return answer; }
    std::optional<Answer> answer;
    QStringList asked;
};

// With "Prompt for Fax Number" checked, a chosen contact without a fax
// number is asked for one: the number given is used; Cancel asks whether
// the rest is cancelled, and Yes stops there (a request fails), No passes
// the contact over without the warning about contacts without a number.
TEST_F(ContactCommandsTest, WithThePromptCheckedAContactWithoutAFaxNumberIsAskedForOne)
{
    // Between Adams and Clark in the phone book's order.
    const std::int32_t baker = AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Baker")},
                                           {FID_CONTACT_COMPANY, QStringLiteral("Bakery")}});
    // The fax manager is set first, since without one the picker would refuse before any contact
    // is looked at.
    UseRecordingFaxManager();
    picker.bPromptFax = true;
    ScriptedFaxNumber question;
    SeamScope<FaxNumberQuestion> questionScope{question};
    struct Case {
        const char* given;       // the number typed; none: Cancel
        int cancelRest;          // the answer to "Cancel remaining of fax merge?"
        QStringList sent;        // the numbers' last four digits, in order
        const char* bakerLine;   // the request's fax field for Baker; none: the request fails
    };
    // Adams comes before Baker in the phone book and is faxed by the time the question comes.
    // Cancel and Yes therefore still leave 0101 sent and only Clark's 0103 is missing; after
    // Cancel and No only Baker is.
    const Case cases[] = {
        {"555-0199", 0, {QStringLiteral("0101"), QStringLiteral("0199"), QStringLiteral("0103")}, "555-0199"},
        {nullptr, IDYES, {QStringLiteral("0101")}, nullptr},
        {nullptr, IDNO, {QStringLiteral("0101"), QStringLiteral("0103")}, ""},
    };
    const QString merge = QStringLiteral("[FaxMergeDocument(0,") + letter + QStringLiteral(")]");
    // Counts the boxes that warn about contacts without a number. There must be none here, because
    // each such contact has already been asked about.
    const auto warnings = [&] {
        return std::count_if(boxes.boxes.begin(), boxes.boxes.end(),
                             [](const RecordingMessageBoxes::Box& box) { return box.text.startsWith(QStringLiteral("There were ")); });
    };
    for (const Case& c : cases) {
        const std::string label = c.given ? c.given : c.cancelRest == IDYES ? "cancel, yes" : "cancel, no";
        if (c.given)
            question.answer = FaxNumberQuestion::Answer{QString::fromUtf8(c.given), 0, {}, {}};
        else
            question.answer.reset();
        QFile::remove(record);
        question.asked.clear();
        boxes.boxes.clear();
        // An answer is laid ready only where the second question will come; a number typed in
        // leads to no box.
        boxes.answers = c.cancelRest ? QList<int>{c.cancelRest} : QList<int>{};
        // The command answers 0 even when the user stopped the rest, since the picker itself ran.
        EXPECT_EQ(Execute(merge).exitCode, 0) << label;
        EXPECT_EQ(question.asked, QStringList{QStringLiteral("Baker @ Bakery")}) << label;
        QStringList sent;
        for (const QStringList& run : Runs())
            sent << run.value(0).right(4);
        // Compared in order, so a number typed for Baker must be dialled between those of Adams
        // and Clark.
        EXPECT_EQ(sent, c.sent) << label;
        EXPECT_EQ(warnings(), 0) << label;

        // The fax recipients request asks the same way.
        question.asked.clear();
        boxes.boxes.clear();
        // Laid ready again, because the request asks its own questions.
        boxes.answers = c.cancelRest ? QList<int>{c.cancelRest} : QList<int>{};
        const Outcome request = Request(QStringLiteral("TYAPI Fax Recipients"));
        EXPECT_EQ(question.asked, QStringList{QStringLiteral("Baker @ Bakery")}) << label;
        EXPECT_EQ(warnings(), 0) << label;
        // After Cancel and Yes the request sends nothing at all, unlike the merge, which had
        // already faxed Adams. There are no lines to read, so the case ends here.
        if (!c.bakerLine) {
            EXPECT_NE(request.exitCode, 0) << label;
            continue;
        }
        ASSERT_EQ(request.exitCode, 0) << label << request.err.toStdString();
        const QStringList lines = QString::fromUtf8(request.out).chopped(1).split(QStringLiteral("\r\n"));
        // The header and three recipients. With No, Baker is still among them and only the number
        // is blank, whereas the merge leaves the contact out.
        ASSERT_EQ(lines.size(), 4) << label;
        EXPECT_EQ(lines[2].split(u'\t').value(2), QString::fromUtf8(c.bakerLine)) << label;
        EXPECT_EQ(lines[1].split(u'\t').value(2), QStringLiteral("555-0101")) << label;
        // The fixed records carry it at the fax number's offset.
        const Outcome binary = Request(QStringLiteral("TYAPI-S Fax Recipients"), true);
        ASSERT_EQ(binary.exitCode, 0) << label;
        // A header of 10 bytes and three records of 214 make 652.
        ASSERT_EQ(binary.out.size(), 10 + 3 * 214) << label;
        // The second record begins at 10 + 214, and 100 bytes further on is its fax number.
        EXPECT_EQ(FieldText(binary.out, 10 + 214 + 100, 47), QString::fromUtf8(c.bakerLine)) << label;
    }
    (void)baker;
}

// HylaFAX's sendfax as a peer: a program of that name first on PATH records
// its argument vector. A fax merge and the word processor's File > Fax hand
// it each placeholder inside one argument of its own; a data directory, a
// name and a company with blanks, quotes, semicolons and a command
// substitution stay single arguments, and no shell runs them.
class SendfaxPeerTest : public ContactCommandsTest {
protected:
    void SetUp() override
    {
        // Every fax's PDF lies in the data directory.
        const QString data = home.Path() + QStringLiteral("/data dir; it's \"ours\"");
        ASSERT_TRUE(QDir().mkpath(data));
        // Set before the program starts, because it asks for its directories from then on. The
        // check after the base's SetUp makes sure that installing the home has not changed it.
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        // Drops what was found out about the directories earlier, so that the next question goes
        // by the new setting.
        ForgetDirectories();
        ContactCommandsTest::SetUp();
        ASSERT_TRUE(GetDataDir().startsWith(data)) << GetDataDir().toStdString();
        const QString bin = home.Path() + QStringLiteral("/fakebin");
        ASSERT_TRUE(QDir().mkpath(bin));
        // A copy under the name sendfax. The path of the record is written inside the script, so
        // Runs reads the copy's runs as well.
        ASSERT_TRUE(QFile::copy(recorder, bin + QStringLiteral("/sendfax")));
        ASSERT_TRUE(QFile(bin + QStringLiteral("/sendfax")).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        // The environment belongs to the whole process, so the old value is kept for TearDown;
        // otherwise later tests would find this sendfax too.
        m_oldPath = qgetenv("PATH");
        // Its folder goes in front so that it is found before an installed sendfax, and the rest
        // stays for the other programs.
        qputenv("PATH", bin.toLocal8Bit() + ':' + m_oldPath);
        // A shell that ran one of the commands hidden in the names would make its file here, where
        // the test looks for it at the end.
        QDir::setCurrent(home.Path());
    }
    void TearDown() override
    {
        qputenv("PATH", m_oldPath);
        ContactCommandsTest::TearDown();
    }
    // The word processor's File > Fax on a new window of the running program.
    void FaxFromTheWordProcessor()
    {
        // The template is the word processor's, looked up by its number in the running program.
        DocTemplate* tmpl = app.GetDocTemplate(6);
        ASSERT_NE(tmpl, nullptr);
        MDIChild* child = tmpl->OpenNewDocument();
        ASSERT_NE(child, nullptr);
        CommandUI fax;
        fax.id = kFileFax;
        // The state of the command is asked first, as a menu does before it shows the entry, so
        // the test also sees that Fax is enabled once a fax manager is set.
        ASSERT_TRUE(RouteUpdateCommand(fax, child->GetActiveView()));
        EXPECT_TRUE(fax.enabled);
        EXPECT_TRUE(RouteCommand(CommandRecord{kFileFax, 0, nullptr}, child->GetActiveView()));
        child->close();
    }

    static constexpr unsigned kFileFax = 10329;
    QByteArray m_oldPath;
};

TEST_F(SendfaxPeerTest, FaxMergeAndFileFaxHandSendfaxOneArgumentPerPlaceholder)
{
    // Quotes, a semicolon, an ampersand and both forms of command substitution: each would be
    // split or run if the command line went through a shell.
    const QString last = QStringLiteral("O'Neil; \"Bob\" $(touch pwned)");
    const QString company = QStringLiteral("Dyes & Co; `touch pwned`");
    ContactVol table(PhoneBookPath());
    ASSERT_TRUE(table.Open());
    // The record below works on the row the table stands at, so the contact is found first, then
    // read, changed and written back.
    ASSERT_EQ(table.FindUid(adams), 0);
    ContactRec contact(table);
    ASSERT_EQ(contact.Read(), kDbOk);
    ASSERT_EQ(contact.SetString(FID_CONTACT_LAST_NAME, last), kDbOk);
    ASSERT_EQ(contact.SetString(FID_CONTACT_COMPANY, company), kDbOk);
    ASSERT_EQ(contact.Modify(), kDbOk);
    // The expected name and number come from the program's own functions, so this test is only
    // about how they are divided into arguments.
    const QString name = contact.GetName();
    const QString adamsNumber = BuildDialString(contact.GetPhone(2, true), std::uint16_t(contact.GetPhoneSetup(2)));
    ASSERT_EQ(table.Close(), kDbOk);
    picker.choose = [this](const std::vector<std::int32_t>&) { return std::vector<std::int32_t>{adams}; };
    ScriptedFaxNumber question;
    // The answer for the fax from the word processor: the number, its dialling setup, the
    // recipient's name and the company.
    question.answer = FaxNumberQuestion::Answer{QStringLiteral("555 0199"), 0, QStringLiteral("Zed \"Z\"; Ltd"),
                                               QStringLiteral("Z & Sons; $(touch pwned)")};
    SeamScope<FaxNumberQuestion> questionScope{question};
    const QString typedNumber = BuildDialString(QStringLiteral("555 0199"), 0);

    struct Case {
        const char* what;
        bool bCustom;   // HylaFAX's row, or a custom row naming the recipient
    };
    for (const Case c : {Case{"HylaFAX", false}, Case{"custom sendfax", true}}) {
        if (c.bCustom) {
            // The quotes in the template hold "%name@%number" together as one argument. They are
            // read before the values go in, so quotes inside a name neither end it nor disappear.
            SetCustomFaxManager({QStringLiteral("Named sendfax"), QStringLiteral("sendfax"),
                                 QStringLiteral("-n -d \"%name@%number\" -x %company %file")});
            SetFaxManager(3);
        } else {
            SetFaxManager(0);
        }
        ASSERT_TRUE(HasFaxManager()) << c.what;
        // The custom row names the recipient and the company, HylaFAX's row only the number; both
        // end with the PDF.
        const auto expected = [&](const QString& to, const QString& number, const QString& firm, const QString& pdf) {
            return c.bCustom ? QStringList{QStringLiteral("-n"), QStringLiteral("-d"), to + u'@' + number,
                                           QStringLiteral("-x"), firm, pdf}
                             : QStringList{QStringLiteral("-n"), QStringLiteral("-d"), number, pdf};
        };

        QFile::remove(record);
        EXPECT_EQ(Execute(QStringLiteral("[FaxMergeDocument(0,") + letter + QStringLiteral(")]")).exitCode, 0) << c.what;
        QList<QStringList> runs = Runs();
        ASSERT_EQ(runs.size(), 1) << c.what << boxes.LastText().toStdString();
        // The PDF's name cannot be known beforehand, so it is taken from the last argument and
        // checked by itself below: in the data directory, ending in .pdf, and there.
        const QString mergePdf = runs[0].value(runs[0].size() - 1);
        EXPECT_EQ(runs[0], expected(name, adamsNumber, company, mergePdf)) << c.what;
        EXPECT_TRUE(mergePdf.startsWith(GetDataDir()) && mergePdf.endsWith(QStringLiteral(".pdf"))) << mergePdf.toStdString();
        EXPECT_TRUE(QFile::exists(mergePdf)) << mergePdf.toStdString();

        QFile::remove(record);
        // The same fax manager now gets the recipient typed in the question and not the contact,
        // so name, number and company all differ from the merge's.
        FaxFromTheWordProcessor();
        runs = Runs();
        ASSERT_EQ(runs.size(), 1) << c.what << boxes.LastText().toStdString();
        const QString pdf = runs[0].value(runs[0].size() - 1);
        EXPECT_EQ(runs[0], expected(QStringLiteral("Zed \"Z\"; Ltd"), typedNumber, QStringLiteral("Z & Sons; $(touch pwned)"), pdf)) << c.what;
        EXPECT_TRUE(pdf.startsWith(GetDataDir()) && QFile::exists(pdf)) << pdf.toStdString();
    }
    // A command substitution that had been run would have left this file in the current directory,
    // which SetUp made the home.
    EXPECT_FALSE(QFile::exists(home.Path() + QStringLiteral("/pwned")));
    EXPECT_FALSE(QFile::exists(GetDataDir() + QStringLiteral("pwned")));
}

TEST_F(ContactCommandsTest, CopyContactInfoPutsTheChosenAddressBlocksOnTheClipboard)
{
    // Emptied first, so that the text found afterwards was put there by the command.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Execute(QStringLiteral("[CopyContactInfo(0,") + letter + QStringLiteral(")]")).exitCode, 0);
    EXPECT_TRUE(picker.accepted);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Acme, Inc.\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Clark"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Brown"))) << text.toStdString();
    // Copying starts no outside program, although the command carries a word processor's number
    // and a document like the merges.
    EXPECT_TRUE(Runs().isEmpty());
}

}  // namespace

namespace {

// The Activity dialog's Contact... chooses in the program's contact picker.
TEST_F(InterAppTest, TheActivityDialogsContactIsChosenInTheContactPicker)
{
    const std::int32_t adams = AddContact({{FID_CONTACT_LAST_NAME, QStringLiteral("Adams")}});
    // As with the merge dialogs, this is the program's own picker, which hands the choice on to
    // the scripted one.
    ActivityContactPicker& contacts = Seam<ActivityContactPicker>::Get();
    ASSERT_TRUE(contacts.IsAvailable());
    const std::optional<LinkInfo> chosen = contacts.PickContact(nullptr);
    ASSERT_EQ(picker.setups.size(), 1u);
    EXPECT_EQ(picker.setups[0].kind->kind, RecordKind::Contacts);
    EXPECT_EQ(picker.setups[0].mode, PickerMode::Select);
    // Checked before it is read, since a cancelled picker gives no link.
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->uid, adams);
}

}  // namespace
