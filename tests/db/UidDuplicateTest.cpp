// Unique ids from the .UID counter files, across volumes and processes, and
// the duplicate test before an insert.
#include "DbFixture.h"
#include "SampleTable.h"

#include "db/DuplicateQuestion.h"
#include "platform/dbengine/DbSession.h"
#include "util/AbandonOperation.h"
#include "util/ChildProcess.h"
#include "util/CounterFile.h"
#include "util/Date.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <iostream>
#include <set>

namespace {

// Adds nothing to DbFixture. Its tests open their own tables, because opening and closing a volume
// decides which block of ids it draws from.
class UidTest : public DbFixture {};

// Fills the table's own record and returns a reference to it, so a second call overwrites the
// first. The city is fixed: two records with the same name then agree in name and city, and the
// birth date decides whether they count as duplicates.
Record& FillNamed(Volume& table, const QString& name, const Date& born)
{
    Record& rec = table.GetRecord();
    rec.Init();
    EXPECT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
    EXPECT_EQ(rec.SetString(SampleTable::kCity, "Leeds"), kDbOk);
    EXPECT_EQ(rec.SetDate(SampleTable::kBorn, born), kDbOk);
    return rec;
}

// Returns what Insert returns: 0 for an added record, -1 for one dropped as a duplicate. Without
// bCheck the duplicate test is left out, so setup rows raise no question.
int InsertNamed(Volume& table, const QString& name, const Date& born = Date(1, 1, 1990), bool bCheck = false)
{
    return FillNamed(table, name, born).Insert(bCheck);
}

// Answers the duplicate question as told and counts the questions.
class ScriptedQuestion final : public DuplicateQuestion {
public:
    explicit ScriptedQuestion(int answer) : m_answer(answer) {}
    int CheckDuplicateRecord(Volume&, Record&) override
    {
        ++asked;
        return m_answer;
    }
    int asked = 0;

private:
    int m_answer;
    // Declared last, so m_answer is set before the scope begins and the scope ends before the
    // other members go.
    SeamScope<DuplicateQuestion> m_scope{*this};
};

// A sample table whose duplicate test compares the key alone.
class KeyOnlyTable final : public SampleTable {
public:
    // Reports no fields and leaves the list untouched, which leaves name and city to compare.
    int GetDuplicateFields(std::uint16_t*, int) override { return 0; }
};

}  // namespace

TEST_F(UidTest, IdsComeFromTheCounterFileInBlocksOf25)
{
    {
        SampleTable table;
        ASSERT_TRUE(table.Open());   // its blank record takes id 1
    }
    // The first volume is closed, and the rest of its block 1..25 went with it. The next
    // reservation starts from the 100 written here and takes 101..125.
    WriteCounter(DataDir() + "SAMPLE.UID", 100);
    SampleTable table;
    ASSERT_TRUE(table.Open());
    ASSERT_EQ(InsertNamed(table, "first"), 0);
    EXPECT_EQ(table.GetRecord().GetUid(), 101);
    EXPECT_EQ(ReadCounter(table.GetUidFilePath()), 125);
    // Twenty-five more inserts use ids 102 to 126. The last one no longer fits the block ending at
    // 125, so 126..150 is reserved and the counter moves to 150.
    for (int i = 2; i <= 26; ++i)
        ASSERT_EQ(InsertNamed(table, QString("n%1").arg(i)), 0);
    EXPECT_EQ(table.GetRecord().GetUid(), 126);
    EXPECT_EQ(ReadCounter(table.GetUidFilePath()), 150);
    // A second volume on the table keeps a block of its own.
    SampleTable second;
    ASSERT_TRUE(second.Open());
    ASSERT_EQ(InsertNamed(second, "second"), 0);
    // The first volume still holds 127..150 unused, yet the second gets 151: ids come out unique
    // but not without gaps.
    EXPECT_EQ(second.GetRecord().GetUid(), 151);
}

