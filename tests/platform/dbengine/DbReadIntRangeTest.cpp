// One integer field over a range of rows at once: the same values a
// GoToSeqNo and ReadInt per row would give, by both ways of reading (a
// lookup per row for few rows, one pass for many), at the range's edges,
// under a filter, beside another cursor's deletes, and on a snapshot that
// was taken partly before the table changed.
#include "EngineFixture.h"

#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbRowQuery.h"

#include <algorithm>
#include <optional>

namespace {

using Values = std::vector<std::optional<std::int32_t>>;

class DbReadIntRangeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_path = CreatePeople();
        m_cursor = Open(m_path);
        ASSERT_NE(m_cursor, nullptr);
    }
    void TearDown() override
    {
        m_other.reset();
        m_cursor.reset();
        EngineFixture::TearDown();
    }
    // n people whose key order (by last name) is not their insertion order;
    // uid i + 1, count (i * 7) % 5 and blank for every sixth.
    void AddPeople(DbCursor& cursor, int n)
    {
        ASSERT_EQ(cursor.BeginTransaction(), kDbOk);
        for (int i = 0; i < n; ++i) {
            DbRecord r;
            cursor.InitRecord(r);
            ASSERT_EQ(r.PutString(kLast, QStringLiteral("P%1").arg((i * 37) % n, 4, 10, QLatin1Char('0'))), kDbOk);
            ASSERT_EQ(r.PutInt(kUid, i + 1), kDbOk);
            if (i % 6 != 0) {
                ASSERT_EQ(r.PutInt(kCount, (i * 7) % 5), kDbOk);
            }
            ASSERT_EQ(cursor.Append(r), kDbOk);
        }
        ASSERT_EQ(cursor.CommitTransaction(), kDbOk);
    }
    // What ReadInt answers row by row (none where it finds no value).
    static Values PerRow(DbCursor& cursor, std::uint16_t field, std::int32_t first, std::int32_t count)
    {
        Values values;
        for (std::int32_t n = first; n < first + count; ++n) {
            EXPECT_EQ(cursor.GoToSeqNo(n), kDbOk) << n;
            std::int32_t value = 0;
            bool blank = true;
            const DbResult r = cursor.ReadInt(field, value, blank);
            values.push_back(r == kDbOk && !blank ? std::optional<std::int32_t>(value) : std::nullopt);
        }
        return values;
    }
    Values Range(std::uint16_t field, std::int32_t first, std::int32_t count, DbCursor* cursor = nullptr)
    {
        Values values;
        EXPECT_EQ((cursor ? *cursor : *m_cursor).ReadIntRange(field, first, count, values), kDbOk);
        return values;
    }

    QString m_path;
    std::unique_ptr<DbCursor> m_cursor;
    std::unique_ptr<DbCursor> m_other;
};

// Ranges of a 400-row table: short ones are looked up row by row, long ones
// read in one pass; both answer what the rows hold, blanks as none.
TEST_F(DbReadIntRangeTest, ARangeHoldsTheValuesOfItsRowsInRowOrder)
{
    AddPeople(*m_cursor, 400);
    ASSERT_EQ(m_cursor->BeforeFirst(), kDbOk);
    struct Case {
        const char* what;
        std::int32_t first;
        std::int32_t count;
    };
    const Case cases[] = {
        {"the first row", 1, 1},          {"the last row", 400, 1},
        {"a few in the middle", 201, 5},  {"a few past the first rows read", 300, 10},
        {"many from the first", 1, 100},  {"many to the last", 151, 250},
        {"all of them", 1, 400},
    };
    for (const Case& c : cases) {
        for (std::uint16_t field : {kUid, kCount}) {
            const Values range = Range(field, c.first, c.count);
            EXPECT_EQ(range, PerRow(*m_cursor, field, c.first, c.count)) << c.what << ", field " << field;
        }
    }
    // Each uid once, in the order's rows (not the order of insertion).
    const Values all = Range(kUid, 1, 400);
    EXPECT_NE(all[1], std::optional<std::int32_t>(2));
    EXPECT_EQ(std::count(all.begin(), all.end(), std::nullopt), 0);
}

