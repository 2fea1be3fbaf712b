// The engine's fast paths keep their meaning: texts through reused buffers,
// the row a key search found read without a second lookup.
#include "EngineFixture.h"

namespace {

// ASCII, Latin, CJK, a surrogate pair, ASCII turning non-ASCII at the end,
// and a short text after long ones (a reused buffer must shrink).
const QString kTexts[] = {
    QStringLiteral("Abernathy-Longname"), QStringLiteral("Ünal"), QStringLiteral("日本語のテキスト"),
    QStringLiteral("Grin 😀 wide"), QStringLiteral("Plain then é"), QStringLiteral("Bo"),
};

}   // namespace

TEST_F(EngineFixture, TextsRoundTripThroughReusedBuffers)
{
    auto cursor = Open(CreatePeople());
    DbRecord r;
    cursor->InitRecord(r);
    int uid = 0;
    for (const QString& text : kTexts) {
        ASSERT_EQ(r.PutString(kLast, text), kDbOk);
        ASSERT_EQ(r.PutString(kFirst, text.left(3)), kDbOk);
        ASSERT_EQ(r.PutInt(kUid, ++uid), kDbOk);
        ASSERT_EQ(cursor->Append(r), kDbOk);   // one record, one statement: every bind reuses a buffer
    }
    // Read back in insertion order (the uid index) into one record, keeping
    // a copy of each text: the next Read must not write into a shared text.
    ASSERT_EQ(cursor->SwitchIndex(kUid, false), kDbOk);
    QStringList copies;
    QString text;
    bool blank = true;
    while (cursor->Next() == kDbOk) {
        ASSERT_EQ(cursor->Read(&r), kDbOk);
        ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
        copies << text;
    }
    ASSERT_EQ(copies.size(), static_cast<qsizetype>(std::size(kTexts)));
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        EXPECT_EQ(copies[static_cast<qsizetype>(i)], kTexts[i]);

    // The same texts as bound search keys.
    ASSERT_EQ(cursor->SwitchIndex(kDbPrimaryIndexId, false), kDbOk);
    DbRecord key;
    cursor->InitRecord(key);
    uid = 0;
    for (const QString& want : kTexts) {
        SCOPED_TRACE(want.toStdString());
        EXPECT_EQ(key.PutString(kLast, want), kDbOk);
        EXPECT_EQ(key.PutString(kFirst, want.left(3)), kDbOk);
        EXPECT_EQ(key.PutInt(kUid, ++uid), kDbOk);
        ASSERT_EQ(cursor->SetToKey(DbSearchCond::Equal, 3, key), kDbOk);
        ASSERT_EQ(cursor->Next(), kDbOk);
        ASSERT_EQ(cursor->Read(&r), kDbOk);
        EXPECT_EQ(r.GetString(kLast, text, blank), kDbOk);
        EXPECT_EQ(text, want);
    }
}

