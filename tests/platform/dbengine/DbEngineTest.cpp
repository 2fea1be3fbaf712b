// The engine on one process: storage, order, positions, searches, BLOBs and
// bad files.
#include "EngineFixture.h"

#include <QFile>
#include <QFileInfo>

#include "platform/dbengine/DbCatalogCache.h"
#include "platform/dbengine/DbSqlite.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

// Each value goes in through a Put, is written by Append, and is read back into a second record,
// so a field that was kept merely in the first record would be noticed. No move is made between
// Append and Read: the cursor already stands on the record it has just appended.
TEST_F(EngineFixture, ValuesComeBackAsStoredAndBlankIsNotZero)
{
    const QString path = CreatePeople();
    auto cursor = Open(path);
    DbRecord r;
    // InitRecord ties the record to the table's field list. It has to come before the first Put,
    // because a record without fields answers kDbErrInvalidField to any field number.
    cursor->InitRecord(r);
    ASSERT_EQ(r.PutString(kLast, QStringLiteral("Ünal")), kDbOk);
    ASSERT_EQ(r.PutInt(kUid, 7), kDbOk);
    ASSERT_EQ(r.PutInt(kBorn, 5373483), kDbOk);          // the no-date value is a value
    ASSERT_EQ(r.PutDouble(kAmount, -12.5), kDbOk);
    ASSERT_EQ(r.PutInt(kCount, 0), kDbOk);
    ASSERT_EQ(r.PutInt(kTime, 86399999), kDbOk);         // the no-time value too
    // A logical field keeps the number it was given: 5 comes back as 5 and is not reduced to 1.
    ASSERT_EQ(r.PutInt(kFlag, 5), kDbOk);
    ASSERT_EQ(cursor->Append(r), kDbOk);

    DbRecord back;
    ASSERT_EQ(cursor->Read(&back), kDbOk);
    QString text;
    std::int32_t n = 0;
    double d = 0;
    bool blank = true;
    EXPECT_EQ(back.GetString(kLast, text, blank), kDbOk);
    EXPECT_EQ(text, QStringLiteral("Ünal"));
    EXPECT_FALSE(blank);
    // The first name was not put before the append. Reading it still succeeds with kDbOk, and
    // blankness is told through the flag alone, so a caller who looks just at the result code
    // would miss it.
    ASSERT_EQ(back.GetString(kFirst, text, blank), kDbOk);
    EXPECT_TRUE(blank);
    ASSERT_EQ(back.GetInt(kBorn, n, blank), kDbOk);
    EXPECT_EQ(n, 5373483);
    ASSERT_EQ(back.GetDouble(kAmount, d, blank), kDbOk);
    EXPECT_EQ(d, -12.5);
    // This is the pair that the blank flag exists for. The count was put as 0 and must come back
    // as 0 with blank false, while the notes, which were not put at all, are blank.
    ASSERT_EQ(back.GetInt(kCount, n, blank), kDbOk);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(blank);                                  // zero, not blank
    ASSERT_EQ(back.GetInt(kTime, n, blank), kDbOk);
    EXPECT_EQ(n, 86399999);
    ASSERT_EQ(back.GetInt(kFlag, n, blank), kDbOk);
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(back.IsBlank(kNotes));
}

// A Put refuses a wrong type, a number outside the field's range and an unknown field, each with
// its own code. Text that is too long is handled differently: it is accepted and shortened.
TEST_F(EngineFixture, PutChecksTypeAndRange)
{
    auto cursor = Open(CreatePeople());
    DbRecord r;
    cursor->InitRecord(r);
    EXPECT_EQ(r.PutInt(kLast, 1), kDbErrFieldType);
    EXPECT_EQ(r.PutString(kUid, QStringLiteral("1")), kDbErrFieldType);
    // The count is a 16-bit field, so 40000 lies past its highest value, 32767. The time field
    // counts milliseconds of a day: 86399999 is the last one and 86400000, a full 24 hours, is the
    // first value refused.
    EXPECT_EQ(r.PutInt(kCount, 40000), kDbErrOutOfRange);
    EXPECT_EQ(r.PutInt(kTime, 86400000), kDbErrOutOfRange);
    EXPECT_EQ(r.PutInt(99, 1), kDbErrInvalidField);
    // Thirty characters go into a field of twenty and the answer is still kDbOk. A caller learns
    // of the cut by reading the value back, not from the result.
    EXPECT_EQ(r.PutString(kLast, QString(30, QLatin1Char('x'))), kDbOk);
    QString text;
    bool blank;
    ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
    EXPECT_EQ(text.size(), 20);                           // cut to the field's size
    ASSERT_EQ(r.PutString(kLast, QString()), kDbOk);
    EXPECT_TRUE(r.IsBlank(kLast));                        // empty text is blank
}

// Runs the same set of calls over three records: one bound to a table, a copy of it, and one that
// was never initialised. Field numbers start at 1, so 0 and count + 1 are the nearest numbers
// outside, and 0xFFFF is the largest the type can hold. For the unbound record even 1 is outside.
TEST_F(EngineFixture, EveryFieldAccessRefusesANumberOutsideTheRecord)
{
    auto cursor = Open(CreatePeople());
    DbRecord bound;
    cursor->InitRecord(bound);
    const std::uint16_t count = bound.FieldCount();
    // The photo is the last field, so its number equals the field count. The last checks of this
    // test rely on that when they use count as the number of a BLOB field.
    ASSERT_EQ(count, kPhoto);
    struct Case {
        const DbRecord* record;
        std::uint16_t field;
    };
    const DbRecord unbound;
    const DbRecord copied = bound;   // a copy answers as the original does
    const Case cases[] = {
        {&bound, 0},      {&bound, static_cast<std::uint16_t>(count + 1)}, {&bound, 0xFFFF},
        {&copied, 0},     {&copied, static_cast<std::uint16_t>(count + 1)}, {&unbound, 0},
        {&unbound, 1},    {&unbound, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << (c.record == &unbound ? " unbound" : ""));
        // The calls work on a fresh copy, because the Puts need a record that is not const and the
        // cases point at const ones. It also means that no case can disturb the next.
        DbRecord r = *c.record;
        // The outputs start with recognisable values. A refused Get must leave them alone, so
        // "kept" and 7 have to be there still after the calls below.
        QString text = QStringLiteral("kept");
        std::int32_t n = 7;
        double d = 7.5;
        bool blank = false;
        EXPECT_EQ(r.GetString(c.field, text, blank), kDbErrInvalidField);
        QStringView view = u"kept";
        EXPECT_EQ(r.GetStringView(c.field, view, blank), kDbErrInvalidField);
        EXPECT_EQ(view, u"kept");
        EXPECT_EQ(r.GetInt(c.field, n, blank), kDbErrInvalidField);
        EXPECT_EQ(r.GetDouble(c.field, d, blank), kDbErrInvalidField);
        EXPECT_EQ(text, QStringLiteral("kept"));
        EXPECT_EQ(n, 7);
        // A number outside the record is reported as not blank. IsBlank has no way to return an
        // error, so false from it does not prove that the field exists.
        EXPECT_FALSE(r.IsBlank(c.field));
        EXPECT_EQ(r.PutString(c.field, QStringLiteral("x")), kDbErrInvalidField);
        EXPECT_EQ(r.PutString(c.field, QString(QStringLiteral("x"))), kDbErrInvalidField);
        EXPECT_EQ(r.PutInt(c.field, 1), kDbErrInvalidField);
        EXPECT_EQ(r.PutDouble(c.field, 1.0), kDbErrInvalidField);
        EXPECT_EQ(r.SetBlank(c.field), kDbErrInvalidField);
    }
    // The last field and the first are inside: each answers by its own type.
    QString text;
    std::int32_t n = 0;
    bool blank = false;
    EXPECT_EQ(copied.GetString(1, text, blank), kDbOk);
    QStringView view;
    EXPECT_EQ(copied.GetStringView(1, view, blank), kDbOk);
    // The number is valid here, so the answer changes from kDbErrInvalidField to kDbErrFieldType:
    // the range is settled first, then the type. The photo holds no text and no integer, yet
    // IsBlank answers for it as for other fields.
    EXPECT_EQ(copied.GetStringView(count, view, blank), kDbErrFieldType);
    EXPECT_EQ(copied.GetInt(1, n, blank), kDbErrFieldType);
    EXPECT_TRUE(copied.IsBlank(count));
    EXPECT_EQ(copied.GetInt(count, n, blank), kDbErrFieldType);
}

