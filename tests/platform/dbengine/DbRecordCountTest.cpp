// The record count a table keeps in its file: right after every kind of
// writer, given to an older table at its first read-write open, mended by a
// rebuild, and harmless when damaged. Then the positions a refresh keeps
// while it reads the order only up to the cursor's record.
#include "EngineFixture.h"

#include "platform/dbengine/DbSqlite.h"

#include <functional>

namespace {

// Past the first rows a snapshot reads, so that counts come from the file.
constexpr int kRows = 400;

// Padding to four digits makes text order equal number order: KeyOf(9) is K0009 and sorts before
// K0010. In a table filled from 0 upwards, row n therefore holds KeyOf(n - 1), which the expected
// row numbers below rely on.
QString KeyOf(int i)
{
    return QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Raw SQL on a table file, as the sqlite3 shell or a damaged writer would;
// the answer of a single-value query (or -1).
std::int64_t Raw(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // SQLite keeps collations per connection and stores only their names in a schema, so this
    // plain connection must register tfold itself before a statement needs it. It uses the
    // engine's own comparison; another order would disagree with indexes already built.
    sqlite3_create_collation(db, "tfold", SQLITE_UTF8, nullptr,
                             [](void*, int n1, const void* p1, int n2, const void* p2) {
                                 return DbFoldCompare(n1, p1, n2, p2);
                             });
    // A test may hold a cursor open on the same file. Waiting up to five seconds for a lock avoids
    // an immediate SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    std::int64_t value = -1;
    // Without captures the lambda converts to the C callback that sqlite3_exec takes, so the
    // result travels through the out pointer. It runs once per result row; a NULL leaves -1 in
    // place, and returning 0 lets the execution go on.
    auto keep = [](void* out, int, char** values, char**) {
        if (values[0])
            *static_cast<std::int64_t*>(out) = std::atoll(values[0]);
        return 0;
    };
    // sqlite3_exec runs every statement in the string, which lets one call drop two triggers and
    // delete a row. The message is read before the connection closes, because it belongs to the
    // connection.
    EXPECT_EQ(sqlite3_exec(db, sql, keep, &value, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << " in " << sql;
    sqlite3_close(db);
    return value;
}

// Answers -1 when the row is missing, since the callback then does not run. The tests use that to
// tell a table without a stored count from one whose count is 0.
std::int64_t StoredCount(const QString& path)
{
    return Raw(path, "SELECT value FROM catalog_info WHERE key = 'record_count'");
}

// Counts the rows themselves, independently of the stored number, and so serves as the yardstick
// for it.
std::int64_t CountedRows(const QString& path)
{
    return Raw(path, "SELECT count(*) FROM records");
}

// What a table made before the stored count looks like.
constexpr const char* kWithoutCount =
    "DROP TRIGGER records_count_insert; DROP TRIGGER records_count_delete;"
    " DELETE FROM catalog_info WHERE key = 'record_count'";

// Each test starts with 400 records, K0000 to K0399, added through the engine. The cursor that
// added them ends with SetUp, so a test decides for itself who has the table open.
class RecordCountTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_path = CreatePeople();
        auto cursor = Open(m_path);
        // One transaction covers the whole fill, instead of a commit for each of the 400 records.
        ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
        for (int i = 0; i < kRows; ++i)
            ASSERT_EQ(AddPerson(*cursor, KeyOf(i), QString(), i + 1), kDbOk);
        ASSERT_EQ(cursor->CommitTransaction(), kDbOk);
    }
    // The count a fresh cursor answers.
    std::int32_t OpenCount(DbOpenMode mode = DbOpenMode::ReadWrite)
    {
        std::unique_ptr<DbCursor> cursor;
        // Opens through the engine directly so that the mode can be chosen. The cursor is gone
        // again on return, so what the open stored can be read from the file afterwards.
        EXPECT_EQ(m_engine->OpenTable(m_path, 0, mode, DbShareMode::Shared, cursor), kDbOk);
        std::int32_t count = -1;
        // EXPECT does not leave the function, so a failed open arrives here with a null cursor;
        // the answer is then -1.
        if (cursor) {
            EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
        }
        return count;
    }
    // The rows a walk from the first to the end visits.
    static int Walk(DbCursor& cursor)
    {
        // BeforeFirst stands ahead of row 1, so the first Next reaches row 1 and no record is
        // missed.
        EXPECT_EQ(cursor.BeforeFirst(), kDbOk);
        int n = 0;
        // Any result but kDbOk ends the walk, so an error halfway shows up as too small a number.
        while (cursor.Next() == kDbOk)
            ++n;
        return n;
    }

    QString m_path;
};

}   // namespace

TEST_F(RecordCountTest, EveryWriterKeepsTheCountRight)
{
    struct Case {
        const char* what;
        std::function<void()> write;
        // The net difference in rows that write makes, added to the count taken just before it.
        std::int64_t change;
    };
    // The cases run in order on one table, each on what the last one left: 400 rows become 403,
    // stay 403 after the rollback, and end at 402.
    const Case cases[] = {
        {"own appends and deletes",
         [this] {
             auto c = Open(m_path);
             for (int i = 0; i < 5; ++i)
                 ASSERT_EQ(AddPerson(*c, QStringLiteral("New%1").arg(i), QString(), 5000 + i), kDbOk);
             // After a delete the next record moves up to row 1, so this removes K0000 and then
             // K0001. Five appends less two deletes give 3.
             for (int i = 0; i < 2; ++i) {
                 ASSERT_EQ(c->GoToSeqNo(1), kDbOk);
                 ASSERT_EQ(c->Delete(), kDbOk);
             }
         },
         3},
        {"a transaction rolled back",
         [this] {
             auto c = Open(m_path);
             ASSERT_EQ(c->BeginTransaction(), kDbOk);
             for (int i = 0; i < 20; ++i)
                 ASSERT_EQ(AddPerson(*c, QStringLiteral("Gone%1").arg(i), QString(), 6000 + i), kDbOk);
             ASSERT_EQ(c->GoToSeqNo(1), kDbOk);
             ASSERT_EQ(c->Delete(), kDbOk);
             // The stored count is a row of the same file, so it has to go back together with the
             // 20 appends and the delete.
             ASSERT_EQ(c->RollbackTransaction(), kDbOk);
         },
         0},
        {"the sqlite3 shell inserting and deleting",
         [this] {
             // These statements bypass the engine, so only the triggers in the file can keep the
             // count. Three inserts and four deletes give -1; K0010 to K0013 are still there,
             // because the first case took only K0000 and K0001.
             Raw(m_path, "INSERT INTO records(f1, f3) VALUES('Shell1', 7001), ('Shell2', 7002), ('Shell3', 7003)");
             Raw(m_path, "DELETE FROM records WHERE f1 IN ('K0010', 'K0011', 'K0012', 'K0013')");
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t before = CountedRows(m_path);
        // The stored count must be right beforehand, or a wrong one afterwards could not be blamed
        // on this case.
        ASSERT_EQ(StoredCount(m_path), before);
        auto watcher = Open(m_path);   // open throughout, refreshed after
        c.write();
        // An ASSERT inside a write lambda returns only from the lambda. Checking the real rows
        // here stops the test if the write did not do what the case says.
        ASSERT_EQ(CountedRows(m_path), before + c.change);
        EXPECT_EQ(StoredCount(m_path), before + c.change);
        EXPECT_EQ(OpenCount(), before + c.change);
        ASSERT_EQ(watcher->Refresh(), kDbOk);
        std::int32_t count = -1;
        EXPECT_EQ(watcher->GetRecordCount(count), kDbOk);
        EXPECT_EQ(count, before + c.change);
    }
    // Emptied (nobody has it open then), and filled again.
    ASSERT_EQ(m_engine->EmptyTable(m_path), kDbOk);
    // An emptied table must store 0, not lose the row: a missing row would read as -1.
    EXPECT_EQ(StoredCount(m_path), 0);
    EXPECT_EQ(OpenCount(), 0);
    auto cursor = Open(m_path);
    ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(AddPerson(*cursor, KeyOf(i), QString(), i + 1), kDbOk);
    ASSERT_EQ(cursor->CommitTransaction(), kDbOk);
    EXPECT_EQ(StoredCount(m_path), kRows);
    EXPECT_EQ(OpenCount(), kRows);
    // Releases the table before the operations below, which work on it as a whole.
    cursor.reset();
    // The operations on a whole table that leave its records alone.
    DbIndexDesc index;
    index.name = QStringLiteral("Born");
    index.fields = {kBorn};
    std::uint16_t id = 0;
    ASSERT_EQ(m_engine->AddIndex(m_path, index, &id), kDbOk);
    ASSERT_EQ(m_engine->DeleteIndex(m_path, id), kDbOk);
    const QString renamed = Path(QStringLiteral("RENAMED.DB"));
    ASSERT_EQ(m_engine->RenameTable(m_path, renamed), kDbOk);
    // StoredCount opens m_path by itself, and SQLite would start a new, empty database under the
    // old name.
    m_path = renamed;
    EXPECT_EQ(StoredCount(m_path), kRows);
    EXPECT_EQ(OpenCount(), kRows);
}

TEST_F(RecordCountTest, AnOlderTableIsCountedReadOnlyAndGetsTheCountReadWrite)
{
    // The triggers go first, so that nothing counts the record inserted next: the table now holds
    // 401 rows and no stored count.
    Raw(m_path, kWithoutCount);
    Raw(m_path, "INSERT INTO records(f1, f3) VALUES('Older', 8000)");
    EXPECT_EQ(OpenCount(DbOpenMode::ReadOnly), kRows + 1);
    EXPECT_EQ(StoredCount(m_path), -1);   // a read-only open leaves the file alone
    EXPECT_EQ(OpenCount(DbOpenMode::ReadWrite), kRows + 1);
    EXPECT_EQ(StoredCount(m_path), kRows + 1);
    // Deleted by plain SQL, so the count falls to 400 only if the read-write open put the triggers
    // back as well as the number.
    Raw(m_path, "DELETE FROM records WHERE f1 = 'Older'");
    EXPECT_EQ(StoredCount(m_path), kRows);
    EXPECT_EQ(OpenCount(DbOpenMode::ReadOnly), kRows);
}

TEST_F(RecordCountTest, AnotherProgramsTriggersNeitherRunNorLeaveAStaleCount)
{
    Raw(m_path, "CREATE TABLE spied(x);"
                " CREATE TRIGGER spy AFTER INSERT ON records BEGIN INSERT INTO spied VALUES(new.rowid); END");
    {
        auto cursor = Open(m_path);
        // The append goes through the engine with the spy in place. No trigger may run for it, and
        // the stored count must disappear, since 400 would now be wrong for 401 rows.
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Spied"), QString(), 9999), kDbOk);
    }
    EXPECT_EQ(Raw(m_path, "SELECT count(*) FROM spied"), 0);
    EXPECT_EQ(StoredCount(m_path), -1);
    // Without a stored number the open still has to answer 401.
    EXPECT_EQ(OpenCount(), kRows + 1);
    Raw(m_path, "DROP TRIGGER spy");
    // With the spy gone, this read-write open is what stores the count again, so it must come
    // before the check of the file.
    EXPECT_EQ(OpenCount(), kRows + 1);
    EXPECT_EQ(StoredCount(m_path), kRows + 1);
}

TEST_F(RecordCountTest, ADamagedCountMisleadsNothingAndARebuildMendsIt)
{
    // Too small, negative, not a number, slightly short and far too large. The rebuild at the end
    // of each round restores 400, so each damage starts from a right count.
    const char* damages[] = {
        "UPDATE catalog_info SET value = 3 WHERE key = 'record_count'",
        "UPDATE catalog_info SET value = -50 WHERE key = 'record_count'",
        "UPDATE catalog_info SET value = 'many' WHERE key = 'record_count'",
        "UPDATE catalog_info SET value = 390 WHERE key = 'record_count'",
        "UPDATE catalog_info SET value = 1000000 WHERE key = 'record_count'",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        Raw(m_path, damage);
        {
            auto cursor = Open(m_path);
            ASSERT_NE(cursor, nullptr);
            // The walk must follow the rows: a stored 3 may not end it early, nor 1000000 carry it
            // past row 400.
            EXPECT_EQ(Walk(*cursor), kRows);
            std::int32_t count = -1;
            EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
            EXPECT_EQ(count, kRows);   // the walk read it all: the rows tell
            // The limits of a jump also come from the rows: 400 can be reached, 401 answers end of
            // file.
            EXPECT_EQ(cursor->GoToSeqNo(kRows), kDbOk);
            EXPECT_EQ(cursor->GoToSeqNo(kRows + 1), kDbErrEof);
            // Coming from the end, Prior must land on a record that can be read, even if the
            // stored count puts the end elsewhere.
            EXPECT_EQ(cursor->AfterLast(), kDbOk);
            EXPECT_EQ(cursor->Prior(), kDbOk);
            DbRecord r;
            EXPECT_EQ(cursor->Read(&r), kDbOk);
        }
        ASSERT_EQ(m_engine->RebuildIndexes(m_path), kDbOk);
        EXPECT_EQ(StoredCount(m_path), kRows);
        EXPECT_EQ(OpenCount(), kRows);
    }
    // A rebuild also gives an older table its count.
    Raw(m_path, kWithoutCount);
    // No read-write open comes between removing the count and this call, so the rebuild itself
    // must store it.
    ASSERT_EQ(m_engine->RebuildIndexes(m_path), kDbOk);
    EXPECT_EQ(StoredCount(m_path), kRows);
}

// --- Positions after a refresh that reads the order up to the record ---------

namespace {

constexpr int kBigRows = 1000;

// Another cursor's change between the two refreshes.
using Change = std::function<void(DbCursor& other)>;

void DeleteKey(DbCursor& other, const QString& key)
{
    DbRecord r;
    other.InitRecord(r);
    ASSERT_EQ(r.PutString(kLast, key), kDbOk);
    // The search stops just before the first key not less than the given one, and Next steps onto
    // it. The key must exist: otherwise the record after its place would be deleted.
    ASSERT_EQ(other.SetToKey(DbSearchCond::GreaterEqual, 1, r), kDbOk);
    ASSERT_EQ(other.Next(), kDbOk);
    ASSERT_EQ(other.Delete(), kDbOk);
}

void RenameKey(DbCursor& other, const QString& key, const QString& to)
{
    DbRecord r;
    other.InitRecord(r);
    ASSERT_EQ(r.PutString(kLast, key), kDbOk);
    ASSERT_EQ(other.SetToKey(DbSearchCond::GreaterEqual, 1, r), kDbOk);
    ASSERT_EQ(other.Next(), kDbOk);
    // Reading the whole record first keeps its other fields; only the key changes. It stays the
    // same record while Modify moves it to its new place in the order.
    ASSERT_EQ(other.Read(&r), kDbOk);
    ASSERT_EQ(r.PutString(kLast, to), kDbOk);
    ASSERT_EQ(other.Modify(r), kDbOk);
}

void Insert(DbCursor& other, const QString& key)
{
    DbRecord r;
    other.InitRecord(r);
    ASSERT_EQ(r.PutString(kLast, key), kDbOk);
    // Outside the 1 to 1000 the fill uses, so it does not collide with an existing record.
    ASSERT_EQ(r.PutInt(kUid, 9000), kDbOk);
    ASSERT_EQ(other.Append(r), kDbOk);
}

// The key of the record a move reaches, or the move's result.
QString After(DbCursor& cursor, DbResult (DbCursor::*move)())
{
    // Taking the move as a member pointer lets Next and Prior share this code. A failed move
    // answers in the same words as ResultText, because the results are compared as text; the two
    // must stay alike.
    const DbResult r = (cursor.*move)();
    if (r != kDbOk)
        return QStringLiteral("result %1").arg(r);
    DbRecord rec;
    if (cursor.Read(&rec) != kDbOk)
        return QStringLiteral("unread");
    QString text;
    bool blank = false;
    (void)rec.GetString(kLast, text, blank);
    return text;
}

QString ResultText(DbResult r)
{
    return QStringLiteral("result %1").arg(r);
}

}   // namespace

TEST_F(EngineFixture, ARefreshKeepsThePositionReadingOnlyUpToIt)
{
    struct Case {
        const char* what;
        int standOn;      // row number the cursor stands on
        bool onCrack;     // it deleted that record itself first
        Change change;
        // Includes the cursor's own delete: on a crack with one record added it is 1000 - 1 + 1 =
        // 1000, with the follower deleted 1000 - 2 = 998.
        std::int32_t count;
        QString read;     // the key Read answers there, or its result
        std::int32_t seqNo;   // 0: on a crack
        QString next;
        QString prior;
    };
    // Read tells the two kinds of crack apart: a record that another cursor deleted answers this,
    // one the cursor deleted itself answers kDbErrNoCurrRec.
    const QString deleted = ResultText(kDbErrKeyOrRecDeleted);
    const QString noRecord = ResultText(kDbErrNoCurrRec);
    // Row 500 holds K0499, between K0498 and K0500. A record added before it makes it row 501, one
    // deleted before it row 499, with the same neighbours. Renamed to K0050a it follows K0050 in
    // row 51 and becomes row 52. K0010, renamed to K0900a, follows K0900, which has moved up from
    // row 901 to 900 because K0010 left its old place, so it becomes row 901.
    const Case cases[] = {
        {"kept, a record added at the end", 500, false, [](DbCursor& o) { Insert(o, QStringLiteral("Z")); },
         kBigRows + 1, KeyOf(499), 500, KeyOf(500), KeyOf(498)},
        {"kept, one added before it", 500, false, [](DbCursor& o) { Insert(o, QStringLiteral("K0100a")); },
         kBigRows + 1, KeyOf(499), 501, KeyOf(500), KeyOf(498)},
        {"kept, one deleted before it", 500, false, [](DbCursor& o) { DeleteKey(o, KeyOf(9)); },
         kBigRows - 1, KeyOf(499), 499, KeyOf(500), KeyOf(498)},
        {"deleted by another", 500, false, [](DbCursor& o) { DeleteKey(o, KeyOf(499)); },
         kBigRows - 1, deleted, 0, KeyOf(500), KeyOf(498)},
        {"deleted with its follower", 500, false,
         [](DbCursor& o) {
             // With K0499 and K0500 both gone, Next from the crack has to pass over the follower
             // and reach K0501.
             DeleteKey(o, KeyOf(499));
             DeleteKey(o, KeyOf(500));
         },
         kBigRows - 2, deleted, 0, KeyOf(501), KeyOf(498)},
        {"moved back by a key change", 500, false, [](DbCursor& o) { RenameKey(o, KeyOf(499), QStringLiteral("K0050a")); },
         kBigRows, QStringLiteral("K0050a"), 52, KeyOf(51), KeyOf(50)},
        {"moved far ahead by a key change", 11, false,
         [](DbCursor& o) { RenameKey(o, KeyOf(10), QStringLiteral("K0900a")); },
         kBigRows, QStringLiteral("K0900a"), 901, KeyOf(901), KeyOf(900)},
        {"the first, deleted", 1, false, [](DbCursor& o) { DeleteKey(o, KeyOf(0)); },
         kBigRows - 1, deleted, 0, KeyOf(1), ResultText(kDbErrBof)},
        {"the last, deleted", kBigRows, false, [](DbCursor& o) { DeleteKey(o, KeyOf(kBigRows - 1)); },
         kBigRows - 1, deleted, 0, ResultText(kDbErrEof), KeyOf(kBigRows - 2)},
        {"on a crack, one added before it", 500, true, [](DbCursor& o) { Insert(o, QStringLiteral("K0001a")); },
         kBigRows, noRecord, 0, KeyOf(500), KeyOf(498)},
        {"on a crack whose follower is deleted", 500, true, [](DbCursor& o) { DeleteKey(o, KeyOf(500)); },
         kBigRows - 2, noRecord, 0, KeyOf(501), KeyOf(498)},
    };
    // The cursor standing where the case puts it, after the change and a refresh.
    auto stand = [this](const Case& c, const QString& name) {
        // Every call builds its own table, since the change alters the data. The checks here are
        // EXPECTs because an ASSERT cannot be used in a function that returns a value.
        const QString path = CreatePeople(name);
        {
            auto fill = Open(path);
            EXPECT_EQ(fill->BeginTransaction(), kDbOk);
            for (int i = 0; i < kBigRows; ++i)
                EXPECT_EQ(AddPerson(*fill, KeyOf(i), QString(), i + 1), kDbOk);
            EXPECT_EQ(fill->CommitTransaction(), kDbOk);
        }
        auto cursor = Open(path);
        auto other = Open(path);
        // The position is taken before the other cursor writes, so that the refresh has an old
        // position to carry over.
        EXPECT_EQ(cursor->GoToSeqNo(c.standOn), kDbOk);
        if (c.onCrack) {
            EXPECT_EQ(cursor->Delete(), kDbOk);
        }
        c.change(*other);
        EXPECT_EQ(cursor->Refresh(), kDbOk);
        return cursor;
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cursor = stand(c, QStringLiteral("BIG%1.DB").arg(++n));
        std::int32_t count = -1;
        EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
        EXPECT_EQ(count, c.count);
        DbRecord r;
        // The order matters from here on: the count, the record and the row number are asked
        // before any move, and Next comes last because it leaves the position under test.
        const DbResult read = cursor->Read(&r);
        // Starts as the result's text and is replaced by the key if the read succeeded, so one
        // comparison covers both outcomes.
        QString key = ResultText(read);
        bool blank = false;
        if (read == kDbOk)
            (void)r.GetString(kLast, key, blank);
        EXPECT_EQ(key, c.read);
        std::int32_t seqNo = 0;
        // A crack has no row number, whoever deleted the record: this answers kDbErrNoCurrRec even
        // where Read says the record was deleted.
        EXPECT_EQ(cursor->GetSeqNo(seqNo), c.seqNo ? kDbOk : kDbErrNoCurrRec);
        if (c.seqNo) {
            EXPECT_EQ(seqNo, c.seqNo);
        }
        EXPECT_EQ(After(*cursor, &DbCursor::Next), c.next);
        // Prior needs the untouched position again, so it gets a second table built the same way.
        // Eleven cases thus use BIG1.DB to BIG22.DB.
        EXPECT_EQ(After(*stand(c, QStringLiteral("BIG%1.DB").arg(++n)), &DbCursor::Prior), c.prior);
    }
}
