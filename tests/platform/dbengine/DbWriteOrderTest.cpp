// A cursor's own writes keep its snapshot exact without reading the order
// again: appends land where the index puts them, row numbers follow, and
// another cursor's change still waits for a refresh.
#include "EngineFixture.h"

#include <iterator>

namespace {

struct Add {
    const char* last;
    const char* first;
    std::int32_t uid;
    bool ask;   // ask the row number right after (merges what is pending)
};

// Start, end, middle, before and between rows appended just before, a
// first name equal without case to a stored one (ties go by the primary
// key), a blank first name, and a last name equal to a stored one.
constexpr Add kAdds[] = {
    {"A", "b", 10, false},  {"Z", "Z", 90, false}, {"N", "M", 55, true},    {"B", "B", 15, false},
    {"AA", "a", 12, false}, {"Y", "z", 85, true},  {"M", "M", 49, false},   {"Q", "", 60, false},
    {"AB", "c", 13, true},  {"M", "m", 51, false}, {"ZZ", "zz", 95, false}, {"0", "0", 1, true},
};

}   // namespace

class WriteOrderTest : public EngineFixture {
protected:
    // The uids in the index's order, as another cursor reads the table now.
    QStringList Uids(const QString& path, std::uint16_t index)
    {
        auto fresh = Open(path, index);
        return Column(*fresh, kUid);
    }
};

TEST_F(WriteOrderTest, OwnAppendsLandWhereTheIndexPutsThem)
{
    const std::uint16_t indexes[] = {0, kUid, kFirst};
    for (std::uint16_t index : indexes) {
        SCOPED_TRACE(index);
        const QString path = CreatePeople(QStringLiteral("P%1.DB").arg(index));
        auto cursor = Open(path, index);
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("M"), QStringLiteral("m"), 50), kDbOk);
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("C"), QStringLiteral("c"), 20), kDbOk);
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("T"), QStringLiteral("t"), 80), kDbOk);
        std::int32_t n = 0;
        ASSERT_EQ(cursor->GetSeqNo(n), kDbOk);
        int count = 3;
        DbRecord r;
        for (const Add& add : kAdds) {
            SCOPED_TRACE(add.uid);
            ASSERT_EQ(AddPerson(*cursor, QString::fromLatin1(add.last), QString::fromLatin1(add.first), add.uid), kDbOk);
            ++count;
            // The refresh a caller makes first, then a rewrite of a field
            // outside every key, as a caller fills in a record just added.
            ASSERT_EQ(cursor->Refresh(), kDbOk);
            ASSERT_EQ(cursor->Read(&r), kDbOk);
            ASSERT_EQ(r.PutInt(kCount, add.uid), kDbOk);
            ASSERT_EQ(cursor->Modify(r), kDbOk);
            ASSERT_EQ(cursor->GetRecordCount(n), kDbOk);
            EXPECT_EQ(n, count);
            if (add.ask) {
                ASSERT_EQ(cursor->GetSeqNo(n), kDbOk);
                EXPECT_EQ(n, Uids(path, index).indexOf(QString::number(add.uid)) + 1);
            }
        }
        // A move from the last record appended, then the whole order.
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("MA"), QStringLiteral("ma"), 70), kDbOk);
        ++count;
        ASSERT_EQ(cursor->Prior(), kDbOk);
        ASSERT_EQ(cursor->Next(), kDbOk);
        ASSERT_EQ(cursor->Read(&r), kDbOk);
        std::int32_t uid = 0;
        bool blank = true;
        EXPECT_EQ(r.GetInt(kUid, uid, blank), kDbOk);
        EXPECT_EQ(uid, 70);
        const QStringList expected = Uids(path, index);
        ASSERT_EQ(expected.size(), count);
        for (int seq = 1; seq <= count; ++seq) {
            ASSERT_EQ(cursor->GoToSeqNo(seq), kDbOk);
            ASSERT_EQ(cursor->Read(&r), kDbOk);
            EXPECT_EQ(r.GetInt(kUid, uid, blank), kDbOk);
            EXPECT_EQ(QString::number(uid), expected[seq - 1]) << "row " << seq;
        }
        EXPECT_EQ(Column(*cursor, kUid), expected);
    }
}