// The primary order compares character codes, so the capitals B (0x42) and C (0x43) come before a
// (0x61) and b (0x62). The secondary index on the first name ignores case, which puts adam before
// Zoe. Of the two accented names, "émile" comes first because e precedes i at the fifth letter.
TEST_F(EngineFixture, PrimaryOrderIsCaseSensitiveSecondaryFoldsCase)
{
    auto cursor = Open(CreatePeople());
    AddPerson(*cursor, QStringLiteral("b"), QStringLiteral("émile"), 1);
    AddPerson(*cursor, QStringLiteral("B"), QStringLiteral("Zoe"), 2);
    AddPerson(*cursor, QStringLiteral("a"), QStringLiteral("ÉMILIE"), 3);
    AddPerson(*cursor, QStringLiteral("C"), QStringLiteral("adam"), 4);
    EXPECT_EQ(Column(*cursor, kLast), QStringList({"B", "C", "a", "b"}));
    ASSERT_EQ(cursor->SwitchIndex(kFirst, false), kDbOk);
    // Folding is by character code: letters beyond ASCII sort after z.
    EXPECT_EQ(Column(*cursor, kFirst), QStringList({"adam", "Zoe", "émile", "ÉMILIE"}));
}

// The three first names are equal once case is folded, so the index on them cannot order the
// records by itself. They were added as Miller, Brown, Clark, and the expected Brown, Clark,
// Miller shows that the tie is broken by the primary key and not by the order of insertion.
TEST_F(EngineFixture, SecondaryTiesFollowThePrimaryKey)
{
    auto cursor = Open(CreatePeople());
    AddPerson(*cursor, QStringLiteral("Miller"), QStringLiteral("ann"), 1);
    AddPerson(*cursor, QStringLiteral("Brown"), QStringLiteral("Ann"), 2);
    AddPerson(*cursor, QStringLiteral("Clark"), QStringLiteral("ANN"), 3);
    ASSERT_EQ(cursor->SwitchIndex(kFirst, false), kDbOk);
    EXPECT_EQ(Column(*cursor, kLast), QStringList({"Brown", "Clark", "Miller"}));
}

// The table's key takes in the last name, the first name and the number. "smith" beside "Smith" is
// a new key since the primary order respects case. Two blank first names count as equal, unlike
// NULLs in a plain SQL unique index, so the second Smith without a first name is refused.
TEST_F(EngineFixture, KeyViolationWritesNothingAndBlankKeysCollide)
{
    auto cursor = Open(CreatePeople());
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("Smith"), QStringLiteral("Jo"), 1), kDbOk);
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("Smith"), QStringLiteral("Jo"), 1), kDbErrKeyViol);
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("smith"), QStringLiteral("Jo"), 1), kDbOk);
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("Smith"), QString(), 1), kDbOk);
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("Smith"), QString(), 1), kDbErrKeyViol);
    // The code of the refused append can also be had from the engine afterwards, which serves
    // callers that did not keep the result.
    EXPECT_EQ(m_engine->GetLastErrorInfo().code, kDbErrKeyViol);
    std::int32_t count = 0;
    ASSERT_EQ(cursor->GetRecordCount(count), kDbOk);
    // Five appends were tried and two refused, which leaves Smith/Jo, smith/Jo and Smith with a
    // blank first name.
    EXPECT_EQ(count, 3);
}

// Follows one cursor through N0 to N4. After a delete it stands in the gap the record left, called
// the crack, where there is no current record but Next and Prior still know their neighbours. Each
// step depends on the position the previous one left, so the order of these calls matters.
TEST_F(EngineFixture, PositionsAtEndsCracksAndAfterWrites)
{
    auto cursor = Open(CreatePeople());
    for (int i = 0; i < 5; ++i)
        AddPerson(*cursor, QStringLiteral("N%1").arg(i), QStringLiteral("x"), i + 1);
    ASSERT_EQ(cursor->BeforeFirst(), kDbOk);
    EXPECT_EQ(cursor->Read(nullptr), kDbErrBof);
    EXPECT_EQ(cursor->Prior(), kDbErrBof);
    // Sequence numbers start at 1, so number 3 is N2. Once it is deleted, Next goes from the crack
    // to N3 and does not skip it.
    ASSERT_EQ(cursor->GoToSeqNo(3), kDbOk);
    ASSERT_EQ(cursor->Delete(), kDbOk);
    EXPECT_EQ(cursor->Read(nullptr), kDbErrNoCurrRec);    // on the crack
    std::int32_t seq = 0;
    EXPECT_EQ(cursor->GetSeqNo(seq), kDbErrNoCurrRec);
    DbRecord r;
    ASSERT_EQ(cursor->Next(), kDbOk);
    ASSERT_EQ(cursor->Read(&r), kDbOk);
    QString text;
    bool blank;
    ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
    EXPECT_EQ(text, QStringLiteral("N3"));
    // The table is now N0, N1, N3, N4 and number 3 is N3. Deleting it and stepping back must give
    // N1, the record before the crack.
    ASSERT_EQ(cursor->GoToSeqNo(3), kDbOk);
    ASSERT_EQ(cursor->Delete(), kDbOk);
    ASSERT_EQ(cursor->Prior(), kDbOk);                    // from the crack to the one before
    EXPECT_EQ(cursor->Read(&r), kDbOk);
    ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
    EXPECT_EQ(text, QStringLiteral("N1"));
    // N0, N1 and N4 are left, so 3 is the last number. Next runs off the end, and 4 and 0 are
    // refused with the code of the end they lie beyond.
    ASSERT_EQ(cursor->GoToSeqNo(3), kDbOk);
    EXPECT_EQ(cursor->Next(), kDbErrEof);
    EXPECT_EQ(cursor->Read(nullptr), kDbErrEof);
    EXPECT_EQ(cursor->GoToSeqNo(4), kDbErrEof);
    EXPECT_EQ(cursor->GoToSeqNo(0), kDbErrBof);

    // An insert stands on the new record; a modify that moves the key keeps it.
    ASSERT_EQ(AddPerson(*cursor, QStringLiteral("M"), QStringLiteral("x"), 9), kDbOk);
    // "M" sorts before the N names, so the new record is number 1 of four. Renaming it to "Z"
    // moves it behind them all, and the cursor goes along with it to number 4.
    ASSERT_EQ(cursor->GetSeqNo(seq), kDbOk);
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(cursor->Read(&r), kDbOk);
    ASSERT_EQ(r.PutString(kLast, QStringLiteral("Z")), kDbOk);
    ASSERT_EQ(cursor->Modify(r), kDbOk);
    ASSERT_EQ(cursor->GetSeqNo(seq), kDbOk);
    EXPECT_EQ(seq, 4);
    std::int32_t count = 0;
    EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 4);
}

// Without a primary index the records keep the order in which they were appended: c, a, b. The
// third append therefore stands on number 3, and a key search has no index to work with and is
// refused.
TEST_F(EngineFixture, InsertionOrderWithoutPrimaryIndex)
{
    const QString path = Path(QStringLiteral("LOG.DB"));
    ASSERT_EQ(m_engine->CreateTable(path, PeopleFields()), kDbOk);
    auto cursor = Open(path);
    AddPerson(*cursor, QStringLiteral("c"), QString(), 1);
    AddPerson(*cursor, QStringLiteral("a"), QString(), 1);
    AddPerson(*cursor, QStringLiteral("b"), QString(), 1);
    std::int32_t seq = 0;
    ASSERT_EQ(cursor->GetSeqNo(seq), kDbOk);
    EXPECT_EQ(seq, 3);
    EXPECT_EQ(Column(*cursor, kLast), QStringList({"c", "a", "b"}));
    DbRecord key;
    cursor->InitRecord(key);
    EXPECT_EQ(cursor->SetToKey(DbSearchCond::Equal, 1, key), kDbErrNoSuchIndex);
}

