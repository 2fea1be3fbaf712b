// The engine's fast paths keep their meaning: texts through reused buffers,
// the row a key search found read without a second lookup, key searches
// planned once per shape.
#include "EngineFixture.h"

#include "platform/dbengine/DbSqlite.h"

#include <string>
#include <vector>

namespace {

// ASCII, Latin, CJK, a surrogate pair, ASCII turning non-ASCII at the end,
// and a short text after long ones (a reused buffer must shrink); ASCII
// texts of eight units and around sixteen, and a last unit beyond ASCII
// after eight of ASCII (the encoder's blocks of eight and their ends);
// texts of one to seven units, ASCII and with a unit beyond it first, last
// or in the middle (the encoder's first and last four).
const QString kTexts[] = {
    QStringLiteral("Abernathy-Longname"), QStringLiteral("Ünal"), QStringLiteral("日本語のテキスト"),
    QStringLiteral("Grin 😀 wide"), QStringLiteral("Plain then é"), QStringLiteral("Bo"),
    QStringLiteral("Exactly8"), QStringLiteral("Nine long"), QStringLiteral("Fifteen letters"),
    QStringLiteral("Sixteen letters!"), QStringLiteral("Seventeen letters"), QStringLiteral("Eight or ü"),
    QStringLiteral("Sixteen then 😀"), QStringLiteral("Short"), QStringLiteral("a"), QStringLiteral("abc"),
    QStringLiteral("Four"), QStringLiteral("Sevenly"), QStringLiteral("Fivé"), QStringLiteral("éfour"),
    QStringLiteral("ab€de"), QStringLiteral("Sixth😀"), QStringLiteral("ü"),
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

// The decode of a stored text gives what QString::fromUtf8 gives, whatever
// string it lands in: none yet, one of its own (kept and resized, also one
// whose text begins past the start of its storage), or one the caller
// shares (which keeps its old text).
TEST(DbUtf8IntoTest, DecodesAsFromUtf8IntoEveryKindOfString)
{
    const QByteArray ascii24 = "abcdefghijklmnopqrstuvwx";
    std::vector<QByteArray> texts = {
        "", "a", "Bo", "seven77", "eight888", "nine99999", "fifteen15151515", "sixteen161616161",
        "seventeen17171717", ascii24, ascii24 + "y", ascii24 + ascii24 + "z",
        "\xEF\xBB\xBF" "after a byte-order mark",   // dropped, as fromUtf8 drops it
        "bad \xFF byte", "cut at the end \xC3", "\x80 a lone continuation", "Grin \xF0\x9F\x98\x80 wide",
    };
    // A non-ASCII letter at each place the widening works in chunks: the
    // first byte, inside and at the ends of the first eight and sixteen,
    // and in the rest read as an overlapping last eight.
    for (int at : {0, 7, 8, 15, 16, 20, 23}) {
        QByteArray t = ascii24;
        t.replace(at, 1, "\xC3\xA9");
        texts.push_back(t);
    }
    for (const QByteArray& bytes : texts) {
        SCOPED_TRACE(bytes.toStdString());
        const QString want = QString::fromUtf8(bytes);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
        const int n = static_cast<int>(bytes.size());

        QString none;
        DbUtf8Into(data, n, none);
        EXPECT_EQ(none, want);

        QString own = QString(64, QLatin1Char('x'));
        const QChar* storage = own.constData();
        DbUtf8Into(data, n, own);
        EXPECT_EQ(own, want);
        if (!want.isEmpty()) {
            EXPECT_EQ(own.constData(), storage);   // long enough: no new storage
        }

        QString small = QStringLiteral("q");
        DbUtf8Into(data, n, small);
        EXPECT_EQ(small, want);

        // Its own, with the text begun far into the storage (the front
        // removed): only the room after the start may be written.
        QString tail = QString(64, QLatin1Char('x'));
        tail.remove(0, 60);
        DbUtf8Into(data, n, tail);
        EXPECT_EQ(tail, want);

        QString shared = QStringLiteral("the caller's own text");
        const QString sharer = shared;
        DbUtf8Into(data, n, shared);
        EXPECT_EQ(shared, want);
        EXPECT_EQ(sharer, QStringLiteral("the caller's own text"));

        // A string that must grow gets the room asked for (a field of 40):
        // a later text of up to 40 units goes into the same storage.
        QString grown(2, QLatin1Char('x'));
        const qsizetype before = grown.capacity();
        DbUtf8Into(data, n, grown, 40);
        EXPECT_EQ(grown, want);
        if (n > before) {
            EXPECT_GE(grown.capacity(), 40);
            const QChar* kept = grown.constData();
            DbUtf8Into(reinterpret_cast<const unsigned char*>(ascii24.constData()), 24, grown, 40);
            EXPECT_EQ(grown, QString::fromLatin1(ascii24));
            EXPECT_EQ(grown.constData(), kept);
        }
    }
}

// One record read again and again by every way a read fills it (a scan, a
// row number, a key search): texts of every kind (a letter beyond ASCII at
// each end of the chunks a bind encodes), blank ones between them
// (a text gone blank keeps its storage for the next), and every text the
// caller took kept as it was when taken.
TEST_F(EngineFixture, EveryReadPathFillsOneRecordWithTextsOfEveryKind)
{
    const QString max20 = QStringLiteral("Twenty-characters-20");
    const QString wide20 = QString(20, QChar(0x00E9));
    const QString firsts[] = {
        QStringLiteral("Abernathy"), QString(), max20, QString(), QString(), wide20, QStringLiteral("Bo"),
        QStringLiteral("Grin 😀 wide"), QStringLiteral("Seventeen 1234567"), QString(), QStringLiteral("x"),
        QStringLiteral("日本語"), QStringLiteral("abcdefgé"), QStringLiteral("abcdefghé"),
        QStringLiteral("abcdefghijklmnoé"), QStringLiteral("abcdefghijklmnopé"),
    };
    const QString path = CreatePeople();
    auto cursor = Open(path);
    for (int i = 0; i < static_cast<int>(std::size(firsts)); ++i)
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')), firsts[i], i + 1), kDbOk);

    DbRecord key, r;
    cursor->InitRecord(key);
    cursor->InitRecord(r);
    for (const char* way : {"scan", "row number", "key search"}) {
        SCOPED_TRACE(way);
        const std::string w = way;
        QStringList taken;
        QString text;
        bool blank = false;
        ASSERT_EQ(cursor->BeforeFirst(), kDbOk);
        for (int i = 0; i < static_cast<int>(std::size(firsts)); ++i) {
            SCOPED_TRACE(i);
            if (w == "scan") {
                ASSERT_EQ(cursor->Next(), kDbOk);
            } else if (w == "row number") {
                ASSERT_EQ(cursor->GoToSeqNo(i + 1), kDbOk);
            } else {
                ASSERT_EQ(key.PutString(kLast, QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'))), kDbOk);
                ASSERT_EQ(cursor->SetToKey(DbSearchCond::Equal, 1, key), kDbOk);
                ASSERT_EQ(cursor->Next(), kDbOk);
            }
            ASSERT_EQ(cursor->Read(&r), kDbOk);
            // A view of the record's text, before and after a string shares it.
            QStringView view = u"the last row's";
            ASSERT_EQ(r.GetStringView(kFirst, view, blank), kDbOk);
            EXPECT_EQ(blank, firsts[i].isEmpty());
            EXPECT_EQ(view, firsts[i]);
            ASSERT_EQ(r.GetString(kFirst, text, blank), kDbOk);
            EXPECT_EQ(blank, firsts[i].isEmpty());
            EXPECT_EQ(text, firsts[i]);
            ASSERT_EQ(r.GetStringView(kFirst, view, blank), kDbOk);
            EXPECT_EQ(view, firsts[i]);
            taken << text;
        }
        EXPECT_EQ(taken, QStringList(std::begin(firsts), std::end(firsts)));
    }
}

// Key searches of every shape on one cursor, bringing the record along and
// for the position alone, twice over: the later rounds meet the statements
// the first ones made, and a search with blank key fields must not take the
// statement of one without them, nor one for the position that of one for
// the record. Either way the Read after Next reads the record found.
TEST_F(EngineFixture, KeySearchesOfEveryShapeKeepTheirOwnStatements)
{
    const QString path = CreatePeople();
    auto cursor = Open(path);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Adams"), QString(), 1), kDbOk);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Adams"), QStringLiteral("Bea"), 2), kDbOk);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Baker"), QString(), 3), kDbOk);
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Baker"), QStringLiteral("Cy"), 4), kDbOk);

    struct Case {
        DbSearchCond cond;
        std::uint16_t keyFields;
        const char* last;    // null: blank
        const char* first;   // null: blank
        DbResult result;     // of the search
        int uid;             // of the record Next reaches (0: Next answers kDbErrEof)
    };
    constexpr DbSearchCond kEq = DbSearchCond::Equal;
    constexpr DbSearchCond kGe = DbSearchCond::GreaterEqual;
    const Case cases[] = {
        {kGe, 2, "Adams", nullptr, kDbOk, 1},
        {kGe, 2, "Adams", "Bz", kDbOk, 3},
        {kGe, 2, "Baker", nullptr, kDbOk, 3},
        {kGe, 2, "Baker", "Cy", kDbOk, 4},
        {kGe, 1, nullptr, nullptr, kDbOk, 1},
        {kGe, 1, "Azz", nullptr, kDbOk, 3},
        {kGe, 2, "Baker", "D", kDbOk, 0},
        {kEq, 2, "Baker", nullptr, kDbOk, 3},
        {kEq, 2, "Baker", "Cy", kDbOk, 4},
        {kEq, 2, "Adams", "Cy", kDbErrRecNotFound, 0},
        {kEq, 1, "Adams", nullptr, kDbOk, 1},
        {kEq, 1, nullptr, nullptr, kDbErrRecNotFound, 0},
    };
    DbRecord key, r;
    cursor->InitRecord(key);
    std::int32_t uid = 0;
    bool blank = false;
    for (int round = 0; round < 4; ++round) {
        const DbKeyRead read = round % 2 == 0 ? DbKeyRead::Record : DbKeyRead::PositionOnly;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << (c.cond == kEq ? "=" : ">=") << " "
                                            << c.keyFields << " " << (c.last ? c.last : "(blank)") << " "
                                            << (c.first ? c.first : "(blank)"));
            ASSERT_EQ(key.PutString(kLast, c.last ? QString::fromUtf8(c.last) : QString()), kDbOk);
            ASSERT_EQ(key.PutString(kFirst, c.first ? QString::fromUtf8(c.first) : QString()), kDbOk);
            ASSERT_EQ(cursor->SetToKey(c.cond, c.keyFields, key, read), c.result);
            if (c.result != kDbOk)
                continue;
            if (c.uid == 0) {
                EXPECT_EQ(cursor->Next(), kDbErrEof);
                continue;
            }
            ASSERT_EQ(cursor->Next(), kDbOk);
            ASSERT_EQ(cursor->Read(&r), kDbOk);
            ASSERT_EQ(r.GetInt(kUid, uid, blank), kDbOk);
            EXPECT_EQ(uid, c.uid);
        }
    }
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
        int at;             // the row the walker stands on when the other user writes
        int changeAt;       // the row the other user deletes, or 0: it adds one after at
        QString next;       // the record after it
        std::int32_t seqNo;
        std::int32_t count;
    };
    // The first rows are 32; a walk past the rows held reads twice as many.
    const Case cases[] = {
        {"one deleted before it", false, 32, 5, name(33), 32, kCount - 1},
        {"one deleted past the first rows", false, 32, 40, name(33), 33, kCount - 1},
        {"one added right after it", false, 32, 0, QStringLiteral("N0031a"), 33, kCount + 1},
        {"a scan, one deleted before it", true, 32, 5, name(33), 33, kCount},
        {"a scan, one added right after it", true, 32, 0, name(33), 33, kCount},
        {"at the 64th, one deleted before it", false, 64, 5, name(65), 64, kCount - 1},
        {"at the 128th, one added right after it", false, 128, 0, QStringLiteral("N0127a"), 129, kCount + 1},
        {"a scan at the 64th, one deleted before it", true, 64, 5, name(65), 65, kCount},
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
        for (int seq = c.scan ? 1 : c.at; seq <= c.at; ++seq) {
            ASSERT_EQ(c.scan ? walker->Next() : walker->GoToSeqNo(c.at), kDbOk);
            ASSERT_EQ(walker->Read(&r), kDbOk);
            ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
            ASSERT_EQ(text, name(seq));
        }
        if (c.changeAt > 0) {
            ASSERT_EQ(other->GoToSeqNo(c.changeAt), kDbOk);
            ASSERT_EQ(other->Delete(), kDbOk);
        } else {
            ASSERT_EQ(AddPerson(*other, c.next, QString(), kCount + 1), kDbOk);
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

// Row numbers read in turn from the first, across the first rows, each
// partial read after them and on into the whole order: each row is its record.
TEST_F(EngineFixture, AScreenFilledByRowNumberReadsEveryRowAcrossThePartialReads)
{
    constexpr int kCount = 600;
    auto name = [](int seq) { return QStringLiteral("N%1").arg(seq - 1, 4, 10, QLatin1Char('0')); };
    const QString path = CreatePeople();
    {
        auto writer = Open(path);
        ASSERT_EQ(writer->BeginTransaction(), kDbOk);
        for (int i = 1; i <= kCount; ++i)
            ASSERT_EQ(AddPerson(*writer, name(i), QString(), i), kDbOk);
        ASSERT_EQ(writer->CommitTransaction(), kDbOk);
    }
    auto cursor = Open(path);
    DbRecord r;
    QString text;
    bool blank = true;
    for (int seq = 1; seq <= kCount; ++seq) {
        ASSERT_EQ(cursor->GoToSeqNo(seq), kDbOk) << seq;
        ASSERT_EQ(cursor->Read(&r), kDbOk) << seq;
        ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
        ASSERT_EQ(text, name(seq));
    }
    std::int32_t count = 0;
    ASSERT_EQ(cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, kCount);
    EXPECT_EQ(cursor->GoToSeqNo(kCount + 1), kDbErrEof);
}

// Row numbers read one after the other from the first go on with one scan;
// whatever order the moves come in, each Read is the record at its number.
TEST_F(EngineFixture, RowNumbersInAnyOrderReadTheirRecords)
{
    const QString path = CreatePeople();
    auto cursor = Open(path);
    for (const char* last : {"A", "B", "C", "D", "E"})
        ASSERT_EQ(AddPerson(*cursor, QString::fromLatin1(last), QString(), last[0]), kDbOk);
    cursor = Open(path);   // a fresh snapshot, as a grid's first screen has
    constexpr int kNext = 0;
    struct Case {
        const char* name;
        std::vector<int> moves;   // a row number, or kNext
        const char* lasts;        // the record read after each move
    };
    const Case cases[] = {
        {"in turn from the first", {1, 2, 3, 4, 5}, "ABCDE"},
        {"taking turns with Next", {1, kNext, 3, kNext, 5}, "ABCDE"},
        {"back and skipping", {1, 2, 4, 3, 1, 2}, "ABDCAB"},
        {"not from the first", {3, 4, 5}, "CDE"},
        {"the same number twice", {1, 1, 2, 2}, "AABB"},
    };
    DbRecord r;
    QString last;
    bool blank = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(cursor->BeforeFirst(), kDbOk);
        QString read;
        for (int move : c.moves) {
            ASSERT_EQ(move == kNext ? cursor->Next() : cursor->GoToSeqNo(move), kDbOk);
            ASSERT_EQ(cursor->Read(&r), kDbOk);
            ASSERT_EQ(r.GetString(kLast, last, blank), kDbOk);
            read += last;
        }
        EXPECT_EQ(read, QString::fromLatin1(c.lasts));
    }

    // A number that does not follow the one before reads the record as it
    // is now: another cursor's change is seen.
    auto other = Open(path);
    ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(cursor->Read(&r), kDbOk);
    ASSERT_EQ(other->GoToSeqNo(3), kDbOk);
    DbRecord changed;
    ASSERT_EQ(other->Read(&changed), kDbOk);
    ASSERT_EQ(changed.PutString(kFirst, QStringLiteral("Changed")), kDbOk);
    ASSERT_EQ(other->Modify(changed), kDbOk);
    ASSERT_EQ(cursor->GoToSeqNo(3), kDbOk);
    ASSERT_EQ(cursor->Read(&r), kDbOk);
    QString first;
    ASSERT_EQ(r.GetString(kFirst, first, blank), kDbOk);
    EXPECT_EQ(first, QStringLiteral("Changed"));
}

// One record put into again and again, as a run of appends puts: every text
// is the record's as put (cut to the field's size), whatever the record held
// before (a longer, a shorter, a blank one, one a caller took, one a read
// filled); the texts callers took and the texts they put keep their own
// values; each appended record reads back as put.
TEST_F(EngineFixture, PutsIntoOneRecordKeepEveryTextAsPut)
{
    struct Step {
        QString put;
        QString want;   // as the field holds it (20 characters at most)
    };
    const QString wide20 = QString(20, QChar(0x00E9));
    const Step steps[] = {
        {QStringLiteral("Abernathy"), QStringLiteral("Abernathy")},
        {QStringLiteral("Bo"), QStringLiteral("Bo")},
        {QStringLiteral("Twenty-characters-20"), QStringLiteral("Twenty-characters-20")},
        {QString(), QString()},
        {QStringLiteral("x"), QStringLiteral("x")},
        {QString(), QString()},
        {QString(), QString()},
        {wide20, wide20},
        {QStringLiteral("Twenty-five characters!!!"), QStringLiteral("Twenty-five characte")},
        {QStringLiteral("Grin 😀 wide"), QStringLiteral("Grin 😀 wide")},
        {QStringLiteral("日本語"), QStringLiteral("日本語")},
        {QStringLiteral("Abernathy-Longname"), QStringLiteral("Abernathy-Longname")},
    };
    auto cursor = Open(CreatePeople());
    DbRecord r;
    cursor->InitRecord(r);
    QStringList taken;
    std::vector<QString> putTexts;
    int uid = 0;
    for (int round = 0; round < 2; ++round) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.put.toStdString());
            // A caller's text changed after the put does not change the record.
            QString source = step.put;
            ASSERT_EQ(r.PutString(kFirst, source), kDbOk);
            if (!source.isEmpty())
                source[0] = QLatin1Char('#');
            QString text;
            bool blank = false;
            ASSERT_EQ(r.GetString(kFirst, text, blank), kDbOk);
            EXPECT_EQ(blank, step.want.isEmpty());
            EXPECT_EQ(text, step.want);
            if (round == 1)
                taken << text;   // held while the next texts are put
            ASSERT_EQ(r.PutString(kLast, QStringLiteral("L%1").arg(++uid)), kDbOk);
            ASSERT_EQ(r.PutInt(kUid, uid), kDbOk);
            ASSERT_EQ(cursor->Append(r), kDbOk);
            putTexts.push_back(step.want);
        }
        // A read fills the record between the rounds: its text is then the
        // one put into next.
        ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
        ASSERT_EQ(cursor->Read(&r), kDbOk);
    }
    QStringList wanted;
    for (const Step& step : steps)
        wanted << step.want;
    EXPECT_EQ(taken, wanted);

    ASSERT_EQ(cursor->SwitchIndex(kUid, false), kDbOk);
    DbRecord back;
    cursor->InitRecord(back);
    std::size_t i = 0;
    while (cursor->Next() == kDbOk) {
        ASSERT_LT(i, putTexts.size());
        ASSERT_EQ(cursor->Read(&back), kDbOk);
        QString text;
        bool blank = false;
        ASSERT_EQ(back.GetString(kFirst, text, blank), kDbOk);
        EXPECT_EQ(text, putTexts[i]) << "record " << i + 1;
        ++i;
    }
    EXPECT_EQ(i, putTexts.size());
}
