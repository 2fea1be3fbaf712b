// Import of a whole table and the copy of one record.
#include "DbFixture.h"
#include "SampleTable.h"

#include "db/Blob.h"
#include "db/DbProgress.h"
#include "db/TableLock.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbEngine.h"
#include "platform/dbengine/DbSession.h"
#include "util/Date.h"
#include "util/ErrorReport.h"
#include "util/ChildProcess.h"
#include "util/FileLock.h"
#include "util/Time.h"

#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <set>

namespace {

// How many records the table file holds, read beside the layer.
std::int32_t RawCount(const QString& path)
{
    std::unique_ptr<DbCursor> cursor;
    // Opened read-only and shared, so that the count can be taken while another process has the
    // table open. A failed open gives -1, which cannot be mistaken for a count.
    if (GetDbHandle().OpenTable(path, 0, DbOpenMode::ReadOnly, DbShareMode::Shared, cursor) != kDbOk)
        return -1;
    std::int32_t count = -1;
    (void)cursor->GetRecordCount(count);
    return count;
}

// Uids and Names walk the table with its own cursor and record, so a test has to find and read its
// record again after calling them.
class ImportTest : public DbFixture {
protected:
    // A table of the sample's fields under another name, one field's code
    // changed when asked; opened as a plain volume.
    std::unique_ptr<Volume> MakeSource(const QString& name, int changedField = 0, const char* code = nullptr)
    {
        // The two lists run in parallel: entry i of both describes field i + 1 of the table.
        std::vector<const char*> names;
        std::vector<const char*> codes;
        for (const SchemaField& field : SampleTable::Schema().fields) {
            names.push_back(field.name);
            codes.push_back(field.code);
        }
        // Field numbers start at 1, so field 3 has its code in codes[2]; 0 means that the schema
        // is taken as it is.
        if (changedField)
            codes[changedField - 1] = code;
        auto source = std::make_unique<Volume>(Path(name));
        // EXPECT rather than ASSERT: a fatal assertion returns without a value and so cannot stand
        // in a function that returns one.
        EXPECT_EQ(source->CreateTable(names.data(), codes.data(), static_cast<std::uint16_t>(names.size())), kDbOk);
        EXPECT_TRUE(source->Open());
        return source;
    }
    static void Add(Volume& table, const QString& name, std::int32_t uid = 0)
    {
        // This is the table's own record, so a test can go on using table.GetRecord() after Add,
        // for instance to read the id that was given.
        Record& rec = table.GetRecord();
        rec.Init();
        ASSERT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
        // Insert gives the record an id by itself. A chosen id is put in its place by a second
        // write, and 0 keeps the one from Insert.
        if (uid) {
            ASSERT_EQ(rec.SetUid(uid), kDbOk);
            ASSERT_EQ(rec.Modify(), kDbOk);
        }
    }
    static std::set<std::int32_t> Uids(Volume& table)
    {
        // A set drops repeats, so a set smaller than the record count shows that some id was
        // stored twice.
        std::set<std::int32_t> uids;
        EXPECT_EQ(table.Refresh(), kDbOk);
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            EXPECT_EQ(table.GetRecord().Read(), kDbOk);
            uids.insert(table.GetRecord().GetUid());
        }
        return uids;
    }
    static QStringList Names(Volume& table)
    {
        QStringList names;
        EXPECT_EQ(table.Refresh(), kDbOk);
        // The sample table is walked by name, not by id or order of insertion: "Bob" with id 40
        // comes before "Cy" with id 20, and blank names come first.
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            EXPECT_EQ(table.GetRecord().Read(), kDbOk);
            names << table.GetRecord().GetString(SampleTable::kName);
        }
        return names;
    }
};