// The records sort as 1 Adams/Kim, 2 Baker/blank, 3 Baker/Lee, 4 Cole/Max, since a blank first
// name precedes any text. The expected numbers below refer to that order. Baker/Lee was appended
// before the blank one, so the order of insertion would give other numbers.
TEST_F(EngineFixture, KeySearches)
{
    auto cursor = Open(CreatePeople());
    AddPerson(*cursor, QStringLiteral("Adams"), QStringLiteral("Kim"), 3);
    AddPerson(*cursor, QStringLiteral("Baker"), QStringLiteral("Lee"), 1);
    AddPerson(*cursor, QStringLiteral("Baker"), QString(), 2);
    AddPerson(*cursor, QStringLiteral("Cole"), QStringLiteral("Max"), 4);
    DbRecord key, r;
    cursor->InitRecord(key);
    QString text;
    bool blank;
    std::int32_t seq = 0;

    // n says how many leading key fields take part in the search; the others are ignored even if
    // filled. A seq of -1 marks a search that succeeds but finds no record at or after the key,
    // and 0 goes with a search that fails.
    struct Case { DbSearchCond cond; const char* last; const char* first; std::uint16_t n; DbResult result; int seq; };
    // An example with two fields: GreaterEqual on "Baker", "L" passes Baker/blank, because blank
    // is less than "L", and stops before Baker/Lee, because "L" is less than "Lee". The answer is
    // number 3. With "B" in one field, the first last name not below it is Baker, number 2.
    const Case cases[] = {
        {DbSearchCond::Equal, "Baker", "", 1, kDbOk, 2},
        {DbSearchCond::Equal, "Baker", "", 2, kDbOk, 2},            // a blank key field equals a blank one
        {DbSearchCond::Equal, "Baker", "Lee", 2, kDbOk, 3},
        {DbSearchCond::Equal, "baker", "", 1, kDbErrRecNotFound, 0}, // primary: case counts
        {DbSearchCond::GreaterEqual, "B", "", 1, kDbOk, 2},
        {DbSearchCond::GreaterEqual, "Baker", "L", 2, kDbOk, 3},
        {DbSearchCond::GreaterEqual, "Baker", "", 2, kDbOk, 2},
        {DbSearchCond::GreaterEqual, "Zed", "", 1, kDbOk, -1},      // after the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + "/" + c.first);
        // The key record is reused, so it is emptied before each case. The empty first names put
        // below then count as blank key fields.
        key.Clear();
        ASSERT_EQ(key.PutString(kLast, QString::fromUtf8(c.last)), kDbOk);
        ASSERT_EQ(key.PutString(kFirst, QString::fromUtf8(c.first)), kDbOk);
        ASSERT_EQ(cursor->SetToKey(c.cond, c.n, key), c.result);
        if (c.result != kDbOk)
            continue;
        if (c.seq < 0) {
            EXPECT_EQ(cursor->Next(), kDbErrEof);
            continue;
        }
        // SetToKey leaves the cursor in front of the record it found, not on it. A Next is needed
        // to reach the record, and where nothing follows the key that same Next reports the end.
        ASSERT_EQ(cursor->Next(), kDbOk);
        ASSERT_EQ(cursor->GetSeqNo(seq), kDbOk);
        EXPECT_EQ(seq, c.seq);
    }

    // The direct text key: a prefix of the first key field.
    ASSERT_EQ(cursor->GoToTextKey(QStringLiteral("Ba")), kDbOk);
    // GoToTextKey stands on the found record itself, so it can be read at once, without the Next
    // that SetToKey calls for.
    EXPECT_EQ(cursor->Read(&r), kDbOk);
    ASSERT_EQ(r.GetString(kLast, text, blank), kDbOk);
    EXPECT_EQ(text, QStringLiteral("Baker"));
    EXPECT_EQ(cursor->GoToTextKey(QStringLiteral("ba")), kDbErrRecNotFound);
    ASSERT_EQ(cursor->SwitchIndex(kFirst), kDbOk);
    ASSERT_EQ(cursor->GoToTextKey(QStringLiteral("mA")), kDbOk);    // folded on a secondary index
    EXPECT_EQ(cursor->Read(&r), kDbOk);
    ASSERT_EQ(r.GetString(kFirst, text, blank), kDbOk);
    EXPECT_EQ(text, QStringLiteral("Max"));
    ASSERT_EQ(cursor->SwitchIndex(kUid), kDbOk);
    // The active index is now the one on the number, and a text prefix has no meaning for an
    // integer field. It is refused by type and not reported as a record that was not found.
    EXPECT_EQ(cursor->GoToTextKey(QStringLiteral("1")), kDbErrFieldType);
    // The search uses the fields of the active index, so one key field now means the number and
    // not the last name. Ordered by number the records are Baker/Lee, Baker/blank, Adams, Cole,
    // which makes 4 the fourth.
    key.Clear();
    ASSERT_EQ(key.PutInt(kUid, 4), kDbOk);
    ASSERT_EQ(cursor->SetToKey(DbSearchCond::Equal, 1, key), kDbOk);
    ASSERT_EQ(cursor->Next(), kDbOk);
    ASSERT_EQ(cursor->GetSeqNo(seq), kDbOk);
    EXPECT_EQ(seq, 4);
}

// Record A/z is number 1 by last name. By first name y comes before z, so the same record becomes
// number 2: the cursor holds on to the record, and its number is worked out anew. An unknown index
// is refused.
TEST_F(EngineFixture, SwitchIndexKeepsTheRecord)
{
    auto cursor = Open(CreatePeople());
    AddPerson(*cursor, QStringLiteral("A"), QStringLiteral("z"), 2);
    AddPerson(*cursor, QStringLiteral("B"), QStringLiteral("y"), 1);
    ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(cursor->SwitchIndex(kFirst), kDbOk);
    std::int32_t seq = 0;
    ASSERT_EQ(cursor->GetSeqNo(seq), kDbOk);
    EXPECT_EQ(seq, 2);
    EXPECT_EQ(cursor->SwitchIndex(77), kDbErrNoSuchIndex);
}