TEST_F(DbReadIntRangeTest, EdgesAndBadArgumentsAreRefusedAndTheCursorStays)
{
    AddPeople(*m_cursor, 10);
    ASSERT_EQ(m_cursor->GoToSeqNo(4), kDbOk);
    Values values{1};
    EXPECT_EQ(m_cursor->ReadIntRange(kUid, 0, 1, values), kDbErrBof);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(m_cursor->ReadIntRange(kUid, 10, 2, values), kDbErrEof);
    EXPECT_EQ(m_cursor->ReadIntRange(kUid, 11, 1, values), kDbErrEof);
    EXPECT_EQ(m_cursor->ReadIntRange(kUid, 1, -1, values), kDbErrInvalidParam);
    EXPECT_EQ(m_cursor->ReadIntRange(99, 1, 1, values), kDbErrInvalidField);
    EXPECT_EQ(m_cursor->ReadIntRange(kLast, 1, 1, values), kDbErrFieldType);
    EXPECT_EQ(m_cursor->ReadIntRange(kUid, 5, 0, values), kDbOk);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(Range(kUid, 10, 1).size(), 1u);
    std::int32_t seqNo = 0;
    ASSERT_EQ(m_cursor->GetSeqNo(seqNo), kDbOk);
    EXPECT_EQ(seqNo, 4);
}

// Under a filter the rows are the filter's; a pass over the whole table
// must not let the other records in.
TEST_F(DbReadIntRangeTest, AFiltersRowsAreTheRange)
{
    AddPeople(*m_cursor, 100);
    ASSERT_EQ(m_cursor->SetFilter({DbQueryTerm{kCount, DbMatch::Equal, std::int64_t{2}, false, false}}), kDbOk);
    std::int32_t count = 0;
    ASSERT_EQ(m_cursor->GetRecordCount(count), kDbOk);
    ASSERT_GT(count, 10);
    const Values all = Range(kUid, 1, count);
    EXPECT_EQ(all, PerRow(*m_cursor, kUid, 1, count));
    EXPECT_EQ(Range(kUid, 3, 1), PerRow(*m_cursor, kUid, 3, 1));
    EXPECT_EQ(Range(kCount, 1, count), Values(static_cast<std::size_t>(count), 2));
}

// Records another cursor deleted keep their rows in the snapshot and read as
// none, by either way of reading; a record it added is not among the rows
// until the snapshot is renewed.
TEST_F(DbReadIntRangeTest, AnotherCursorsDeletesAreNoneAndItsAppendsWaitForARefresh)
{
    AddPeople(*m_cursor, 400);
    ASSERT_EQ(m_cursor->GoToSeqNo(400), kDbOk);   // the whole order in the snapshot
    const Values before = Range(kUid, 1, 400);
    m_other = Open(m_path);
    for (std::int32_t n : {400, 199, 1}) {   // from the last: no row moves before the next
        ASSERT_EQ(m_other->GoToSeqNo(n), kDbOk);
        ASSERT_EQ(m_other->Delete(), kDbOk);
    }
    ASSERT_EQ(AddPerson(*m_other, QStringLiteral("A first"), QString(), 5000), kDbOk);
    Values expected = before;
    for (std::size_t gone : {0u, 198u, 399u})
        expected[gone] = std::nullopt;
    EXPECT_EQ(Range(kUid, 1, 400), expected);
    EXPECT_EQ(Range(kUid, 198, 3), Values(expected.begin() + 197, expected.begin() + 200));
    EXPECT_EQ(Range(kUid, 1, 400), PerRow(*m_cursor, kUid, 1, 400));
    ASSERT_EQ(m_cursor->Refresh(), kDbOk);
    std::int32_t count = 0;
    ASSERT_EQ(m_cursor->GetRecordCount(count), kDbOk);
    ASSERT_EQ(count, 398);
    const Values after = Range(kUid, 1, count);
    EXPECT_EQ(after.front(), std::optional<std::int32_t>(5000));
    EXPECT_EQ(std::count(after.begin(), after.end(), std::nullopt), 0);
}

// A snapshot of only its first rows (just opened) that must be completed
// after another cursor changed the table is renewed, as GoToSeqNo renews it:
// the range is then the new snapshot's rows.
TEST_F(DbReadIntRangeTest, APartSnapshotCompletedAfterAChangeIsTheNewOnes)
{
    AddPeople(*m_cursor, 400);
    m_other = Open(m_path);
    ASSERT_EQ(m_other->GoToSeqNo(350), kDbOk);
    ASSERT_EQ(m_other->Delete(), kDbOk);
    std::unique_ptr<DbCursor> fresh = Open(m_path);
    ASSERT_EQ(fresh->BeforeFirst(), kDbOk);
    ASSERT_EQ(m_other->GoToSeqNo(10), kDbOk);
    ASSERT_EQ(m_other->Delete(), kDbOk);
    const Values range = Range(kUid, 300, 99, fresh.get());
    EXPECT_EQ(std::count(range.begin(), range.end(), std::nullopt), 0);
    std::int32_t count = 0;
    ASSERT_EQ(fresh->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 398);
    EXPECT_EQ(range, PerRow(*fresh, kUid, 300, 99));
    ASSERT_EQ(fresh->Close(), kDbOk);
}

}  // namespace
