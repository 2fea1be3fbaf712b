// BLOBs, table locks and record locks, within one process and across two.
#include "SampleTableTest.h"

#include "db/Blob.h"
#include "db/DbProgress.h"
#include "db/RecordLock.h"
#include "db/TableLock.h"
#include "platform/dbengine/DbSession.h"
#include "util/ChildProcess.h"

#include <iostream>
#include <string>

namespace {

class BlobLockTest : public SampleTableTest {
protected:
    // A child holding the first record's lock until the parent writes a line.
    std::unique_ptr<QProcess> HoldRecordLockInChild()
    {
        // The child opens the same data directory as this process: OpenChildSession reads
        // kChildDirVar from the environment passed here.
        QProcessEnvironment orders;
        orders.insert(kChildDirVar, m_dir.path());
        auto child = StartChildTest("BlobLockChild.DISABLED_HoldRecordLock", orders);
        QByteArray out;
        // A read may deliver only part of a word, so the output is gathered until one of the two
        // answers is complete. FAILED also ends the loop, so a refused lock is reported at once; a
        // silent child ends it after 60 seconds without output.
        while (!out.contains("LOCKED") && !out.contains("FAILED") && child->waitForReadyRead(60000))
            out += child->readAllStandardOutput();
        // An ASSERT cannot be used in a function that returns a value, so the failure is only
        // recorded here. Callers must check HasFailure() before they rely on the lock.
        EXPECT_TRUE(out.contains("LOCKED")) << out.toStdString();
        return child;
    }
};

// Records the wait statuses shown and whether one is still up.
class RecordingProgress final : public DbProgress {
public:
    // Counts itself in the owner's total for as long as it lives. It holds a reference to that
    // counter, so it must be gone before the RecordingProgress is.
    class Shown final : public Wait {
    public:
        explicit Shown(int& up) : m_up(up) { ++m_up; }
        ~Shown() override { --m_up; }

    private:
        int& m_up;
    };
    std::unique_ptr<Wait> BeginWaitStatus(unsigned stringId) override
    {
        ids.push_back(stringId);
        return std::make_unique<Shown>(up);
    }
    std::vector<unsigned> ids;
    int up = 0;

private:
    // Declared last, so ids and up exist before this object is handed over, and they outlive the
    // scope on destruction.
    SeamScope<DbProgress> m_scope{*this};
};

}  // namespace

TEST_F(BlobLockTest, AMemoKeepsItsTextWithTheTerminator)
{
    Record& rec = table.GetRecord();
    // Field 0 picks the table's own blob field: what is written through it is read back from
    // kNotes below.
    Blob notes(rec, 0);
    // Three characters and the terminator make the 4 bytes expected next; GetText drops the
    // terminator again.
    ASSERT_EQ(notes.SetText("abc"), kDbOk);
    EXPECT_EQ(notes.GetSize(), 4u);
    EXPECT_EQ(notes.GetText(), "abc");
    EXPECT_TRUE(notes.HasData());
    // Read again from the table by another record.
    Record other(table);
    ASSERT_EQ(other.Read(), kDbOk);
    EXPECT_EQ(other.GetText(SampleTable::kNotes), "abc");

    // An empty text is stored as no bytes at all, not as a lone terminator, hence size 0 rather
    // than 1.
    ASSERT_EQ(notes.SetText(""), kDbOk);
    EXPECT_EQ(notes.GetSize(), 0u);
    EXPECT_FALSE(notes.HasData());
}