// BLOB bytes are put into the record between BlobOpen and BlobFree and reach the table when the
// record is appended or modified. The test goes on to partial reads, truncation, and copies of
// records whose BLOBs were not opened, within one table and into another.
TEST_F(EngineFixture, BlobsAreStagedAndWrittenWithTheRecord)
{
    auto cursor = Open(CreatePeople());
    DbRecord r;
    cursor->InitRecord(r);
    ASSERT_EQ(r.PutString(kLast, QStringLiteral("A")), kDbOk);
    ASSERT_EQ(r.PutInt(kUid, 1), kDbOk);
    ASSERT_EQ(cursor->BlobOpen(r, kNotes, DbBlobMode::ReadWrite), kDbOk);
    // The length is given so that the closing zero byte counts as data. A BLOB is measured in
    // bytes, and code that stopped at the zero would store three of the four.
    const QByteArray text("abc\0", 4);
    ASSERT_EQ(cursor->BlobPut(r, kNotes, 0, 4, text.constData()), kDbOk);
    ASSERT_EQ(cursor->BlobFree(r, kNotes), kDbOk);
    // The bytes run from 0 to 255 over and over, so zeros occur in the middle, and a block stored
    // at a shifted offset would not compare equal.
    QByteArray bytes(1000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    EXPECT_EQ(cursor->BlobOpen(r, kPhoto, DbBlobMode::ReadWrite), kDbOk);
    EXPECT_EQ(cursor->BlobPut(r, kPhoto, 0, bytes.size(), bytes.constData()), kDbOk);
    EXPECT_EQ(cursor->BlobFree(r, kPhoto), kDbOk);
    ASSERT_EQ(cursor->Append(r), kDbOk);

    DbRecord back;
    ASSERT_EQ(cursor->Read(&back), kDbOk);
    EXPECT_FALSE(back.IsBlank(kNotes));
    std::uint32_t size = 0;
    // Reading the record says whether the BLOB is blank, but its size and contents are refused
    // until the field has been opened on that record.
    EXPECT_EQ(cursor->BlobGetSize(back, kNotes, size), kDbErrBlobNotOpen);
    ASSERT_EQ(cursor->BlobOpen(back, kNotes, DbBlobMode::ReadOnly), kDbOk);
    ASSERT_EQ(cursor->BlobGetSize(back, kNotes, size), kDbOk);
    EXPECT_EQ(size, 4u);
    char buf[8] = {};
    std::uint32_t got = 0;
    // Four bytes are stored and the read starts at offset 1, so three are left although eight are
    // asked for. A short read is a success, and got tells the true length. The last of the three
    // is the stored zero, which ends the string compared below.
    ASSERT_EQ(cursor->BlobGet(back, kNotes, 1, 8, buf, got), kDbOk);
    EXPECT_EQ(got, 3u);
    EXPECT_STREQ(buf, "bc");
    // The field was opened read-only, so the write is refused. It is freed below and opened again
    // for writing before it is truncated.
    EXPECT_EQ(cursor->BlobPut(back, kNotes, 0, 1, "x"), kDbErrBlobReadOnly);
    EXPECT_EQ(cursor->BlobFree(back, kNotes), kDbOk);

    // Truncate to nothing and write it back with a modify; the photo stays.
    ASSERT_EQ(cursor->BlobOpen(back, kNotes, DbBlobMode::ReadWrite), kDbOk);
    ASSERT_EQ(cursor->BlobTruncate(back, kNotes, 0), kDbOk);
    EXPECT_EQ(cursor->BlobFree(back, kNotes), kDbOk);
    // Modify writes the change staged for the notes. The photo was not opened on this record, and
    // that must be taken as "unchanged", not as "empty".
    ASSERT_EQ(cursor->Modify(back), kDbOk);
    DbRecord again;
    ASSERT_EQ(cursor->Read(&again), kDbOk);
    // A BLOB cut to no bytes is blank again, in the same way as an empty text.
    EXPECT_TRUE(again.IsBlank(kNotes));
    ASSERT_EQ(cursor->BlobOpen(again, kPhoto, DbBlobMode::ReadOnly), kDbOk);
    QByteArray photo(2000, '\0');
    EXPECT_EQ(cursor->BlobGet(again, kPhoto, 0, 2000, photo.data(), got), kDbOk);
    EXPECT_EQ(got, 1000u);
    EXPECT_EQ(photo.left(1000), bytes);
    EXPECT_EQ(cursor->BlobOpen(again, kLast, DbBlobMode::ReadOnly), kDbErrFieldType);

    // A copy of a record appended again carries its BLOB from the row.
    DbRecord copy;
    ASSERT_EQ(cursor->Read(&copy), kDbOk);
    // The number is part of the primary key. Without a new one the copy would have the same key as
    // its original, and the append would end in a key violation.
    ASSERT_EQ(copy.PutInt(kUid, 2), kDbOk);
    ASSERT_EQ(cursor->Append(copy), kDbOk);
    DbRecord copied;
    EXPECT_EQ(cursor->Read(&copied), kDbOk);
    ASSERT_EQ(cursor->BlobOpen(copied, kPhoto, DbBlobMode::ReadOnly), kDbOk);
    EXPECT_EQ(cursor->BlobGetSize(copied, kPhoto, size), kDbOk);
    EXPECT_EQ(size, 1000u);

    // And into another table of the same fields, from that table's row.
    auto other = Open(CreatePeople(QStringLiteral("OTHER.DB")));
    DbRecord source;
    // The cursor stands on the copy it has just appended, and its photo has not been opened on
    // this record. The append to the other table must therefore bring the bytes over as well as
    // the fields.
    ASSERT_EQ(cursor->Read(&source), kDbOk);
    ASSERT_EQ(other->Append(source), kDbOk);
    DbRecord moved;
    ASSERT_EQ(other->Read(&moved), kDbOk);
    ASSERT_EQ(other->BlobOpen(moved, kPhoto, DbBlobMode::ReadOnly), kDbOk);
    EXPECT_EQ(other->BlobGetSize(moved, kPhoto, size), kDbOk);
    EXPECT_EQ(size, 1000u);
}

// Two cursors on one table each keep their own view. A change made through one is announced to the
// other by HasChanged, but the other's record count stays as it was until it calls Refresh.
TEST_F(EngineFixture, TwoCursorsOfOneProcessSeeEachOther)
{
    const QString path = CreatePeople();
    auto a = Open(path);
    auto b = Open(path);
    AddPerson(*a, QStringLiteral("A"), QString(), 1);
    // Starts as true so that the false expected from the call must really have been written by it.
    bool changed = true;
    ASSERT_EQ(a->HasChanged(changed), kDbOk);
    EXPECT_FALSE(changed);                                // its own change is not news to it
    ASSERT_EQ(b->HasChanged(changed), kDbOk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(b->HasChanged(changed), kDbOk);
    EXPECT_FALSE(changed);                                // once per change
    std::int32_t count = -1;
    EXPECT_EQ(b->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 0);                                  // the snapshot until a refresh
    ASSERT_EQ(b->Refresh(), kDbOk);
    EXPECT_EQ(b->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 1);
    // A record the other cursor deleted answers "deleted", then the crack.
    ASSERT_EQ(b->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(a->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(a->Delete(), kDbOk);
    EXPECT_EQ(b->Read(nullptr), kDbErrKeyOrRecDeleted);
    DbRecord r;
    // The record given to Modify is empty but valid for the table, so the refusal comes from the
    // position, whose record is gone, and not from the contents.
    b->InitRecord(r);
    EXPECT_EQ(b->Modify(r), kDbErrKeyOrRecDeleted);
    // Refresh does not move the cursor to a neighbour. It stays where the deleted record was and
    // Read repeats its answer, while Next goes on from there and finds the end, as the table is
    // empty.
    ASSERT_EQ(b->Refresh(), kDbOk);
    EXPECT_EQ(b->Read(nullptr), kDbErrKeyOrRecDeleted);
    EXPECT_EQ(b->Next(), kDbErrEof);
}

// Goes through table locks, then record locks, then the release on closing. A write lock keeps out
// the other cursor's locks and writes. A read lock keeps out a write lock but lets single records
// be written.
TEST_F(EngineFixture, LocksBetweenCursorsOfOneProcess)
{
    const QString path = CreatePeople();
    auto a = Open(path);
    auto b = Open(path);
    AddPerson(*a, QStringLiteral("A"), QString(), 1);
    EXPECT_EQ(b->Refresh(), kDbOk);
    ASSERT_EQ(a->LockTable(DbLockType::Write), kDbOk);
    EXPECT_EQ(b->LockTable(DbLockType::Read), kDbErrTableLocked);
    EXPECT_EQ(AddPerson(*b, QStringLiteral("B"), QString(), 2), kDbErrTableLocked);
    EXPECT_EQ(AddPerson(*a, QStringLiteral("C"), QString(), 3), kDbOk);   // the holder writes
    ASSERT_EQ(a->UnlockTable(DbLockType::Write), kDbOk);
    // The lock was given back by the line above, so a second release has nothing to undo and says
    // so.
    EXPECT_EQ(a->UnlockTable(DbLockType::Write), kDbErrNotLocked);

    ASSERT_EQ(b->LockTable(DbLockType::Read), kDbOk);
    EXPECT_EQ(a->LockTable(DbLockType::Write), kDbErrTableLocked);
    EXPECT_EQ(AddPerson(*a, QStringLiteral("D"), QString(), 4), kDbOk);   // a read lock lets others write
    int count = 0;
    // The count covers the caller's own read locks. It is taken while the lock is held, so that
    // the release below is known to match exactly one.
    EXPECT_EQ(b->GetTableLockCount(DbLockType::Read, count), kDbOk);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(b->UnlockTable(DbLockType::Read), kDbOk);

    // Record locks.
    EXPECT_EQ(a->BeforeFirst(), kDbOk);
    EXPECT_EQ(a->Next(), kDbOk);
    // The other cursor has appended C and D since this one last refreshed. Both cursors are then
    // brought to the first record, A, because the record lock tests make sense only if they stand
    // on the same one.
    EXPECT_EQ(b->Refresh(), kDbOk);
    EXPECT_EQ(b->BeforeFirst(), kDbOk);
    EXPECT_EQ(b->Next(), kDbOk);
    DbRecord r;
    ASSERT_EQ(a->Read(&r, DbLockType::Write), kDbOk);
    bool locked = false;
    EXPECT_EQ(a->IsRecordLocked(locked), kDbOk);
    EXPECT_TRUE(locked);
    EXPECT_EQ(b->Read(&r, DbLockType::Write), kDbErrRecLocked);
    // A record lock stops other cursors from locking, changing or deleting the record. Reading it
    // without asking for a lock still works.
    EXPECT_EQ(b->Read(&r), kDbOk);
    EXPECT_EQ(b->Modify(r), kDbErrRecLocked);
    EXPECT_EQ(b->Delete(), kDbErrRecLocked);
    EXPECT_EQ(a->Modify(r), kDbOk);                       // the lock is kept
    EXPECT_EQ(a->IsRecordLocked(locked), kDbOk);
    EXPECT_TRUE(locked);
    EXPECT_EQ(a->UnlockAllRecords(), kDbOk);
    // The same Modify was refused a few lines above. It succeeds now because the holder gave up
    // its record locks, and nothing else has changed in between.
    EXPECT_EQ(b->Modify(r), kDbOk);

    // Closing a cursor releases what it held.
    ASSERT_EQ(a->LockTable(DbLockType::Write), kDbOk);
    // Destroying the cursor closes it. The write lock it held would otherwise refuse the other
    // cursor's request on the next line.
    a.reset();
    EXPECT_EQ(b->LockTable(DbLockType::Write), kDbOk);
}

// An open cursor blocks the operations that work on the whole table, even if it belongs to the
// same engine. The inner blocks are there to end the cursors' lives: each operation that should
// succeed comes after the block that closed the last one.
TEST_F(EngineFixture, TableInUseIsNotDeletedRenamedOrEmptied)
{
    const QString path = CreatePeople();
    {
        auto cursor = Open(path);
        AddPerson(*cursor, QStringLiteral("A"), QString(), 1);
        EXPECT_EQ(m_engine->DeleteTable(path), kDbErrTableInUse);
        EXPECT_EQ(m_engine->RenameTable(path, QStringLiteral("OTHER.DB")), kDbErrTableInUse);
        EXPECT_EQ(m_engine->EmptyTable(path), kDbErrTableInUse);
        EXPECT_EQ(m_engine->DeleteIndex(path, kFirst), kDbErrTableInUse);
        EXPECT_EQ(m_engine->CreateTable(path, PeopleFields()), kDbErrTableInUse);
        std::unique_ptr<DbCursor> exclusive;
        // An exclusive open needs the table to itself, so one shared cursor is enough to refuse
        // it, with the same code as the operations above.
        EXPECT_EQ(m_engine->OpenTable(path, 0, DbOpenMode::ReadWrite, DbShareMode::Exclusive, exclusive),
                  kDbErrTableInUse);
    }
    // The new name is given without a directory, and the table stays in the directory it was in.
    // The record appended before is then counted under the new name.
    ASSERT_EQ(m_engine->RenameTable(path, QStringLiteral("OTHER.DB")), kDbOk);
    EXPECT_FALSE(QFileInfo::exists(path));
    const QString other = Path(QStringLiteral("OTHER.DB"));
    {
        auto cursor = Open(other);
        std::int32_t count = 0;
        EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
        EXPECT_EQ(count, 1);
    }
    ASSERT_EQ(m_engine->EmptyTable(other), kDbOk);
    {
        auto cursor = Open(other);
        std::int32_t count = -1;
        EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
        EXPECT_EQ(count, 0);
        std::vector<DbIndexDesc> indexes;
        EXPECT_EQ(cursor->GetIndexes(indexes), kDbOk);
        // Emptying takes the records and leaves the structure: the primary index and the two
        // secondary ones are still there.
        EXPECT_EQ(indexes.size(), 3u);
    }
    ASSERT_EQ(m_engine->DeleteTable(other), kDbOk);
    EXPECT_FALSE(QFileInfo::exists(other));
    // The lock file that goes with the table is removed too. Leaving it would litter the directory
    // after each deleted table.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("OTHER.LCK"))));
    std::unique_ptr<DbCursor> none;
    // Opening a table that does not exist is an error and does not create one, which a plain
    // SQLite open would do by default.
    EXPECT_EQ(m_engine->OpenTable(other, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, none), kDbErrNoSuchTable);
}

// Checks what the engine reports of a table's fields and indexes, and the rules for adding an
// index. The field list is a vector counted from 0 while field numbers count from 1, so fields[5]
// describes field 6.
TEST_F(EngineFixture, CatalogAndIndexes)
{
    const QString path = CreatePeople();
    std::vector<DbFieldDesc> fields;
    ASSERT_EQ(m_engine->GetTableFields(path, fields), kDbOk);
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0].name, QStringLiteral("Last"));
    EXPECT_EQ(fields[0].size, 20);
    EXPECT_EQ(fields[5].subtype, kDbSubMoney);
    EXPECT_EQ(fields[9].subtype, kDbSubGraphic);
    DbIndexDesc composite;
    composite.name = QStringLiteral("Key 0001");
    composite.fields = {kFirst, kLast};
    composite.caseInsensitive = true;
    std::uint16_t id = 0;
    ASSERT_EQ(m_engine->AddIndex(path, composite, &id), kDbOk);
    EXPECT_EQ(id, kDbFirstCompositeIndexId);
    // The same description, name included, may be added twice; each gets an id of its own. With
    // the first id as F, the three additions give F, F + 1 and F + 2, although F + 1 was deleted
    // in between.
    ASSERT_EQ(m_engine->AddIndex(path, composite, &id), kDbOk);
    EXPECT_EQ(id, kDbFirstCompositeIndexId + 1);
    ASSERT_EQ(m_engine->DeleteIndex(path, id), kDbOk);
    ASSERT_EQ(m_engine->AddIndex(path, composite, &id), kDbOk);
    EXPECT_EQ(id, kDbFirstCompositeIndexId + 2);           // ids are never reused
    DbIndexDesc again;
    // An index on one field goes by that field, and the table was created with one on the number,
    // so this addition is refused. A memo cannot be an index field at all, which makes the next
    // description invalid.
    again.fields = {kUid};
    EXPECT_EQ(m_engine->AddIndex(path, again), kDbErrIndexExists);
    again.fields = {kNotes};
    EXPECT_EQ(m_engine->AddIndex(path, again), kDbErrInvalidDesc);
    std::vector<DbIndexDesc> indexes;
    ASSERT_EQ(m_engine->GetTableIndexes(path, indexes), kDbOk);
    // Three indexes came with the table and two composite ones remain of the three added. The
    // primary index is listed first, and a single-field index carries its field's number as its
    // id.
    ASSERT_EQ(indexes.size(), 5u);
    EXPECT_TRUE(indexes[0].primary);
    EXPECT_EQ(indexes[1].id, kFirst);
    EXPECT_TRUE(indexes[1].caseInsensitive);
    EXPECT_FALSE(indexes[2].caseInsensitive);

    // A primary index over records that share a key is refused.
    const QString log = Path(QStringLiteral("LOG.DB"));
    EXPECT_EQ(m_engine->CreateTable(log, PeopleFields()), kDbOk);
    {
        // With no primary index, two equal records are both accepted. The block closes the cursor
        // before the index is added.
        auto cursor = Open(log);
        AddPerson(*cursor, QStringLiteral("A"), QString(), 1);
        AddPerson(*cursor, QStringLiteral("A"), QString(), 1);
    }
    DbIndexDesc primary;
    primary.primary = true;
    primary.fields = {kLast, kFirst};
    EXPECT_EQ(m_engine->AddIndex(log, primary), kDbErrKeyViol);
}

// A description is refused as a whole, and nothing is left on disk. The cases cover repeated
// names, a text field without a size, an empty field list and field codes that cannot be read.
TEST_F(EngineFixture, CreateRefusesBadDescriptors)
{
    std::vector<DbFieldDesc> fields = PeopleFields();
    fields[1].name = QStringLiteral("LAST");
    EXPECT_EQ(m_engine->CreateTable(Path(QStringLiteral("X.DB")), fields), kDbErrInvalidDesc);
    // Names repeat without regard to case, beyond ASCII too; the field's own
    // name and the first one's are Unicode-folded alike.
    struct NameCase { const char16_t* first; const char16_t* eighth; bool repeats; };
    // The third and fourth cases guard against folding too much: a letter with an accent differs
    // from the same letter without one, and a name that merely begins like another is not a
    // repeat.
    const NameCase names[] = {
        {u"\u00c9mile", u"\u00e9MILE", true},
        {u"\u212aelvin", u"kelvin", true},   // the Kelvin sign folds to k
        {u"\u00c9mile", u"Emile", false},
        {u"Last", u"Last2", false},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(QString::fromUtf16(c.first).toStdString());
        fields = PeopleFields();
        fields[0].name = QString::fromUtf16(c.first);
        fields[7].name = QString::fromUtf16(c.eighth);
        // The cases share one file name. The last two both expect success, so creating a table
        // also replaces an existing one that nobody has open.
        EXPECT_EQ(m_engine->CreateTable(Path(QStringLiteral("N.DB")), fields), c.repeats ? kDbErrInvalidDesc : kDbOk);
    }
    fields = PeopleFields();
    fields[0].size = 0;
    EXPECT_EQ(m_engine->CreateTable(Path(QStringLiteral("X.DB")), fields), kDbErrInvalidDesc);
    EXPECT_EQ(m_engine->CreateTable(Path(QStringLiteral("X.DB")), {}), kDbErrInvalidDesc);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("X.DB"))));
    DbFieldDesc d;
    // The text code "A" lacks its size and "X5" starts with an unknown letter, so both are
    // refused. A lower-case letter is accepted, and the digits after it become the size.
    EXPECT_FALSE(DbFieldDescFromCode(QStringLiteral("A"), d));
    EXPECT_FALSE(DbFieldDescFromCode(QStringLiteral("X5"), d));
    EXPECT_TRUE(DbFieldDescFromCode(QStringLiteral("m240"), d));
    EXPECT_EQ(d.subtype, kDbSubMemo);
    EXPECT_EQ(d.size, 240);
}