// Cancels the busy dialog at the given poll.
class CancelAt final : public DbProgress {
public:
    explicit CancelAt(int poll) : m_poll(poll) {}
    std::unique_ptr<Busy> BeginBusy(const QString& text) override
    {
        texts << text;
        // The polls are counted in the owner, so the count runs on if more than one dialog is
        // begun. The owner must outlive the dialogs it hands out.
        return std::make_unique<Counter>(*this);
    }
    QStringList texts;

private:
    class Counter final : public Busy {
    public:
        explicit Counter(CancelAt& owner) : m_owner(owner) {}
        void Step() override {}
        // The poll is counted before it is compared: CancelAt(4) answers false to polls 1, 2 and
        // 3, and true from the fourth on.
        bool IsCancelled() override { return ++m_owner.m_polls >= m_owner.m_poll; }
    private:
        CancelAt& m_owner;
    };
    int m_poll;
    int m_polls = 0;
    // Declared last, so that it is constructed after the counters and destroyed before them; the
    // object is in place as the progress seam just as long as its members exist.
    SeamScope<DbProgress> m_scope{*this};
};

// A table class that converts its names on import and cannot take one of them.
class ConvertingTable final : public SampleTable {
public:
    // Sends the name, and no other field, through GetImportText.
    bool ImportsFieldAsText(std::uint16_t uField) override { return uField == kName; }
    QString GetImportText(Record& source, std::uint16_t uField) override
    {
        const QString text = SampleTable::GetImportText(source, uField);
        // The test is made on the text before it is put in upper case. After the error is reported
        // the text is still returned, so the import has to learn of the failure from the report
        // and not from the result.
        if (uField == kName && text == "boom")
            ReportError(MakeErrorCode(kLibDb, 99, __LINE__), "Cannot convert %s.", qUtf8Printable(text));
        return uField == kName ? text.toUpper() : text;
    }
};

}  // namespace

TEST_F(ImportTest, StructureMismatchesAreRefusedBeforeAnythingChanges)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    Add(table, "Keep");
    // A second Volume on the same file: the refusal must go by the file, since the two objects
    // differ.
    Volume itself(table.GetName());
    ASSERT_TRUE(itself.Open());
    auto other = MakeSource("OTHER.DB");
    auto wider = std::make_unique<Volume>(Path("WIDER.DB"));
    {
        std::vector<const char*> names, codes;
        for (const SchemaField& field : SampleTable::Schema().fields) {
            names.push_back(field.name);
            codes.push_back(field.code);
        }
        // One field more than the schema has, the others being equal, so that the number of fields
        // is the one thing to object to.
        names.push_back("Extra");
        codes.push_back("A5");
        ASSERT_EQ(wider->CreateTable(names.data(), codes.data(), static_cast<std::uint16_t>(names.size())), kDbOk);
        ASSERT_TRUE(wider->Open());
    }
    auto mismatched = MakeSource("MISMATCH.DB", SampleTable::kName, "S");
    // Drops whatever was shown during the set-up, so that LastText speaks of the imports below.
    m_boxes.boxes.clear();

    EXPECT_FALSE(table.Import(itself, true, false));
    EXPECT_EQ(m_boxes.LastText(), "A file cannot be imported into itself.");
    // The third argument asks for equal file names. It is true here alone; the two calls after
    // this pass false and so get as far as the comparison of fields.
    EXPECT_FALSE(table.Import(*other, true, true));
    EXPECT_TRUE(m_boxes.LastText().startsWith("A file must be imported into a file with the same name"));
    EXPECT_FALSE(table.Import(*wider, true, false));
    EXPECT_TRUE(m_boxes.LastText().startsWith("Illegal import file.  The number of fields"));
    EXPECT_FALSE(table.Import(*mismatched, true, false));
    EXPECT_TRUE(m_boxes.LastText().startsWith("Illegal import file.  The fields to import must have compatible"));
    // All four calls asked for the records to be replaced, so "Keep" would be gone if a check came
    // after the removal.
    EXPECT_EQ(Names(table), QStringList({"", "Keep"}));
}