TEST_F(WriteOrderTest, AppendsThenADeleteAndATransaction)
{
    const QString path = CreatePeople();
    auto cursor = Open(path);
    for (const Add& add : kAdds)
        ASSERT_EQ(AddPerson(*cursor, QString::fromLatin1(add.last), QString::fromLatin1(add.first), add.uid), kDbOk);
    // Deleting the record just appended leaves the crack before its follower.
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("N"), QStringLiteral("x"), 56), kDbOk);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("MM"), QStringLiteral("x"), 52), kDbOk);
    ASSERT_EQ(cursor->Delete(), kDbOk);
    ASSERT_EQ(cursor->Next(), kDbOk);
    DbRecord r;
    ASSERT_EQ(cursor->Read(&r), kDbOk);
    QString last;
    bool blank = true;
    EXPECT_EQ(r.GetString(kLast, last, blank), kDbOk);
    EXPECT_EQ(last, QStringLiteral("N"));
    // Appends in a transaction, then after it.
    ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("D"), QStringLiteral("x"), 30), kDbOk);
    ASSERT_EQ(cursor->CommitTransaction(), kDbOk);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("E"), QStringLiteral("x"), 31), kDbOk);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("DD"), QStringLiteral("x"), 32), kDbOk);
    std::int32_t n = 0;
    ASSERT_EQ(cursor->GetSeqNo(n), kDbOk);
    const QStringList expected = Uids(path, 0);
    EXPECT_EQ(n, expected.indexOf(QStringLiteral("32")) + 1);
    ASSERT_EQ(cursor->GetRecordCount(n), kDbOk);
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(Column(*cursor, kUid), expected);
}

TEST_F(WriteOrderTest, AnotherCursorsAppendWaitsForTheRefreshAfterAnOwnAppend)
{
    const QString path = CreatePeople();
    auto mine = Open(path);
    auto other = Open(path);
    ASSERT_EQ(AddPerson(*mine, QStringLiteral("M"), QStringLiteral("m"), 1), kDbOk);
    ASSERT_EQ(AddPerson(*mine, QStringLiteral("T"), QStringLiteral("t"), 2), kDbOk);
    std::int32_t n = 0;
    ASSERT_EQ(mine->GetRecordCount(n), kDbOk);
    ASSERT_EQ(AddPerson(*mine, QStringLiteral("P"), QStringLiteral("p"), 3), kDbOk);
    ASSERT_EQ(AddPerson(*other, QStringLiteral("A"), QStringLiteral("a"), 4), kDbOk);
    // The snapshot is the one the write renewed, with the record it wrote.
    ASSERT_EQ(mine->GetRecordCount(n), kDbOk);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(mine->GetSeqNo(n), kDbOk);
    EXPECT_EQ(n, 2);
    bool changed = false;
    ASSERT_EQ(mine->HasChanged(changed), kDbOk);
    EXPECT_TRUE(changed);
    ASSERT_EQ(mine->Refresh(), kDbOk);
    ASSERT_EQ(mine->GetSeqNo(n), kDbOk);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(mine->GetRecordCount(n), kDbOk);
    EXPECT_EQ(n, 4);
}