// One rule for what a record takes and what a stored value may hold.
TEST(DbTypes, WholeNumberFieldsTakeTheirRangeOnly)
{
    // The value is 64 bits wide so that numbers just past the 32-bit limits arrive as they are. In
    // a narrower type 2147483648 would wrap round before the check could see it.
    struct Case { std::uint16_t type; std::int64_t value; bool fits; };
    // Most types are tried right at a limit and just past it. A logical field has the range of a
    // 16-bit number, not just 0 and 1, and a time is held to the milliseconds of one day although
    // it is stored as an integer.
    const Case cases[] = {
        {kDbFldShort, 32767, true},       {kDbFldShort, 32768, false},     {kDbFldShort, -32769, false},
        {kDbFldLogical, -32768, true},    {kDbFldLogical, 40000, false},
        {kDbFldLong, INT32_MAX, true},    {kDbFldLong, INT64_C(2147483648), false},
        {kDbFldDate, INT32_MIN, true},    {kDbFldDate, INT64_C(-2147483649), false},
        {kDbFldTime, 0, true},            {kDbFldTime, 86399999, true},   {kDbFldTime, 86400000, false},
        {kDbFldTime, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DbIntFits(c.type, c.value), c.fits) << c.type << " " << c.value;
    EXPECT_TRUE(DbIsIntType(kDbFldTime));
    EXPECT_FALSE(DbIsIntType(kDbFldNumber));
    EXPECT_FALSE(DbIsIntType(kDbFldText));
}

// A cursor has at most one transaction: a second begin is refused, and so is a commit when none is
// open. After the rollback both appended records are gone from the cursor's own count.
TEST_F(EngineFixture, TransactionsCommitOrForget)
{
    auto cursor = Open(CreatePeople());
    ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
    EXPECT_EQ(cursor->BeginTransaction(), kDbErrTransaction);
    AddPerson(*cursor, QStringLiteral("A"), QString(), 1);
    AddPerson(*cursor, QStringLiteral("B"), QString(), 2);
    ASSERT_EQ(cursor->RollbackTransaction(), kDbOk);
    std::int32_t count = -1;
    EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
    AddPerson(*cursor, QStringLiteral("A"), QString(), 1);
    // A key violation inside the transaction refuses that one record and leaves the transaction
    // open. The first A is still committed, hence the count of 1.
    EXPECT_EQ(AddPerson(*cursor, QStringLiteral("A"), QString(), 1), kDbErrKeyViol);
    ASSERT_EQ(cursor->CommitTransaction(), kDbOk);
    EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(cursor->CommitTransaction(), kDbErrTransaction);
}

// --- Bad files ---------------------------------------------------------------------

class BadFileTest : public EngineFixture {
protected:
    // Tells how an open ends. The cursor is local, so after a success the table is closed again
    // before the result reaches the caller, and the file is free for Tamper.
    DbResult OpenResult(const QString& path)
    {
        std::unique_ptr<DbCursor> cursor;
        return m_engine->OpenTable(path, 0, DbOpenMode::ReadWrite, DbShareMode::Shared, cursor);
    }
    // Runs raw SQL on a table file, as a damaged or foreign writer would.
    using Collation = int (*)(void*, int, const void*, int, const void*);
    // The function is void because the ASSERT macros return from it without a value. The default
    // collation has no captures, which lets it turn into the plain function pointer SQLite
    // expects.
    static void Tamper(const QString& path, const char* sql,
                       Collation fold = [](void*, int n1, const void* p1, int n2, const void* p2) {
                           return DbFoldCompare(n1, p1, n2, p2);
                       })
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // The table's case-insensitive indexes name this collation in their definition. SQLite
        // refuses statements that need a collation it does not know, so it must be registered
        // before the SQL runs.
        sqlite3_create_collation(db, "tfold", SQLITE_UTF8, nullptr, fold);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

// An index is sorted by whatever comparison its writer used, and readers trust that order. Here it
// is rewritten with the comparison negated, so walking it does not give alpha, Beta, gamma until
// the engine has rebuilt it.
TEST_F(BadFileTest, RebuildingIndexesRepairsAnIndexOrderedByAnotherCollation)
{
    const QString path = CreatePeople();
    {
        auto cursor = Open(path);
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("L1"), QStringLiteral("alpha"), 1), kDbOk);
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("L2"), QStringLiteral("Beta"), 2), kDbOk);
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("L3"), QStringLiteral("gamma"), 3), kDbOk);
    }
    // A writer whose folding sorts backwards leaves the case-insensitive index reversed.
    Tamper(path, "REINDEX", [](void*, int n1, const void* p1, int n2, const void* p2) {
        return -DbFoldCompare(n1, p1, n2, p2);
    });
    const QStringList sorted = {QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("gamma")};
    {
        auto cursor = Open(path, kFirst);
        ASSERT_NE(cursor, nullptr);
        // Confirms that the damage took hold. Without this check the test could pass although the
        // rebuild did nothing.
        EXPECT_NE(Column(*cursor, kFirst), sorted);
        // A rebuild needs the table unused, and the cursor of this block is still open. The same
        // call succeeds once the block has closed it.
        EXPECT_EQ(m_engine->RebuildIndexes(path), kDbErrTableInUse);
    }
    ASSERT_EQ(m_engine->RebuildIndexes(path), kDbOk);
    auto cursor = Open(path, kFirst);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(Column(*cursor, kFirst), sorted);
    EXPECT_EQ(m_engine->RebuildIndexes(Path(QStringLiteral("NONE.DB"))), kDbErrNoSuchTable);
}