TEST_F(UidTest, AFailedReservationHandsOutNothing)
{
    SampleTable table;
    ASSERT_TRUE(table.Open());
    // Closing gives up the rest of the block 1..25; otherwise the insert below could take an id
    // from memory and not need the counter file.
    ASSERT_EQ(table.Close(), kDbOk);
    // The counter file cannot be opened: no id, no record.
    ASSERT_TRUE(QFile::remove(table.GetUidFilePath()));
    // A directory under the counter's name makes the file impossible to open, while the table
    // itself still opens.
    ASSERT_TRUE(QDir().mkdir(table.GetUidFilePath()));
    ASSERT_TRUE(table.Open());
    const std::int32_t before = table.GetRecordCount();
    EXPECT_THROW(InsertNamed(table, "lost"), AbandonOperation);
    EXPECT_EQ(table.GetRecordCount(), before);
    // Once the file works again the ids come from it, not from a block nobody reserved.
    ASSERT_TRUE(QDir().rmdir(table.GetUidFilePath()));
    WriteCounter(table.GetUidFilePath(), 500);
    ASSERT_EQ(InsertNamed(table, "kept"), 0);
    // 501 follows the 500 in the file. Any other id would mean that the failed reservation had
    // left a block behind.
    EXPECT_EQ(table.GetRecord().GetUid(), 501);
}

// Child: inserts the ordered number of records and prints their ids.
TEST(UidChild, DISABLED_InsertMany)
{
    // The DISABLED_ prefix keeps this body out of a normal test run; the parent test starts it by
    // name in a process of its own.
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        SampleTable table;
        ASSERT_TRUE(table.Open());
        // An unset variable reads as 0, and then nothing is inserted.
        const int count = qEnvironmentVariableIntValue("TESSARY_DB_TEST_COUNT");
        const QString tag = qEnvironmentVariable("TESSARY_DB_TEST_TAG");
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(InsertNamed(table, QString("%1-%2").arg(tag).arg(i)), 0);
            // The prefix lets the parent pick the ids out of the test framework's own output.
            std::cout << "UID " << table.GetRecord().GetUid() << std::endl;
        }
    }
    // The table lives in the inner block, so it is gone before the database closes.
    CloseDatabase();
}

TEST_F(UidTest, TwoProcessesInsertingGetDisjointIds)
{
    {
        // Makes the table before the children start, so they share one blank record, with id 1,
        // and do not race to create it.
        SampleTable table;
        ASSERT_TRUE(table.Open());
    }
    // Sixty records need more than two blocks of 25, so each child has to go back to the counter
    // file while the other may be doing the same.
    constexpr int kEach = 60;
    std::vector<std::unique_ptr<QProcess>> children;
    for (const char* tag : {"a", "b"}) {
        QProcessEnvironment orders;
        orders.insert(kChildDirVar, m_dir.path());
        orders.insert("TESSARY_DB_TEST_COUNT", QString::number(kEach));
        orders.insert("TESSARY_DB_TEST_TAG", tag);
        // Both children are started before either is waited for, so that their inserts can
        // overlap.
        children.push_back(StartChildTest("UidChild.DISABLED_InsertMany", orders));
    }
    std::set<int> ids;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(60000));
        const QStringList lines = ChildLines(*child, "UID ");
        ASSERT_EQ(lines.size(), kEach);
        for (const QString& line : lines)
            ids.insert(line.toInt());
    }
    // The set drops repeated values: 120 entries from 120 printed lines mean that no id was handed
    // out twice.
    EXPECT_EQ(ids.size(), 2u * kEach);
    EXPECT_EQ(ids.count(1), 0u);   // the blank record's
    SampleTable table;
    ASSERT_TRUE(table.Open());
    EXPECT_EQ(table.GetRecordCount(), 2 * kEach + 1);
}

// Starts with the duplicate check on and one record to collide with: Ann, Leeds, born 5 May 1950.
// That record goes in without the check, so a test's count of questions starts from zero.
class DuplicateTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        SetCheckDuplicates(1);
        // Named now that the session knows the data directory.
        table.SetName(table.GetDefaultName(), SampleTable::kUid, SampleTable::kNotes);
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(InsertNamed(table, "Ann", Date(5, 5, 1950)), 0);
    }

    SampleTable table;
};