TEST_F(BlobLockTest, ALargeBlobIsReadWhole)
{
    QByteArray bytes(200000, 'x');
    // The pattern repeats every 251 bytes, which fits no power-of-two block size, so a block read
    // twice or out of place would show. Byte 4096, for example, is 80 and not 0 like the first
    // byte.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    Record& rec = table.GetRecord();
    Blob photo(rec, SampleTable::kPhoto);
    ASSERT_EQ(photo.WriteBytes(bytes), kDbOk);
    Record other(table);
    ASSERT_EQ(other.Read(), kDbOk);
    Blob back(other, SampleTable::kPhoto);
    ASSERT_EQ(back.GetSize(), 200000u);
    EXPECT_EQ(back.ReadBytes(200000), bytes);
    // 70,000 characters are more than a 16-bit count, which ends at 65,535, could hold.
    const QString longText(70000, u'é');
    ASSERT_EQ(Blob(rec, 0).SetText(longText), kDbOk);
    EXPECT_EQ(Blob(rec, 0).GetText(), longText);
}

TEST_F(BlobLockTest, AWriteToARecordAnotherCursorDeletedIsRefused)
{
    Record& rec = table.GetRecord();
    rec.Init();
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Doomed"), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    // Taken while the record still exists, so that the second cursor can find the same one. rec
    // keeps its copy of the record after the deletion.
    const std::int32_t uid = rec.GetUid();
    {
        SampleTable other;
        ASSERT_TRUE(other.Open());
        ASSERT_EQ(other.FindUid(uid), 0);
        ASSERT_EQ(other.DeleteRecord(), kDbOk);
    }
    // Emptied so that the text checked below can only come from the refused write.
    m_boxes.boxes.clear();
    EXPECT_NE(Blob(rec, 0).SetText("too late"), kDbOk);
    EXPECT_EQ(m_boxes.LastText(), "Unable to locate record.  Record has probably been deleted.");
    // The fixture's own record is the one left; only "Doomed" is gone.
    ASSERT_EQ(table.Refresh(), kDbOk);
    EXPECT_EQ(table.GetRecordCount(), 1);
}

TEST_F(BlobLockTest, WithoutUniqueIdsAWriteNeverLandsOnAnotherRecord)
{
    // With just Name and Notes there is no unique id by which a write could find its record again
    // once the cursor has moved away.
    Volume plain(Path("PLAIN.DB"));
    const char* names[] = {"Name", "Notes"};
    const char* codes[] = {"A10", "M10"};
    ASSERT_EQ(plain.CreateTable(names, codes, 2), kDbOk);
    ASSERT_TRUE(plain.Open());
    Record first(plain);
    ASSERT_EQ(first.Read(), kDbOk);
    Record second(plain);
    second.Init();
    ASSERT_EQ(second.SetString(1, "second"), kDbOk);
    ASSERT_EQ(second.Insert(), 0);   // the cursor now stands on it
    m_boxes.boxes.clear();
    // first still holds the opening record while the cursor stands on the second. The write must
    // fail with one message, and the second record's notes must stay empty.
    EXPECT_NE(Blob(first, 0).SetText("for the first"), kDbOk);
    EXPECT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_EQ(Blob(second, 0).GetText(), "");
    // Once the cursor is back and the record has been read again, the same write through the same
    // Record object succeeds.
    ASSERT_EQ(plain.First(), kDbOk);
    ASSERT_EQ(first.Read(), kDbOk);
    EXPECT_EQ(Blob(first, 0).SetText("for the first"), kDbOk);
    Record check(plain);
    ASSERT_EQ(check.Read(), kDbOk);
    EXPECT_EQ(check.GetText(2), "for the first");
}

TEST_F(BlobLockTest, ATableLockThatFailedReleasesNothing)
{
    // A second volume on the same table acts as the other user; both are open in this one process.
    SampleTable other;
    ASSERT_TRUE(other.Open());
    {
        TableLock held(table, DbLockType::Write);
        ASSERT_TRUE(held.IsAcquired());
        {
            TableLock refused(other, DbLockType::Write);
            EXPECT_FALSE(refused.IsAcquired());
        }
        // The refused guard has been destroyed by now. Had its destructor unlocked regardless, the
        // lock of held would be lost here.
        EXPECT_TRUE(table.IsTableLocked(DbLockType::Write));
        // Others may not write meanwhile.
        Record& rec = other.GetRecord();
        rec.Init();
        EXPECT_NE(rec.Insert(), 0);
    }
    EXPECT_FALSE(table.IsTableLocked(DbLockType::Write));
    TableLock now(other, DbLockType::Write);
    EXPECT_TRUE(now.IsAcquired());
}