TEST_F(EngineFixture, ReadAfterAKeySearchIsTheFoundRecordUnlessTheCursorMoved)
{
    const QString path = CreatePeople();
    auto cursor = Open(path);
    AddPerson(*cursor, QStringLiteral("Adams"), QStringLiteral("Kim"), 1);
    AddPerson(*cursor, QStringLiteral("Baker"), QStringLiteral("Lee"), 2);
    AddPerson(*cursor, QStringLiteral("Cole"), QStringLiteral("Max"), 3);
    DbRecord key, r;
    cursor->InitRecord(key);
    QString text;
    bool blank = true;
    std::int32_t seq = 0;
    EXPECT_EQ(key.PutString(kLast, QStringLiteral("Baker")), kDbOk);

    struct Case { const char* what; int move; const char* last; int seq; };
    // move: 0 Next; 1 Next, Prior, Next; 2 GoToSeqNo(3); 3 Next then a locked Read
    const Case cases[] = {
        {"next", 0, "Baker", 2},
        {"back and forth", 1, "Baker", 2},
        {"elsewhere", 2, "Cole", 3},
        {"locked read", 3, "Baker", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(cursor->SetToKey(DbSearchCond::Equal, 1, key), kDbOk);
        DbLockType lock = DbLockType::None;
        switch (c.move) {
        case 0: ASSERT_EQ(cursor->Next(), kDbOk); break;
        case 1:
            ASSERT_EQ(cursor->Next(), kDbOk);
            ASSERT_EQ(cursor->Prior(), kDbOk);
            ASSERT_EQ(cursor->Next(), kDbOk);
            break;
        case 2: ASSERT_EQ(cursor->GoToSeqNo(3), kDbOk); break;
        case 3:
            ASSERT_EQ(cursor->Next(), kDbOk);
            lock = DbLockType::Write;
            break;
        }
        ASSERT_EQ(cursor->Read(&r, lock), kDbOk);
        EXPECT_EQ(r.GetString(kLast, text, blank), kDbOk);
        EXPECT_EQ(text, QString::fromUtf8(c.last));
        ASSERT_EQ(cursor->GetSeqNo(seq), kDbOk);
        EXPECT_EQ(seq, c.seq);
        bool locked = false;
        ASSERT_EQ(cursor->IsRecordLocked(locked), kDbOk);
        EXPECT_EQ(locked, lock != DbLockType::None);
        ASSERT_EQ(cursor->UnlockAllRecords(), kDbOk);
        // A second Read is a fresh one and agrees.
        ASSERT_EQ(cursor->Read(&r), kDbOk);
        EXPECT_EQ(r.GetString(kLast, text, blank), kDbOk);
        EXPECT_EQ(text, QString::fromUtf8(c.last));
    }

    // The search reads the data version in its own transaction: another
    // cursor's change before it is still reported, and seen by the search.
    auto other = Open(path);
    bool changed = true;
    ASSERT_EQ(cursor->HasChanged(changed), kDbOk);
    ASSERT_EQ(other->GoToSeqNo(2), kDbOk);
    ASSERT_EQ(other->Delete(), kDbOk);
    ASSERT_EQ(cursor->SetToKey(DbSearchCond::Equal, 1, key), kDbErrRecNotFound);
    ASSERT_EQ(cursor->HasChanged(changed), kDbOk);
    EXPECT_TRUE(changed);
    std::int32_t count = 0;
    ASSERT_EQ(cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 2);
}

// More records than a snapshot reads at first: every way past its first rows
// finds the same order as a table read whole.
TEST_F(EngineFixture, LargeTableReadsItsOrderOnlyWhenAMoveNeedsIt)
{
    const QString path = CreatePeople();
    constexpr int kCount = 700;
    {
        auto writer = Open(path);
        ASSERT_EQ(writer->BeginTransaction(), kDbOk);
        for (int i = 0; i < kCount; ++i)   // key order differs from insertion order
            ASSERT_EQ(AddPerson(*writer, QStringLiteral("N%1").arg((i * 389) % kCount, 4, 10, QLatin1Char('0')),
                                QString(), i + 1), kDbOk);
        ASSERT_EQ(writer->CommitTransaction(), kDbOk);
    }
    auto name = [](int seq) { return QStringLiteral("N%1").arg(seq - 1, 4, 10, QLatin1Char('0')); };
    DbRecord r;
    QString text;
    bool blank = true;
    std::int32_t n = 0;
    struct Way { const char* what; int seq; };
    const Way ways[] = {{"count", 0}, {"row number", 600}, {"last from the end", kCount}, {"next all the way", -1}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        auto cursor = Open(path);
        ASSERT_EQ(cursor->GetRecordCount(n), kDbOk);
        EXPECT_EQ(n, kCount);
        if (way.seq == kCount) {
            ASSERT_EQ(cursor->AfterLast(), kDbOk);
            ASSERT_EQ(cursor->Prior(), kDbOk);
        } else if (way.seq > 0) {
            ASSERT_EQ(cursor->GoToSeqNo(way.seq), kDbOk);
        } else if (way.seq < 0) {
            int seen = 0;
            while (cursor->Next() == kDbOk) {
                ASSERT_EQ(cursor->Read(&r), kDbOk);
                EXPECT_EQ(r.GetString(kLast, text, blank), kDbOk);
                ASSERT_EQ(text, name(++seen));
            }
            EXPECT_EQ(seen, kCount);
            continue;
        } else {
            continue;
        }
        ASSERT_EQ(cursor->Read(&r), kDbOk);
        EXPECT_EQ(r.GetString(kLast, text, blank), kDbOk);
        EXPECT_EQ(text, name(way.seq));
        ASSERT_EQ(cursor->GetSeqNo(n), kDbOk);
        EXPECT_EQ(n, way.seq);
    }

    // A key search past the first rows knows its row number; a delete at the
    // edge of the first rows leaves the crack before the next record.
    auto cursor = Open(path);
    DbRecord key;
    cursor->InitRecord(key);
    EXPECT_EQ(key.PutString(kLast, name(650)), kDbOk);
    ASSERT_EQ(cursor->SetToKey(DbSearchCond::Equal, 1, key), kDbOk);
    ASSERT_EQ(cursor->Next(), kDbOk);
    ASSERT_EQ(cursor->GetSeqNo(n), kDbOk);
    EXPECT_EQ(n, 650);
    auto edge = Open(path);
    ASSERT_EQ(edge->GoToSeqNo(256), kDbOk);
    ASSERT_EQ(edge->Delete(), kDbOk);
    ASSERT_EQ(edge->Next(), kDbOk);
    ASSERT_EQ(edge->Read(&r), kDbOk);
    EXPECT_EQ(r.GetString(kLast, text, blank), kDbOk);
    EXPECT_EQ(text, name(257));
    ASSERT_EQ(edge->GetRecordCount(n), kDbOk);
    EXPECT_EQ(n, kCount - 1);

    // Another cursor's change before the rest is read: the cursor takes the
    // table again, keeps its record, and the change stays reported.
    auto reader = Open(path);
    bool changed = true;
    ASSERT_EQ(reader->HasChanged(changed), kDbOk);
    ASSERT_EQ(reader->GoToSeqNo(5), kDbOk);
    ASSERT_EQ(edge->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(edge->Delete(), kDbOk);
    ASSERT_EQ(reader->GoToSeqNo(600), kDbOk);
    ASSERT_EQ(reader->Read(&r), kDbOk);
    EXPECT_EQ(r.GetString(kLast, text, blank), kDbOk);
    EXPECT_EQ(text, name(602));   // two gone before it: the 600th of the table as it is now
    ASSERT_EQ(reader->GetRecordCount(n), kDbOk);
    EXPECT_EQ(n, kCount - 2);
    ASSERT_EQ(reader->HasChanged(changed), kDbOk);
    EXPECT_TRUE(changed);
}

// A cursor reads only the first rows at open. When another user changed the
// table before a move goes past them, the cursor goes on from its record in
// the table as it is now, as after a refresh; a full scan (Next and Read from
// the first) reads the table as it stood when the scan began.
TEST_F(EngineFixture, AMovePastTheFirstRowsAfterAnotherUsersChangeGoesOnFromItsRecord)
{
    constexpr int kCount = 300;   // past every partial read but the whole one
    auto name = [](int seq) { return QStringLiteral("N%1").arg(seq - 1, 4, 10, QLatin1Char('0')); };
    struct Case {
        const char* what;
        bool scan;          // there by Next and Read from the first, else by row number
        int changeAt;       // the row the other user deletes, or 0: it adds one
        QString next;       // the record after the 32nd
        std::int32_t seqNo;
        std::int32_t count;
    };
    const Case cases[] = {
        {"one deleted before it", false, 5, name(33), 32, kCount - 1},
        {"one deleted past the first rows", false, 40, name(33), 33, kCount - 1},
        {"one added right after it", false, 0, QStringLiteral("N0031a"), 33, kCount + 1},
        {"a scan, one deleted before it", true, 5, name(33), 33, kCount},
        {"a scan, one added right after it", true, 0, name(33), 33, kCount},
    };
    int table = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = CreatePeople(QStringLiteral("WALK%1.DB").arg(++table));
        {
            auto writer = Open(path);
            ASSERT_EQ(writer->BeginTransaction(), kDbOk);
            for (int i = 1; i <= kCount; ++i)
                ASSERT_EQ(AddPerson(*writer, name(i), QString(), i), kDbOk);
            ASSERT_EQ(writer->CommitTransaction(), kDbOk);
        }
        auto walker = Open(path);
        auto other = Open(path);
        bool changed = true;
        ASSERT_EQ(walker->HasChanged(changed), kDbOk);
        DbRecord r;
        QString text;
        bool blank = true;
        for (int seq = c.scan ? 1 : 32; seq <= 32; ++seq) {
            ASSERT_EQ(c.scan ? walker->Next() : walker->GoToSeqNo(32), kDbOk);
            ASSERT_EQ(walker->Read(&r), kDbOk);
            ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
            ASSERT_EQ(text, name(seq));
        }
        if (c.changeAt > 0) {
            ASSERT_EQ(other->GoToSeqNo(c.changeAt), kDbOk);
            ASSERT_EQ(other->Delete(), kDbOk);
        } else {
            ASSERT_EQ(AddPerson(*other, QStringLiteral("N0031a"), QString(), kCount + 1), kDbOk);
        }
        ASSERT_EQ(walker->Next(), kDbOk);
        ASSERT_EQ(walker->Read(&r), kDbOk);
        ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
        EXPECT_EQ(text, c.next);
        std::int32_t n = 0;
        ASSERT_EQ(walker->GetSeqNo(n), kDbOk);
        EXPECT_EQ(n, c.seqNo);
        ASSERT_EQ(walker->GetRecordCount(n), kDbOk);
        EXPECT_EQ(n, c.count);
        if (c.scan)
            continue;
        // On to the end: every record of the table as it is now, once.
        int seen = c.seqNo;
        while (walker->Next() == kDbOk)
            ++seen;
        EXPECT_EQ(seen, c.count);
        ASSERT_EQ(walker->HasChanged(changed), kDbOk);
        EXPECT_TRUE(changed);
    }
}