TEST_F(ImportTest, ImportedRecordsKeepTheirIdsAndNewOnesFollowTheHighest)
{
    auto source = MakeSource("OLD.DB");   // its blank record has id 1
    // The ids do not rise with the names, and the highest, 40, is neither the first nor the last
    // one added.
    Add(*source, "Ann", 10);
    Add(*source, "Bob", 40);
    Add(*source, "Cy", 20);
    Record& from = source->GetRecord();
    ASSERT_EQ(source->FindUid(40), 0);
    ASSERT_EQ(from.Read(), kDbOk);
    // Blob 0 of the record is the field read back below as kNotes.
    ASSERT_EQ(Blob(from, 0).SetText("memo of Bob"), kDbOk);
    ASSERT_EQ(from.SetDouble(SampleTable::kPrice, 3.14159), kDbOk);
    ASSERT_EQ(from.SetTime(SampleTable::kCalled, Time(10, 11, 12)), kDbOk);
    ASSERT_EQ(from.Modify(), kDbOk);

    SampleTable table;
    ASSERT_TRUE(table.Open());
    Add(table, "Replaced");
    // Here to collect the dialog's text. Its limit lies far above what four records need, so the
    // import runs to its end.
    CancelAt never(1000);
    ASSERT_TRUE(table.Import(*source, true, false));
    // The seam gets the file name filled in but the count still as %ld.
    EXPECT_EQ(never.texts, QStringList{"Converting %ld record(s) from file OLD.DB."});
    // Id 1 comes from the source's blank record. Id 2, which "Replaced" had, is gone with the old
    // records.
    EXPECT_EQ(Uids(table), (std::set<std::int32_t>{1, 10, 20, 40}));
    EXPECT_EQ(Names(table), QStringList({"", "Ann", "Bob", "Cy"}));
    ASSERT_EQ(table.FindUid(40), 0);
    Record& rec = table.GetRecord();
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetText(SampleTable::kNotes), "memo of Bob");
    EXPECT_EQ(rec.GetDouble(SampleTable::kPrice), 3.14159);
    EXPECT_EQ(rec.GetTime(SampleTable::kCalled), Time(10, 11, 12));

    Add(table, "New");
    // 40 is the highest id imported, so the next one is 41. Had the counter stayed where
    // "Replaced" left it, new records would run into the imported ids.
    EXPECT_EQ(rec.GetUid(), 41);
}

TEST_F(ImportTest, WithoutReplacingTheCopiesAreAddedUnderFreeIds)
{
    auto source = MakeSource("OLD.DB");
    Add(*source, "Ann");   // id 2
    SampleTable table;
    ASSERT_TRUE(table.Open());
    Add(table, "Zed");      // id 2 as well
    ASSERT_TRUE(table.Import(*source, false, false));
    // Both tables bring their own blank record, hence two empty names.
    EXPECT_EQ(Names(table), QStringList({"", "", "Ann", "Zed"}));
    // Ids 1 and 2 were in use on both sides, so four different ids mean that the copies were given
    // others.
    EXPECT_EQ(Uids(table).size(), 4u);
}

TEST_F(ImportTest, ANumberBecomesADateAsADayNumber)
{
    auto source = MakeSource("OLD.DB", SampleTable::kBorn, "N");
    // The record that is read and filled is the blank one the new table starts with; nothing is
    // added.
    Record& from = source->GetRecord();
    ASSERT_EQ(from.Read(), kDbOk);
    // The fraction of 0.75 must be dropped: rounding up would give March 1 instead of the leap
    // day.
    ASSERT_EQ(from.SetDouble(SampleTable::kBorn, Date(2, 29, 1996).GetDayNumber() + 0.75), kDbOk);
    ASSERT_EQ(from.Modify(), kDbOk);
    SampleTable table;
    ASSERT_TRUE(table.Open());
    ASSERT_TRUE(table.Import(*source, true, false));
    ASSERT_EQ(table.First(), kDbOk);
    ASSERT_EQ(table.GetRecord().Read(), kDbOk);
    EXPECT_EQ(table.GetRecord().GetDate(SampleTable::kBorn), Date(2, 29, 1996));
}

TEST_F(ImportTest, CancellingAfterThreeRecordsKeepsExactlyThree)
{
    auto source = MakeSource("OLD.DB");
    for (const char* name : {"a", "b", "c", "d", "e"})
        Add(*source, name);
    SampleTable table;
    ASSERT_TRUE(table.Open());
    // The source holds six records, the blank one and five named. Polls 1 to 3 let one record
    // through each and the fourth stops the import, so three are in.
    CancelAt cancel(4);
    // A cancelled import still returns true, for what was copied is kept; false is for a refusal
    // or a failure.
    ASSERT_TRUE(table.Import(*source, true, false));
    EXPECT_EQ(table.GetRecordCount(), 3);
}