// The file is longer than SQLite's 100-byte header but does not start with its signature. Both the
// open and the catalog query must call it corrupt, and the error's context must name something for
// the user.
TEST_F(BadFileTest, TextFileIsNotATable)
{
    const QString path = Path(QStringLiteral("TEXT.DB"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    file.close();
    EXPECT_EQ(OpenResult(path), kDbErrCorrupt);
    EXPECT_FALSE(m_engine->GetLastErrorInfo().context[0].isEmpty());
    std::vector<DbFieldDesc> fields;
    EXPECT_EQ(m_engine->GetTableFields(path, fields), kDbErrCorrupt);
}

// The file is a sound SQLite database and even has a table called records, but no catalog. It
// belongs to some other program, so it must be refused without changing a byte: the contents are
// compared before and after, and no log file may appear beside it.
TEST_F(BadFileTest, ForeignSqliteFileIsNotATableAndIsNotWritten)
{
    const QString path = Path(QStringLiteral("FOREIGN.DB"));
    Tamper(path, "CREATE TABLE records(f1); INSERT INTO records VALUES(1);");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    EXPECT_EQ(OpenResult(path), kDbErrCorrupt);
    EXPECT_EQ(m_engine->EmptyTable(path), kDbErrCorrupt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

// SQLite takes a file of no bytes for a new, empty database, so its own open would not complain.
// The engine has to refuse it, and the size check shows that no header was written into it on the
// way.
TEST_F(BadFileTest, EmptyFileIsNotATable)
{
    const QString path = Path(QStringLiteral("EMPTY.DB"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(OpenResult(path), kDbErrCorrupt);
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(BadFileTest, TruncatedFile)
{
    const QString path = CreatePeople();
    {
        auto cursor = Open(path);
        // One transaction round all 3000 records means one commit in place of 3000, which keeps
        // the test quick.
        ASSERT_EQ(cursor->BeginTransaction(), kDbOk);
        for (int i = 0; i < 3000; ++i)
            AddPerson(*cursor, QStringLiteral("Name %1").arg(i), QStringLiteral("First %1").arg(i), i);
        ASSERT_EQ(cursor->CommitTransaction(), kDbOk);
    }
    QFile file(path);
    const qint64 size = file.size();
    ASSERT_GT(size, 64 * 1024);
    // The block above has closed the cursor, so the records are in the file itself when it is
    // measured. Half of more than 64 KB still holds the whole SQLite header, so the loss cannot be
    // found by looking at the signature alone.
    ASSERT_TRUE(file.resize(size / 2));
    EXPECT_EQ(OpenResult(path), kDbErrCorrupt);
}

namespace {

// One way to make the catalog and the stored tables disagree: the SQL that does it, and a name
// that appears in the trace when the case fails.
struct LyingCatalog {
    const char* what;
    const char* sql;
};

// After each statement SQLite itself still finds the file in order; the engine must compare
// catalog and schema to see the contradiction. The table has ten fields, so number 11 is one too
// many and an index on field 40 points nowhere. The name idx_02 would read as 2 if just its number
// were parsed, so the exact name counts.
constexpr LyingCatalog kLyingCatalogs[] = {
        {"one field too many", "INSERT INTO catalog_fields VALUES(11, 'Extra', 6, 0, 0)"},
        {"a field missing", "DELETE FROM catalog_fields WHERE number = 10"},
        {"an unknown type", "UPDATE catalog_fields SET type = 99 WHERE number = 2"},
        {"an index on a missing field", "UPDATE catalog_indexes SET fields = '1,40' WHERE id = 0"},
        {"an index that does not exist", "DROP INDEX idx_2"},
        {"a newer format", "UPDATE catalog_info SET value = 2 WHERE key = 'format_version'"},
        {"no format version", "DELETE FROM catalog_info WHERE key = 'format_version'"},
        {"a column more in the records", "ALTER TABLE records ADD COLUMN f11"},
        {"a column of another name", "ALTER TABLE records RENAME COLUMN f4 TO born"},
        {"an index under a name of another id", "DROP INDEX idx_2; CREATE INDEX idx_02 ON records(f2)"},
};

}   // namespace

TEST_F(BadFileTest, CatalogThatLiesAboutItsFields)
{
    for (const LyingCatalog& c : kLyingCatalogs) {
        SCOPED_TRACE(c.what);
        // The table is created anew under the same name in each round, so the damage of one case
        // does not carry over to the next.
        const QString path = CreatePeople();
        Tamper(path, c.sql);
        EXPECT_EQ(OpenResult(path), kDbErrCorrupt);
    }
}

// The process keeps a table's catalog for its next connections only while
// the file stands as it was read: a damaged writer's change afterwards is
// refused by the next open as by the first.
TEST_F(BadFileTest, CatalogThatLiesAfterTheProcessKeptItIsRefused)
{
    std::vector<QString> paths;
    for (std::size_t i = 0; i < std::size(kLyingCatalogs); ++i) {
        // Each case has a file of its own, because all of them are opened and kept in the cache
        // first and damaged one by one at the end.
        paths.push_back(CreatePeople(QStringLiteral("LIE%1.DB").arg(i)));
        ASSERT_EQ(OpenResult(paths.back()), kDbOk);   // its close puts the log into the file
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));   // past a file system clock step
    ASSERT_EQ(m_engine->Stop(), kDbOk);   // no idle connection: each open reads a catalog
    ASSERT_EQ(m_engine->Start(), kDbOk);
    for (const QString& path : paths) {
        ASSERT_EQ(OpenResult(path), kDbOk);
        // Makes sure of the condition the test is about. If the catalog were not held at this
        // point, the final opens would read it from the file in any case and prove nothing about
        // the cache.
        ASSERT_TRUE(DbCatalogCache::Shared().Holds(path));
    }
    ASSERT_EQ(m_engine->Stop(), kDbOk);
    ASSERT_EQ(m_engine->Start(), kDbOk);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(kLyingCatalogs[i].what);
        // The damage comes after the catalog was read and kept. The open that follows must notice
        // that the file has changed and must not answer from the kept, sound catalog.
        Tamper(paths[i], kLyingCatalogs[i].sql);
        EXPECT_EQ(OpenResult(paths[i]), kDbErrCorrupt);
    }
}

TEST_F(BadFileTest, RecordsTableWrittenOtherwiseOpensByItsColumns)
{
    // The same columns in another text: checked column by column, and sound.
    const QString path = CreatePeople();
    {
        auto cursor = Open(path);
        ASSERT_EQ(AddPerson(*cursor, QStringLiteral("Smith"), QStringLiteral("Ann"), 1), kDbOk);
    }
    // A new connection reads the text (the schema's version stays, so an
    // idle one would not).
    ASSERT_EQ(m_engine->Stop(), kDbOk);
    ASSERT_EQ(m_engine->Start(), kDbOk);
    // With writable_schema on, SQLite lets the stored CREATE text be edited directly. The new text
    // names the same ten columns in the same order, so the rows still fit it, and an engine that
    // compared the text letter by letter would refuse a good table.
    Tamper(path, "PRAGMA writable_schema = ON;"
                 "UPDATE sqlite_schema SET sql = 'CREATE TABLE records (f1,f2,f3,f4,f5,f6,f7,f8,f9,f10)'"
                 " WHERE name = 'records'");
    auto cursor = Open(path);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(Column(*cursor, kLast), QStringList({"Smith"}));
    std::int32_t count = 0;
    EXPECT_EQ(cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 1);
}

// One value has the wrong type and the other is too large for its field. Opening the table and
// moving to the record still work, as they do not look at these values; the damage is reported by
// Read.
TEST_F(BadFileTest, ValueOfAnotherTypeReadsAsCorrupt)
{
    const QString path = CreatePeople();
    {
        auto cursor = Open(path);
        AddPerson(*cursor, QStringLiteral("A"), QString(), 1);
    }
    Tamper(path, "UPDATE records SET f3 = 'text', f7 = 100000");
    auto cursor = Open(path);
    ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
    DbRecord r;
    EXPECT_EQ(cursor->Read(&r), kDbErrCorrupt);
}

// Puts one value straight into a column and expects the same verdict from four ways of reading it.
// A check missing on one of them would let a damaged value through there alone.
TEST_F(BadFileTest, EachKindOfFieldTakesOnlyItsOwnValuesOnEveryReadPath)
{
    struct Case {
        std::uint16_t field;
        const char* value;   // SQL put into the field's column
        bool fits;
    };
    // The limits of each whole-number field are tried from both sides over the list. SQLite stores
    // a value of any kind in any column, so kinds matter too: a BLOB is not text even if its bytes
    // would make a letter, and 1.5 is not a whole number. A whole 7 is accepted for the amount.
    const Case cases[] = {
        {kLast, "5", false},        {kLast, "x'41'", false},      {kAmount, "'x'", false},
        {kAmount, "7", true},       {kUid, "'text'", false},      {kUid, "2147483648", false},
        {kUid, "-2147483648", true}, {kBorn, "x'00'", false},     {kCount, "100000", false},
        {kCount, "1.5", false},     {kCount, "32767", true},      {kTime, "86400000", false},
        {kTime, "86399999", true},  {kFlag, "-32768", true},      {kFlag, "-32769", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " = " << c.value);
        const QString path = CreatePeople(QStringLiteral("KIND%1.DB").arg(++n));
        {
            auto cursor = Open(path);
            ASSERT_EQ(AddPerson(*cursor, QStringLiteral("A"), QStringLiteral("a"), 1), kDbOk);
        }
        // A column is named f followed by its field number, so the statement is built from the
        // case.
        Tamper(path, ("UPDATE records SET f" + std::to_string(c.field) + " = " + c.value).c_str());
        const DbResult want = c.fits ? kDbOk : kDbErrCorrupt;
        auto cursor = Open(path);
        DbRecord r;
        // The first row's scan, a read by rowid, a field set, and the rest
        // of a record read in part.
        ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
        EXPECT_EQ(cursor->Read(&r), want);
        ASSERT_EQ(cursor->BeforeFirst(), kDbOk);
        ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
        EXPECT_EQ(cursor->Read(&r, DbLockType::Write), want);
        (void)cursor->UnlockAllRecords();
        ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
        EXPECT_EQ(cursor->ReadFields(r, DbFieldSet{c.field}), want);
        // Picks a text field that the case has not touched. Reading that one alone must succeed
        // even when the record is damaged; ReadRest then fetches the others and meets the bad
        // value.
        const std::uint16_t other = c.field == kLast ? kFirst : kLast;
        ASSERT_EQ(cursor->ReadFields(r, DbFieldSet{other}), kDbOk);
        EXPECT_EQ(cursor->ReadRest(r), want);
    }
}

// A scan from the first record on shows the table as it stood when the scan began, so a change by
// another cursor does not appear halfway through. Once the scan has run to its end, reads show the
// current contents.
TEST_F(EngineFixture, FullScanReadsOneConsistentTableThenReadsAreFreshAgain)
{
    const QString path = CreatePeople();
    auto a = Open(path);
    auto b = Open(path);
    for (int i = 1; i <= 4; ++i)
        AddPerson(*a, QStringLiteral("P%1").arg(i), QString(), i);
    ASSERT_EQ(a->BeforeFirst(), kDbOk);
    DbRecord r;
    ASSERT_EQ(a->Next(), kDbOk);
    ASSERT_EQ(a->Read(&r), kDbOk);
    // Another cursor changes the third record in the middle of the scan.
    EXPECT_EQ(b->Refresh(), kDbOk);
    // The other cursor was opened while the table was empty. Without the refresh above it would
    // have no third record to go to.
    ASSERT_EQ(b->GoToSeqNo(3), kDbOk);
    DbRecord other;
    ASSERT_EQ(b->Read(&other), kDbOk);
    ASSERT_EQ(other.PutString(kFirst, QStringLiteral("changed")), kDbOk);
    ASSERT_EQ(b->Modify(other), kDbOk);
    QString text;
    bool blank = false;
    // Starts at 1 for the record read before the change. The loop adds the other three, and the
    // final Next that reports the end also ends the scan.
    int n = 1;
    while (a->Next() == kDbOk) {
        ASSERT_EQ(a->Read(&r), kDbOk);
        ++n;
        ASSERT_EQ(r.GetString(kFirst, text, blank), kDbOk);
        EXPECT_TRUE(blank);                               // as the table stood
    }
    EXPECT_EQ(n, 4);
    ASSERT_EQ(a->GoToSeqNo(3), kDbOk);
    ASSERT_EQ(a->Read(&r), kDbOk);
    ASSERT_EQ(r.GetString(kFirst, text, blank), kDbOk);
    EXPECT_EQ(text, QStringLiteral("changed"));            // the scan is over
}

TEST_F(EngineFixture, RollbackJournalModeWorksAlike)
{
    (void)RestartOnRollbackJournal();
    const QString path = CreatePeople();
    auto a = Open(path);
    auto b = Open(path);
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(AddPerson(*a, QStringLiteral("P%1").arg(i), QString(), i), kDbOk);
    // Absence of the log file shows that the engine really runs in the other journal mode;
    // otherwise the rest would merely repeat what the log mode does.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    bool changed = false;
    EXPECT_EQ(b->HasChanged(changed), kDbOk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Column(*b, kLast), QStringList({"P1", "P2", "P3"}));
    ASSERT_EQ(b->BeforeFirst(), kDbOk);
    ASSERT_EQ(b->Next(), kDbOk);
    ASSERT_EQ(b->Read(nullptr), kDbOk);
    // With a rollback journal, SQLite cannot commit while another connection keeps a read open.
    // The append succeeds in the middle of the other cursor's walk, so the walk must not hold its
    // read between records in this mode.
    EXPECT_EQ(AddPerson(*a, QStringLiteral("P4"), QString(), 4), kDbOk);   // a reader holds no writer off
    ASSERT_EQ(a->LockTable(DbLockType::Write), kDbOk);
    EXPECT_EQ(AddPerson(*b, QStringLiteral("P5"), QString(), 5), kDbErrTableLocked);
}

// The journal mode is the file's: a read-write open sets the engine's own
// once the catalog proved the file a table (after its first snapshot, which
// reads the records as they were), a read-only open leaves it.
TEST_F(EngineFixture, AReadWriteOpenSetsTheEnginesJournalModeAfterReadingTheTable)
{
    // Bytes 18 and 19 of an SQLite file: 1 for the rollback journal, 2 for the log.
    const auto modeOf = [](const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray header = f.read(20);
        // A file shorter than 20 bytes gives -1, which matches neither mode, and the index into
        // the header stays within what was read.
        return header.size() == 20 ? static_cast<int>(header[18]) : -1;
    };
    // madeOnLog is the mode of the engine that creates the table, openOnLog that of the engine
    // that opens it later, and fileMode is what the file's header must say at the end.
    struct Case { const char* what; bool madeOnLog; bool openOnLog; DbOpenMode mode; int fileMode; };
    const Case cases[] = {
        {"made on the journal, opened read-write on the log", false, true, DbOpenMode::ReadWrite, 2},
        {"made on the log, opened read-write on the journal", true, false, DbOpenMode::ReadWrite, 1},
        {"made on the journal, opened read-only on the log", false, true, DbOpenMode::ReadOnly, 1},
    };
    int table = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DbEngineOptions options = TestOptions();
        options.useWal = c.madeOnLog;
        m_engine = std::make_unique<DbEngine>(options);
        ASSERT_EQ(m_engine->Start(), kDbOk);
        const QString path = CreatePeople(QStringLiteral("MODE%1.DB").arg(++table));
        {
            auto cursor = Open(path);
            ASSERT_EQ(AddPerson(*cursor, QStringLiteral("A"), QString(), 1), kDbOk);
            ASSERT_EQ(AddPerson(*cursor, QStringLiteral("B"), QString(), 2), kDbOk);
        }
        ASSERT_EQ(m_engine->Stop(), kDbOk);
        // Checks the starting point before the second engine comes in. The first one has been
        // stopped, so its connections no longer have a hand in the file.
        ASSERT_EQ(modeOf(path), c.madeOnLog ? 2 : 1);
        options.useWal = c.openOnLog;
        m_engine = std::make_unique<DbEngine>(options);
        ASSERT_EQ(m_engine->Start(), kDbOk);
        {
            std::unique_ptr<DbCursor> cursor;
            // Calls the engine directly because the mode varies from case to case. The records are
            // read while the cursor is open, to show that changing the journal mode loses none of
            // them.
            ASSERT_EQ(m_engine->OpenTable(path, 0, c.mode, DbShareMode::Shared, cursor), kDbOk);
            std::int32_t count = 0;
            ASSERT_EQ(cursor->GetRecordCount(count), kDbOk);
            EXPECT_EQ(count, 2);
            EXPECT_EQ(Column(*cursor, kLast), QStringList({"A", "B"}));
        }
        ASSERT_EQ(m_engine->Stop(), kDbOk);
        EXPECT_EQ(modeOf(path), c.fileMode);
    }
}

// The two tables differ in one thing, the first text field's size: 40 against 20. The engine
// refuses the record outright, as a value to append and as a search key, and does not cut the 40
// characters to fit.
TEST_F(EngineFixture, RecordOfATableOfOtherFieldsIsRefused)
{
    auto people = Open(CreatePeople());
    std::vector<DbFieldDesc> fields = PeopleFields();
    fields[0].size = 40;
    const QString path = Path(QStringLiteral("WIDE.DB"));
    ASSERT_EQ(m_engine->CreateTable(path, fields), kDbOk);
    auto wide = Open(path);
    DbRecord r;
    wide->InitRecord(r);
    ASSERT_EQ(r.PutString(kLast, QString(40, QLatin1Char('w'))), kDbOk);
    EXPECT_EQ(people->Append(r), kDbErrInvalidParam);
    EXPECT_EQ(people->SetToKey(DbSearchCond::Equal, 1, r), kDbErrInvalidParam);
    std::int32_t count = -1;
    EXPECT_EQ(people->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 0);
}

TEST_F(BadFileTest, RecordNumbersTheEngineNeverHandsOutMarkTheTableDamaged)
{
    struct Case { const char* what; const char* sql; };
    // SQLite accepts any 64-bit rowid, so a foreign writer can store numbers like these. The table
    // must be refused when it is opened, before a record under such a number could be read or
    // locked.
    const Case cases[] = {
        {"rowids at both ends of 64 bits", "INSERT INTO records(rowid, f1, f3) VALUES(-9223372036854775808, 'A', 1);"
                                           "INSERT INTO records(rowid, f1, f3) VALUES(9223372036854775807, 'B', 2)"},
        {"a negative rowid", "INSERT INTO records(rowid, f1, f3) VALUES(-3, 'A', 1)"},
        {"rowid 0", "INSERT INTO records(rowid, f1, f3) VALUES(0, 'A', 1)"},
        {"a rowid past the record locks' range", "INSERT INTO records(rowid, f1, f3) VALUES(1, 'A', 1);"
                                                 "INSERT INTO records(rowid, f1, f3) VALUES(9223372036853727233, 'B', 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = CreatePeople();
        Tamper(path, c.sql);
        EXPECT_EQ(OpenResult(path), kDbErrCorrupt);
    }
    // Far apart but in range is a sound table.
    const QString path = CreatePeople();
    // 281474976710656 is 2 to the power of 48, far from 1 yet accepted. Gaps between rowids do not
    // matter: a sequence number counts positions in the order, so this record is number 2. Reading
    // it with a write lock shows that so large a number can be locked too.
    Tamper(path, "INSERT INTO records(rowid, f1, f3) VALUES(1, 'A', 1);"
                 "INSERT INTO records(rowid, f1, f3) VALUES(281474976710656, 'B', 2)");
    auto cursor = Open(path);
    ASSERT_TRUE(cursor);
    ASSERT_EQ(cursor->GoToSeqNo(2), kDbOk);
    EXPECT_EQ(cursor->Read(nullptr, DbLockType::Write), kDbOk);
    std::int32_t seqNo = 0;
    ASSERT_EQ(cursor->GetSeqNo(seqNo), kDbOk);
    EXPECT_EQ(seqNo, 2);
}

// Locking twice takes two releases. After the first, one level is left and still keeps the other
// cursor out; after the second, a third is refused with kDbErrNotLocked. Both lock types are
// tried, as a read lock also bars a write lock.
TEST_F(EngineFixture, NestedTableLocksReleaseOneLevelAtATime)
{
    const QString path = CreatePeople();
    auto a = Open(path);
    auto b = Open(path);
    for (DbLockType type : {DbLockType::Write, DbLockType::Read}) {
        ASSERT_EQ(a->LockTable(type), kDbOk);
        ASSERT_EQ(a->LockTable(type), kDbOk);
        ASSERT_EQ(a->UnlockTable(type), kDbOk);
        int count = 0;
        EXPECT_EQ(a->GetTableLockCount(type, count), kDbOk);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(b->LockTable(DbLockType::Write), kDbErrTableLocked);   // the outer lock holds
        ASSERT_EQ(a->UnlockTable(type), kDbOk);
        EXPECT_EQ(a->UnlockTable(type), kDbErrNotLocked);
        // Taking the lock proves that the table is free. It is released at once so that the next
        // round does not begin with the table locked.
        ASSERT_EQ(b->LockTable(DbLockType::Write), kDbOk);
        ASSERT_EQ(b->UnlockTable(DbLockType::Write), kDbOk);
    }
}

TEST_F(EngineFixture, FlushReportsRecordsAReaderKeptFromTheDisk)
{
    const QString path = CreatePeople();
    auto reader = Open(path);
    auto writer = Open(path);
    AddPerson(*writer, QStringLiteral("A"), QString(), 1);
    // This first flush clears what has been written so far, so record B alone is outstanding when
    // the reader gets in the way.
    ASSERT_EQ(writer->Flush(), kDbOk);
    // A full scan holds its read open between records.
    ASSERT_EQ(reader->BeforeFirst(), kDbOk);
    ASSERT_EQ(reader->Next(), kDbOk);
    DbRecord r;
    ASSERT_EQ(reader->Read(&r), kDbOk);
    AddPerson(*writer, QStringLiteral("B"), QString(), 2);
    // In log mode SQLite cannot move all pages from the log to the database file while a reader
    // still uses an older state. Flush must report that as busy and not as success. The same call
    // works as soon as the reader's scan has ended.
    EXPECT_EQ(writer->Flush(), kDbErrBusy);
    ASSERT_EQ(reader->Refresh(), kDbOk);   // ends the scan
    EXPECT_EQ(writer->Flush(), kDbOk);
}

TEST_F(EngineFixture, AnotherCursorsChangeStaysReportedWhateverTheHolderDoes)
{
    const QString path = CreatePeople();
    auto holder = Open(path);
    auto other = Open(path);
    AddPerson(*holder, QStringLiteral("A"), QString(), 1);
    bool changed = false;
    // Asked just to use up any earlier news, so the value is not checked. What the later call
    // reports can then come from the other cursor's append alone.
    EXPECT_EQ(holder->HasChanged(changed), kDbOk);
    AddPerson(*other, QStringLiteral("B"), QString(), 2);
    // The holder moves and refreshes before it asks.
    ASSERT_EQ(holder->Refresh(), kDbOk);
    ASSERT_EQ(holder->BeforeFirst(), kDbOk);
    ASSERT_EQ(holder->Next(), kDbOk);
    ASSERT_EQ(holder->SwitchIndex(kUid), kDbOk);
    // The holder's own append comes after the other cursor's. Its own changes are not news to it,
    // but recording one must not wipe out the unreported change before it.
    AddPerson(*holder, QStringLiteral("C"), QString(), 3);
    ASSERT_EQ(holder->HasChanged(changed), kDbOk);
    EXPECT_TRUE(changed);
    ASSERT_EQ(holder->HasChanged(changed), kDbOk);
    EXPECT_FALSE(changed);
}