// A walk from a key search goes on over the rows it found while another
// cursor appends to the table (as a copy of one record's rows does).
TEST_F(WriteOrderTest, AWalkFromAKeySearchGoesOnWhileAnotherCursorAppends)
{
    const QString path = CreatePeople();
    int added = 0;
    int serial = 0;
    for (const DbSearchCond cond : {DbSearchCond::Equal, DbSearchCond::GreaterEqual}) {
      for (const bool scan : {false, true}) {
        SCOPED_TRACE(scan);
        SCOPED_TRACE(static_cast<int>(cond));
        auto walker = Open(path, kUid);
        auto writer = Open(path, kUid);
        // The walker's own appends, not yet read back from the table.
        ++serial;
        for (int i = 1; i <= 6; ++i)
            ASSERT_EQ(AddPerson(*walker, QStringLiteral("Walk%1-%2").arg(serial).arg(i), QStringLiteral("x"), serial * 10 + i), kDbOk);
        DbRecord key;
        walker->InitRecord(key);
        ASSERT_EQ(key.PutInt(kUid, serial * 10 + 2), kDbOk);
        if (scan)
            ASSERT_EQ(walker->BeforeFirst(), kDbOk);
        else
            ASSERT_EQ(walker->SetToKey(cond, 1, key), kDbOk);
        QStringList seen;
        DbRecord r;
        for (DbResult rc = walker->Next(); rc == kDbOk; rc = walker->Next()) {
            ASSERT_EQ(walker->Read(&r), kDbOk);
            std::int32_t uid = 0;
            bool blank = true;
            ASSERT_EQ(r.GetInt(kUid, uid, blank), kDbOk);
            seen << QString::number(uid);
            if (uid >= serial * 10 && uid < serial * 10 + 10) {
                ++added;
                const std::int32_t copyUid = 1000 + added;
                ASSERT_EQ(AddPerson(*writer, QStringLiteral("Copy%1").arg(added), QStringLiteral("y"), copyUid), kDbOk);
            }
        }
        QStringList expected;
        for (int i = scan ? 1 : 2; i <= 6; ++i)
            expected << QString::number(serial * 10 + i);
        seen.removeIf([&](const QString& uid) { return uid.toInt() < serial * 10 || uid.toInt() >= serial * 10 + 10; });
        EXPECT_EQ(seen, expected);
      }
    }
}

TEST_F(WriteOrderTest, AWalkOverAUniqueIndexGoesOnWhileItsRowsChangeTheirPrimaryKey)
{
    for (const bool bUnique : {true, false}) {
        SCOPED_TRACE(bUnique);
        const QString path = Path(bUnique ? QStringLiteral("U.DB") : QStringLiteral("N.DB"));
        ASSERT_EQ(m_engine->CreateTable(path, PeopleFields()), kDbOk);
        DbIndexDesc primary;
        primary.name = QStringLiteral("Key");
        primary.primary = true;
        primary.fields = {kLast, kFirst, kUid};
        ASSERT_EQ(m_engine->AddIndex(path, primary), kDbOk);
        DbIndexDesc uid;
        uid.name = QStringLiteral("_Uid");
        uid.fields = {kUid};
        uid.unique = bUnique;
        std::uint16_t id = 0;
        ASSERT_EQ(m_engine->AddIndex(path, uid, &id), kDbOk);
        {
            auto writer = Open(path);
            for (int i = 1; i <= 20; ++i)
                ASSERT_EQ(AddPerson(*writer, QStringLiteral("L%1").arg(100 - i), QStringLiteral("F"), i), kDbOk);
        }
        // Every row once, in uid order, though each write moves it in the primary order.
        auto cursor = Open(path, id);
        ASSERT_EQ(cursor->BeforeFirst(), kDbOk);
        DbRecord r;
        cursor->InitRecord(r);
        QStringList visited;
        while (cursor->Next() == kDbOk) {
            ASSERT_EQ(cursor->Read(&r), kDbOk);
            std::int32_t n = 0;
            bool bBlank = false;
            ASSERT_EQ(r.GetInt(kUid, n, bBlank), kDbOk);
            visited << QString::number(n);
            ASSERT_EQ(r.PutString(kLast, QStringLiteral("A%1").arg(n, 2, 10, QLatin1Char('0'))), kDbOk);
            ASSERT_EQ(cursor->Modify(r), kDbOk);
        }
        QStringList all;
        for (int i = 1; i <= 20; ++i)
            all << QString::number(i);
        EXPECT_EQ(visited, all);
        EXPECT_EQ(Uids(path, 0), all);   // the primary order is the new names'
    }
}