TEST_F(DuplicateTest, TheQuestionDecidesForAnEqualRecord)
{
    struct Case { int answer; int result; std::int32_t added; };
    // Answer 0 drops the record with -1, 1 adds it, and 2 refuses it with kDbErrKeyViol.
    const Case cases[] = {{0, -1, 0}, {1, 0, 1}, {2, kDbErrKeyViol, 0}};
    for (const Case& c : cases) {
        ScriptedQuestion question(c.answer);
        const std::int32_t before = table.GetRecordCount();
        // Equal to the stored Ann in name, city and birth date. The uid is part of the primary key
        // too, but it does not keep the two from counting as duplicates.
        Record& rec = FillNamed(table, "Ann", Date(5, 5, 1950));
        // A marker value, set after the fill and just before Insert: a record turned away by the
        // answer must leave the last database result as it was.
        GnLastDbResult = 0x1234;
        EXPECT_EQ(rec.Insert(true), c.result) << c.answer;
        if (c.result != 0) {
            EXPECT_EQ(GnLastDbResult, 0x1234);
        }
        // By the third case two equal Anns are stored, and still there is one question for the
        // insert, not one for each match.
        EXPECT_EQ(question.asked, 1);
        ASSERT_EQ(table.Refresh(), kDbOk);
        EXPECT_EQ(table.GetRecordCount(), before + c.added);
    }
}

TEST_F(DuplicateTest, DifferentDuplicateFieldsOrNoCheckMeanNoQuestion)
{
    // An answer of 0 would drop the record, so a question asked by mistake shows in the insert
    // results as well as in the count.
    ScriptedQuestion question(0);
    // The first insert matches the stored Ann in the key but not in the birth date, the second in
    // the birth date but not in the name; neither is enough.
    EXPECT_EQ(InsertNamed(table, "Ann", Date(6, 6, 1960), true), 0);
    EXPECT_EQ(InsertNamed(table, "Bob", Date(5, 5, 1950), true), 0);
    SetCheckDuplicates(0);
    EXPECT_EQ(InsertNamed(table, "Ann", Date(5, 5, 1950), true), 0);
    EXPECT_EQ(question.asked, 0);
}

TEST_F(DuplicateTest, SkipDuplicatesDropsWithoutAsking)
{
    // The scripted answer would add the record, so the -1 below can only come from the skip
    // setting.
    ScriptedQuestion question(1);
    SetSkipDuplicates(1);
    const std::int32_t before = table.GetRecordCount();
    EXPECT_EQ(InsertNamed(table, "Ann", Date(5, 5, 1950), true), -1);
    EXPECT_EQ(question.asked, 0);
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
    EXPECT_EQ(table.GetRecordCount(), before);
}

TEST_F(DuplicateTest, AnEmptyDuplicateListComparesTheKeyAlone)
{
    ASSERT_EQ(table.Close(), kDbOk);
    // Opens the same SAMPLE table through the class without duplicate fields. The birth dates
    // differ, 1960 against 1950, which would raise no question in a plain SampleTable.
    KeyOnlyTable keyOnly;
    ASSERT_TRUE(keyOnly.Open());
    ScriptedQuestion question(0);
    EXPECT_EQ(InsertNamed(keyOnly, "Ann", Date(6, 6, 1960), true), -1);
    EXPECT_EQ(question.asked, 1);
}

TEST_F(DuplicateTest, WithoutADialogADuplicateIsAdded)
{
    // No ScriptedQuestion exists in this test, so nothing answers in its place; the insert then
    // goes through with 0.
    const std::int32_t before = table.GetRecordCount();
    EXPECT_EQ(InsertNamed(table, "Ann", Date(5, 5, 1950), true), 0);
    ASSERT_EQ(table.Refresh(), kDbOk);
    EXPECT_EQ(table.GetRecordCount(), before + 1);
}