TEST_F(ImportTest, AFailedImportLeavesTheTableAsItWas)
{
    auto source = MakeSource("OLD.DB");
    // "boom" stands between the two others both in order of insertion and by name, so the failure
    // comes in the middle of the copying.
    for (const char* name : {"ant", "boom", "cat"})
        Add(*source, name);
    ConvertingTable table;
    ASSERT_TRUE(table.Open());
    Add(table, "Keep");
    const std::set<std::int32_t> before = Uids(table);
    EXPECT_FALSE(table.Import(*source, true, false));
    EXPECT_EQ(Names(table), QStringList({"", "Keep"}));
    // The ids are compared too, since putting the old records back under new ids would leave the
    // names equal.
    EXPECT_EQ(Uids(table), before);
    // Nothing is left locked or in a transaction: the table takes writes.
    Add(table, "After");
    EXPECT_EQ(table.GetRecordCount(), 3);
}

TEST_F(ImportTest, CopyRecordAppendsACopyWithANewId)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    // The two extra records push "Orig" to id 4, after the blank record and 2 and 3. The copy goes
    // into a new table where 2 is the next id, so a copied id would show.
    Add(table, "A");
    Add(table, "B");
    Add(table, "Orig");
    Record& orig = table.GetRecord();
    ASSERT_EQ(orig.SetTime(SampleTable::kCalled, Time(8, 30, 45)), kDbOk);
    ASSERT_EQ(orig.SetLong(SampleTable::kTotal, 77), kDbOk);
    ASSERT_EQ(orig.SetBlank(SampleTable::kBorn), kDbOk);
    ASSERT_EQ(orig.Modify(), kDbOk);
    ASSERT_EQ(Blob(orig, 0).SetText("notes go along"), kDbOk);
    const std::int32_t origUid = orig.GetUid();

    SampleTable other(Path("COPY.DB"));
    ASSERT_TRUE(other.Open());
    // A separate record on the same cursor: it reads the row that FindUid has just moved the table
    // to.
    Record source(table);
    ASSERT_EQ(table.FindUid(origUid), 0);
    ASSERT_EQ(source.Read(), kDbOk);
    ASSERT_EQ(other.CopyRecord(source), 0);
    Record& copy = other.GetRecord();
    EXPECT_NE(copy.GetUid(), origUid);
    EXPECT_EQ(copy.GetString(SampleTable::kName), "Orig");
    EXPECT_EQ(copy.GetLong(SampleTable::kTotal), 77);
    EXPECT_EQ(copy.GetTime(SampleTable::kCalled), Time(8, 30, 0));   // through its text, without seconds
    ASSERT_EQ(other.Refresh(), kDbOk);
    // The copy and the blank record the new table began with.
    EXPECT_EQ(other.GetRecordCount(), 2);
    ASSERT_EQ(other.FindUid(copy.GetUid()), 0);
    // Read into a fresh record, so that the memo and the blank date are checked as stored and not
    // as left in the copy's buffer.
    Record back(other);
    ASSERT_EQ(back.Read(), kDbOk);
    EXPECT_EQ(back.GetText(SampleTable::kNotes), "notes go along");
    EXPECT_TRUE(back.IsBlank(SampleTable::kBorn));   // a blank date is not copied as today
}

// Child: imports the source table of its orders into the sample table,
// replacing its records, and says how that went.
TEST(ImportChild, DISABLED_ImportReplacing)
{
    // A plain TEST has no fixture behind it, so the child sets up its profile, message boxes and
    // session itself. The DISABLED_ prefix keeps it out of ordinary runs; the parent test starts
    // it by name.
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        // The inner block closes both tables before the session is closed.
        SampleTable table;
        ASSERT_TRUE(table.Open());
        Volume source(qEnvironmentVariable("TESSARY_DB_TEST_SOURCE"));
        ASSERT_TRUE(source.Open());
        std::cout << (table.Import(source, true, false) ? "IMPORTED" : "REFUSED") << std::endl;
    }
    CloseDatabase();
}