TEST_F(BlobLockTest, ARecordLockEndsWithItsGuard)
{
    SampleTable other;
    ASSERT_TRUE(other.Open());
    {
        RecordLock lock(table, DbLockType::Write);
        ASSERT_TRUE(lock.IsAcquired());
        EXPECT_TRUE(table.IsRecordLocked());
        Record& rec = other.GetRecord();
        // Reading is still allowed under the write lock; only Modify is turned away.
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(SampleTable::kName, "Blocked"), kDbOk);
        EXPECT_EQ(rec.Modify(), kDbErrRecLocked);
    }
    EXPECT_FALSE(table.IsRecordLocked());
    Record& rec = other.GetRecord();
    // The record is not read again after the refusal: the copy from the first attempt is changed
    // and can be stored now that the guard is gone.
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Free"), kDbOk);
    EXPECT_EQ(rec.Modify(), kDbOk);
}

// Child: locks the first record of the parent's table, says so, and holds the
// lock until the parent writes a line.
TEST(BlobLockChild, DISABLED_HoldRecordLock)
{
    // This test has no DbFixture behind it, so it sets up the settings and the message box
    // recorder itself before opening the session.
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        SampleTable table;
        ASSERT_TRUE(table.Open());
        RecordLock lock(table, DbLockType::Write);
        // std::endl also flushes. Without that the word could stay in the pipe's buffer while the
        // parent waits for it and the child waits for the parent.
        std::cout << (lock.IsAcquired() ? "LOCKED" : "FAILED") << std::endl;
        std::string line;
        // Returns at the end of input too, so a parent that ends without writing does not leave
        // the child holding the lock.
        std::getline(std::cin, line);
    }
    // The inner block has already destroyed the lock and then the table, both of which need the
    // open session.
    CloseDatabase();
    std::cout << "RELEASED" << std::endl;
}

TEST_F(BlobLockTest, ARecordLockedByAnotherProcessCannotBeChanged)
{
    auto child = HoldRecordLockInChild();
    ASSERT_FALSE(HasFailure());

    Record& rec = table.GetRecord();
    ASSERT_EQ(table.First(), kDbOk);
    ASSERT_EQ(rec.Read(), kDbOk);
    ASSERT_EQ(rec.SetString(SampleTable::kName, "Mine"), kDbOk);
    EXPECT_EQ(rec.Modify(), kDbErrRecLocked);

    child->write("\n");
    // The newline only asks the child to let go. Trying again before it has finished could still
    // meet the lock.
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(rec.Modify(), kDbOk);
}

TEST_F(BlobLockTest, WaitingForAnotherUsersLockShowsTheWaitStatus)
{
    auto child = HoldRecordLockInChild();
    ASSERT_FALSE(HasFailure());
    RecordingProgress progress;
    ASSERT_EQ(table.First(), kDbOk);
    {
        // The child still holds the record, so the attempt waits, shows one status and gives up.
        RecordLock lock(table, DbLockType::Write);
        EXPECT_FALSE(lock.IsAcquired());
    }
    EXPECT_EQ(progress.ids, std::vector<unsigned>({0u}));   // the general text
    EXPECT_EQ(progress.up, 0);                              // and gone once the answer came
    child->write("\n");
    ASSERT_TRUE(child->waitForFinished(60000));
    RecordLock lock(table, DbLockType::Write);
    EXPECT_TRUE(lock.IsAcquired());
    EXPECT_EQ(progress.ids.size(), 1u);   // no wait, nothing shown
}