TEST_F(UidTest, ACounterFileCutShortIsMadeAgainAboveTheHighestId)
{
    // Sizes 0 to 3 are the lengths too short for the four-byte counter. The table carries over
    // from one size to the next, so highest keeps growing.
    for (int size = 0; size <= 3; ++size) {
        SCOPED_TRACE(size);
        std::int32_t highest = 0;
        {
            SampleTable table;
            ASSERT_TRUE(table.Open());
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(InsertNamed(table, QString("n%1").arg(i)), 0);
            highest = table.GetRecord().GetUid();
        }
        // What a death or a full disk left while the file was being made.
        const QString uidPath = DataDir() + "SAMPLE.UID";
        {
            QFile file(uidPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // For size 0 nothing is written and the truncation alone leaves an empty file. The
            // block around it closes the file before the table opens.
            file.write(QByteArray(size, '\0'));
        }
        // First the open itself meets the short file. In the second round the file is cut after
        // the open, so the insert's reservation is what runs into it.
        for (bool reopen : {true, false}) {
            SampleTable table;
            ASSERT_TRUE(table.Open());
            if (!reopen) {
                QFile file(uidPath);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(QByteArray(size, '\0'));
            }
            ASSERT_EQ(InsertNamed(table, "after"), 0);
            EXPECT_GT(table.GetRecord().GetUid(), highest);
            highest = std::max(highest, table.GetRecord().GetUid());
            // The counter must have reached the id just used, or a later block could repeat it.
            EXPECT_GE(ReadCounter(uidPath), highest);
        }
    }
}

namespace {

constexpr const char* kCutAtInsertVar = "TESSARY_DB_TEST_CUT_AT_INSERT";

// Stops the process for good where the counter file is about to take its name.
class StopBeforeNaming final : public CounterFileSteps {
public:
    // Does not return, so the counter file does not get its name from this process. The word is
    // flushed first, because the parent waits for it before killing the child.
    void BeforeNaming(const QString&) override
    {
        std::cout << "STOPPED" << std::endl;
        for (;;)
            QThread::sleep(1);   // killed here
    }

private:
    SeamScope<CounterFileSteps> m_scope{*this};
};

}  // namespace

// Child: opens the table and inserts one record, stopping where the counter
// file is being made; with the order, it cuts the file short after the open.
TEST(UidChild, DISABLED_StopWhileMakingTheCounter)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    // Must exist before the table opens, since a missing counter file is already made during Open.
    StopBeforeNaming stop;
    SampleTable table;
    ASSERT_TRUE(table.Open());
    // Reached when the open did not stop. The file object closes at the end of this block, so the
    // two bytes are on file before the insert.
    if (qEnvironmentVariableIsSet(kCutAtInsertVar)) {
        QFile file(table.GetUidFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(2, '\0'));
    }
    (void)InsertNamed(table, "never");   // stops inside
    // Printed if neither the open nor the insert came to the naming step; the parent treats it as
    // a failure.
    std::cout << "NOT STOPPED" << std::endl;
}

TEST_F(UidTest, AUserKilledWhileMakingTheCounterFileLeavesNoIdToRepeat)
{
    struct Case {
        const char* what;
        // The value 2 rewrites the file as two zero bytes, and 4, a whole counter, leaves it alone
        // before the child starts.
        int sizeBeforeOpen;   // -1 missing
        // Tells the child to cut the file itself, between its open and its insert.
        bool cutAtInsert;
    };
    const Case cases[] = {
        {"missing at the open", -1, false},
        {"cut short before the open", 2, false},
        {"cut short while open", 4, true},
    };
    std::int32_t highest = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            SampleTable table;
            ASSERT_TRUE(table.Open());
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(InsertNamed(table, QString("%1 %2").arg(c.what).arg(i)), 0);
            highest = std::max(highest, table.GetRecord().GetUid());
        }
        const QString uidPath = DataDir() + "SAMPLE.UID";
        if (c.sizeBeforeOpen < 0) {
            ASSERT_TRUE(QFile::remove(uidPath));
        } else if (c.sizeBeforeOpen < 4) {
            QFile file(uidPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(c.sizeBeforeOpen, '\0'));
        }
        QProcessEnvironment orders;
        orders.insert(kChildDirVar, m_dir.path());
        if (c.cutAtInsert)
            orders.insert(kCutAtInsertVar, "1");
        auto child = StartChildTest("UidChild.DISABLED_StopWhileMakingTheCounter", orders);
        QByteArray out;
        // Output may arrive in pieces, so it is gathered until the word is complete; the loop also
        // ends when the child exits or is silent for 60 seconds.
        while (!out.contains("STOPPED") && child->waitForReadyRead(60000))
            out += child->readAllStandardOutput();
        // "NOT STOPPED" contains "STOPPED", so the first test alone would also accept a child that
        // ran through.
        ASSERT_TRUE(out.contains("STOPPED") && !out.contains("NOT STOPPED")) << out.toStdString();
        child->kill();
        // Waits until the child is really gone, so the open below meets what a dead process left
        // and not a living one.
        ASSERT_TRUE(child->waitForFinished(60000));

        SampleTable table;
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(InsertNamed(table, QString("%1 after").arg(c.what)), 0);
        // The new id must lie above those of the rows inserted before the kill, although the
        // counter file could not supply that number; the records in the table still can.
        EXPECT_GT(table.GetRecord().GetUid(), highest);
        highest = std::max(highest, table.GetRecord().GetUid());
        EXPECT_GE(ReadCounter(uidPath), highest);
    }
}
