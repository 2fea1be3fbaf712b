// Deleting the records of many values in one write: the values of no record
// passed over, a value of several records taking them all, a record another
// cursor holds stopping it there with those before it gone, a transaction
// rolled back bringing every one back, fields it cannot take, and the cursor
// and the count afterwards.
#include "EngineFixture.h"

#include "platform/dbengine/DbCursor.h"

namespace {

// Each test starts from the same twelve committed records, with m_cursor open on them. Deleting by
// kUid hits one record for a value, deleting by kCount hits four.
class DbDeleteByValuesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_path = CreatePeople();
        m_cursor = Open(m_path);
        ASSERT_NE(m_cursor, nullptr);
        // Twelve people, uid 1 to 12, key order not their uid order; count uid % 3.
        ASSERT_EQ(m_cursor->BeginTransaction(), kDbOk);
        for (std::int32_t uid = 1; uid <= 12; ++uid) {
            DbRecord r;
            m_cursor->InitRecord(r);
            // 5 and 12 have no common factor, so the twelve names P00 to P11 all differ. Uid 12
            // gets P00, uid 5 gets P01 and uid 10 gets P02, so key order mixes the uids. Two
            // digits make text order the same as number order.
            ASSERT_EQ(r.PutString(kLast, QStringLiteral("P%1").arg((uid * 5) % 12, 2, 10, QLatin1Char('0'))), kDbOk);
            ASSERT_EQ(r.PutInt(kUid, uid), kDbOk);
            ASSERT_EQ(r.PutInt(kCount, uid % 3), kDbOk);
            ASSERT_EQ(m_cursor->Append(r), kDbOk);
        }
        ASSERT_EQ(m_cursor->CommitTransaction(), kDbOk);
    }
    void TearDown() override
    {
        // The cursor is closed before the base fixture is taken down.
        m_cursor.reset();
        EngineFixture::TearDown();
    }
    // The uids left, in uid order.
    std::vector<std::int32_t> Uids()
    {
        std::vector<std::int32_t> uids;
        for (const QString& uid : Column(*m_cursor, kUid))
            uids.push_back(uid.toInt());
        std::sort(uids.begin(), uids.end());
        return uids;
    }

    QString m_path;
    std::unique_ptr<DbCursor> m_cursor;
};