TEST_F(ImportTest, AnImportKilledAfterItsCommitLeavesTheCounterAboveItsIds)
{
    const QString sourcePath = Path("SOURCE.DB");
    {
        // The block closes the source before the child opens it. The named records get the ids 100
        // to 104.
        auto source = MakeSource("SOURCE.DB");
        for (int i = 0; i < 5; ++i)
            Add(*source, QString("Imported %1").arg(i), 100 + i);
    }
    QString uidPath;
    {
        // Opened once to learn the path of the counter file, and closed again before the child
        // starts.
        SampleTable table;
        ASSERT_TRUE(table.Open());
        uidPath = table.GetUidFilePath();
    }
    // The counter file is held, so the child stops at its first use of it:
    // before its commit, or after it.
    int error = 0;
    const int held = OpenFileRetrying(uidPath, O_RDWR, FileLockKind::Exclusive, error);
    ASSERT_GE(held, 0);
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert("TESSARY_DB_TEST_SOURCE", sourcePath);
    auto child = StartChildTest("ImportChild.DISABLED_ImportReplacing", orders);
    ASSERT_TRUE(child->waitForStarted(60000));
    const QString tablePath = DataDir() + "SAMPLE.DB";
    for (int i = 0; i < 150 && RawCount(tablePath) != 5; ++i)
        QThread::msleep(10);
    // Killed while the counter file is still held; releasing it first would let the child run on
    // past the point where it waits.
    child->kill();
    child->waitForFinished(60000);
    ::close(held);

    SampleTable table;
    ASSERT_TRUE(table.Open());
    const std::set<std::int32_t> uids = Uids(table);
    // rbegin of an empty set must not be dereferenced, so this check has to be a fatal one.
    ASSERT_FALSE(uids.empty());
    // The last element of the ordered set is the highest id. If the import was committed that is
    // 104, and a lower counter could give an id a second time.
    EXPECT_GE(ReadCounter(uidPath), *uids.rbegin());
}

TEST_F(ImportTest, IdsAnotherUserReservedAndAnImportKeptAreNeverStoredTwice)
{
    SampleTable other;
    ASSERT_TRUE(other.Open());          // the blank record: id 1 of the block 1-25
    Add(other, "Other's first");        // id 2; 3-25 reserved, unused
    {
        // The source's named records have ids 3 to 6, right inside the block that the other user
        // has reserved and not yet used.
        auto source = MakeSource("SOURCE.DB");
        for (int i = 0; i < 4; ++i)
            Add(*source, QString("Imported %1").arg(i), 3 + i);
        SampleTable table;
        ASSERT_TRUE(table.Open());
        ASSERT_TRUE(table.Import(*source, false, false));
    }
    // The other table was open all along and goes on with its reserved ids, which the import must
    // have kept clear of.
    for (int i = 0; i < 6; ++i)
        Add(other, QString("Other's %1").arg(i));
    const std::set<std::int32_t> uids = Uids(other);
    EXPECT_EQ(static_cast<std::int32_t>(uids.size()), other.GetRecordCount());
    // 2 records of the other user, 5 from the source and 6 added afterwards.
    EXPECT_EQ(other.GetRecordCount(), 13);   // the source brought its blank record too
    // A table whose counter fell behind after a crash.
    WriteCounter(other.GetUidFilePath(), 0);
    SampleTable behind;
    ASSERT_TRUE(behind.Open());
    Add(behind, "After the crash");
    // 13 records and one more. A table that trusted the counter of 0 would have given out an id
    // already in use, and the set would have stayed at 13.
    EXPECT_EQ(Uids(behind).size(), 14u);
}

TEST_F(ImportTest, AnImportInsideTheCallersWriteLockLeavesThatLockHeld)
{
    auto source = MakeSource("SOURCE.DB");
    Add(*source, "Imported");
    SampleTable table;
    ASSERT_TRUE(table.Open());
    {
        // Declared after the table, so the lock is released before the table closes.
        TableLock outer(table, DbLockType::Write);
        ASSERT_TRUE(outer.IsAcquired());
        ASSERT_TRUE(table.Import(*source, false, false));
        EXPECT_TRUE(table.IsTableLocked(DbLockType::Write));
        SampleTable other;
        ASSERT_TRUE(other.Open());
        // A second table object must be turned away as well, which shows that the lock is really
        // held and not merely remembered by the first.
        EXPECT_NE(other.LockTable(DbLockType::Write), kDbOk);
    }
    EXPECT_FALSE(table.IsTableLocked(DbLockType::Write));
}