TEST_F(DbDeleteByValuesTest, EachValuesRecordsGoAndTheValuesOfNoneArePassedOver)
{
    struct Case {
        const char* name;
        std::uint16_t field;
        std::vector<std::int32_t> values;
        std::vector<std::int32_t> deleted;
        std::vector<std::int32_t> left;
    };
    // The cases share one table, so each starts from what the one before left. The deleted list
    // holds the values that had records, in the order given, and not the records: 5, 99, 3 gives
    // 5, 3. The count value 0 belongs to uids 3, 6, 9 and 12; 3 is already gone, so three records
    // go but the list is just 0.
    const Case cases[] = {
        {"unique ids, one of no record", kUid, {5, 99, 3}, {5, 3}, {1, 2, 4, 6, 7, 8, 9, 10, 11, 12}},
        {"a value of several records", kCount, {0}, {0}, {1, 2, 4, 7, 8, 10, 11}},
        {"values already gone", kUid, {3, 6}, {}, {1, 2, 4, 7, 8, 10, 11}},
        {"none", kUid, {}, {}, {1, 2, 4, 7, 8, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From anywhere: the cursor on a record that goes.
        ASSERT_EQ(m_cursor->BeforeFirst(), kDbOk);
        ASSERT_EQ(m_cursor->Next(), kDbOk);
        // The 42 must be gone afterwards, which shows that the call replaces the list's contents,
        // even when nothing is deleted.
        std::vector<std::int32_t> deleted{42};
        EXPECT_EQ(m_cursor->DeleteByValues(c.field, c.values, deleted), kDbOk);
        EXPECT_EQ(deleted, c.deleted);
        std::int32_t count = 0;
        ASSERT_EQ(m_cursor->GetRecordCount(count), kDbOk);
        EXPECT_EQ(count, static_cast<std::int32_t>(c.left.size()));
        EXPECT_EQ(Uids(), c.left);
    }
}

TEST_F(DbDeleteByValuesTest, AfterwardsTheCursorStandsBeforeTheFirstRecord)
{
    // Starts on the last record, so the position found afterwards cannot be one the cursor merely
    // kept.
    ASSERT_EQ(m_cursor->AfterLast(), kDbOk);
    ASSERT_EQ(m_cursor->Prior(), kDbOk);
    std::vector<std::int32_t> deleted;
    ASSERT_EQ(m_cursor->DeleteByValues(kUid, {1, 2}, deleted), kDbOk);
    EXPECT_EQ(m_cursor->Prior(), kDbErrBof);
    ASSERT_EQ(m_cursor->Next(), kDbOk);
    std::int32_t seqNo = 0;
    EXPECT_EQ(m_cursor->GetSeqNo(seqNo), kDbOk);
    EXPECT_EQ(seqNo, 1);
}

TEST_F(DbDeleteByValuesTest, ARecordAnotherCursorHoldsStopsItThere)
{
    auto other = Open(m_path, 3);   // on the uid index
    ASSERT_NE(other, nullptr);
    DbRecord key;
    other->InitRecord(key);
    ASSERT_EQ(key.PutInt(kUid, 8), kDbOk);
    ASSERT_EQ(other->SetToKey(DbSearchCond::Equal, 1, key), kDbOk);
    // SetToKey only places the cursor before the match; Next moves onto it, and the read below
    // then locks that record.
    ASSERT_EQ(other->Next(), kDbOk);
    DbRecord held;
    ASSERT_EQ(other->Read(&held, DbLockType::Write), kDbOk);

    std::vector<std::int32_t> deleted;
    // Values are worked through in the given order: 4 goes and stays deleted, 8 is locked and ends
    // the call, and 12 is not reached.
    EXPECT_EQ(m_cursor->DeleteByValues(kUid, {4, 8, 12}, deleted), kDbErrRecLocked);
    EXPECT_EQ(deleted, std::vector<std::int32_t>{4});
    EXPECT_EQ(Uids(), (std::vector<std::int32_t>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}));

    ASSERT_EQ(other->UnlockAllRecords(), kDbOk);
    // Once the lock is released, the remaining values can be passed again. The list then holds 8
    // and 12 only, without the 4 of the first call.
    EXPECT_EQ(m_cursor->DeleteByValues(kUid, {8, 12}, deleted), kDbOk);
    EXPECT_EQ(deleted, (std::vector<std::int32_t>{8, 12}));
}

TEST_F(DbDeleteByValuesTest, ARolledBackTransactionBringsEveryOneBack)
{
    ASSERT_EQ(m_cursor->BeginTransaction(), kDbOk);
    std::vector<std::int32_t> deleted;
    // Counts 1 and 2 belong to the eight uids that 3 does not divide. Inside the transaction the
    // cursor already sees them gone.
    ASSERT_EQ(m_cursor->DeleteByValues(kCount, {1, 2}, deleted), kDbOk);
    EXPECT_EQ(Uids(), (std::vector<std::int32_t>{3, 6, 9, 12}));
    ASSERT_EQ(m_cursor->RollbackTransaction(), kDbOk);
    EXPECT_EQ(Uids().size(), 12u);
}

TEST_F(DbDeleteByValuesTest, OnlyAnIntegerFieldOfTheTableIsTaken)
{
    std::vector<std::int32_t> deleted;
    // A field of the wrong type and a field number the table does not have give different errors.
    // In both cases no record is deleted.
    EXPECT_EQ(m_cursor->DeleteByValues(kLast, {1}, deleted), kDbErrFieldType);
    EXPECT_EQ(m_cursor->DeleteByValues(0, {1}, deleted), kDbErrInvalidField);
    EXPECT_EQ(m_cursor->DeleteByValues(99, {1}, deleted), kDbErrInvalidField);
    EXPECT_EQ(Uids().size(), 12u);
}

}  // namespace
