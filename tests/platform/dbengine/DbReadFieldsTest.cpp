// Reads of a field set: the same values as a whole read for every kind of
// field on every read path (a scan from the first record, row numbers out of
// order, the row a key search found), nothing of another row in the fields
// left unread, the rest read from the record's own row, and no write of a
// record read in part.
#include "EngineFixture.h"

#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbFieldSet.h"

#include <QByteArray>

#include <vector>

namespace {

// A field's value as text, by its type; "<blank>" for a blank one.
QString ValueText(const DbRecord& r, std::uint16_t field)
{
    if (r.IsBlank(field))
        return QStringLiteral("<blank>");
    const std::uint16_t type = r.Fields()[field - 1].type;
    QString text;
    std::int32_t n = 0;
    double d = 0;
    bool blank = false;
    if (type == kDbFldText && r.GetString(field, text, blank) == kDbOk)
        return text;
    if (type == kDbFldNumber && r.GetDouble(field, d, blank) == kDbOk)
        return QString::number(d, 'g', 17);
    if (type == kDbFldBlob)
        return QStringLiteral("<bytes>");
    if (r.GetInt(field, n, blank) == kDbOk)
        return QString::number(n);
    return QStringLiteral("<error>");
}

QStringList AllValues(const DbRecord& r)
{
    QStringList values;
    for (std::uint16_t f = 1; f <= r.FieldCount(); ++f)
        values << ValueText(r, f);
    return values;
}

class ReadFieldsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_path = CreatePeople();
        auto cursor = Open(m_path);
        struct Person {
            const char* last;
            const char* first;
            std::int32_t born, count, time, flag;
            double amount;
            const char* notes;
        };
        // The second person has every field but the key blank.
        const Person people[] = {
            {"Adams", "Kim", 726000, 12, 3600000, 1, 12.5, "Note of Adams"},
            {"Baker", "", 0, 0, 0, 0, 0, nullptr},
            {"Cole", "Max \xc3\xa9t\xc3\xa9", 730000, -7, 86399999, 0, -0.25, "Cole's"},
            {"Dunn", "Lee", 1, 32767, 0, 1, 1e9, ""},
        };
        std::int32_t uid = 0;
        for (const Person& p : people) {
            DbRecord r;
            cursor->InitRecord(r);
            ASSERT_EQ(r.PutString(kLast, QString::fromUtf8(p.last)), kDbOk);
            ASSERT_EQ(r.PutString(kFirst, QString::fromUtf8(p.first)), kDbOk);
            ASSERT_EQ(r.PutInt(kUid, ++uid), kDbOk);
            if (p.born) {
                ASSERT_EQ(r.PutInt(kBorn, p.born), kDbOk);
                ASSERT_EQ(r.PutInt(kCount, p.count), kDbOk);
                ASSERT_EQ(r.PutInt(kTime, p.time), kDbOk);
                ASSERT_EQ(r.PutInt(kFlag, p.flag), kDbOk);
                ASSERT_EQ(r.PutDouble(kAmount, p.amount), kDbOk);
            }
            if (p.notes && *p.notes) {
                const QByteArray bytes(p.notes);
                ASSERT_EQ(cursor->BlobOpen(r, kNotes, DbBlobMode::ReadWrite), kDbOk);
                ASSERT_EQ(cursor->BlobPut(r, kNotes, 0, static_cast<std::uint32_t>(bytes.size()), bytes.constData()),
                          kDbOk);
                ASSERT_EQ(cursor->BlobFree(r, kNotes), kDbOk);
            }
            ASSERT_EQ(cursor->Append(r), kDbOk);
        }
    }

    // Every row's values read whole, in the primary order.
    std::vector<QStringList> WholeRows()
    {
        auto cursor = Open(m_path);
        std::vector<QStringList> rows;
        DbRecord r;
        while (cursor->Next() == kDbOk) {
            EXPECT_EQ(cursor->Read(&r), kDbOk);
            rows.push_back(AllValues(r));
        }
        return rows;
    }

    QString m_path;
};

}   // namespace

TEST_F(ReadFieldsTest, ASetReadsWhatAWholeReadReadsForEveryKindOnEveryPath)
{
    const std::vector<QStringList> whole = WholeRows();
    ASSERT_EQ(whole.size(), 4u);
    // Each kind alone, and a set of several as a grid's columns make one.
    const std::vector<DbFieldSet> sets = {
        {kLast}, {kFirst}, {kUid}, {kBorn}, {kNotes}, {kAmount}, {kCount}, {kTime}, {kFlag}, {kPhoto},
        {kFlag, kLast, kAmount, kNotes, kUid}, {kUid, 99},
    };
    enum class Path { Scan, RowNumbers, KeySearch };
    for (Path path : {Path::Scan, Path::RowNumbers, Path::KeySearch}) {
        for (const DbFieldSet& set : sets) {
            SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(path) << ", first field " << set.Fields()[0]);
            auto cursor = Open(m_path);
            DbRecord r;
            auto check = [&](std::size_t row) {
                ASSERT_EQ(cursor->ReadFields(r, set), kDbOk);
                for (std::uint16_t f = 1; f <= r.FieldCount(); ++f) {
                    EXPECT_EQ(r.IsRead(f), set.Contains(f)) << "field " << f;
                    EXPECT_EQ(ValueText(r, f), set.Contains(f) ? whole[row][f - 1] : QStringLiteral("<blank>"))
                        << "field " << f << " of row " << row;
                }
            };
            switch (path) {
            case Path::Scan:
                for (std::size_t row = 0; row < whole.size(); ++row) {
                    ASSERT_EQ(cursor->GoToSeqNo(static_cast<std::int32_t>(row) + 1), kDbOk);
                    check(row);
                }
                break;
            case Path::RowNumbers:
                for (std::size_t row : {2u, 0u, 3u, 1u}) {
                    ASSERT_EQ(cursor->GoToSeqNo(static_cast<std::int32_t>(row) + 1), kDbOk);
                    check(row);
                }
                break;
            case Path::KeySearch:
                for (std::size_t row : {3u, 1u}) {
                    ASSERT_EQ(cursor->GoToTextKey(whole[row][kLast - 1]), kDbOk);
                    check(row);
                }
                break;
            }
        }
    }
}

TEST_F(ReadFieldsTest, OtherReadsInsideAScanOfASetsColumnsReadTheirOwn)
{
    const std::vector<QStringList> whole = WholeRows();
    auto cursor = Open(m_path);
    DbRecord part, all;
    std::int32_t n = 0;
    bool blank = true;
    const DbFieldSet set{kLast, kUid};
    for (std::int32_t row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(row == 4 ? cursor->Next() : cursor->GoToSeqNo(row), kDbOk);
        ASSERT_EQ(cursor->ReadFields(part, set), kDbOk);
        EXPECT_EQ(ValueText(part, kLast), whole[row - 1][kLast - 1]);
        // A field of the set and one outside it, by ReadInt.
        ASSERT_EQ(cursor->ReadInt(kUid, n, blank), kDbOk);
        EXPECT_EQ(QString::number(n), whole[row - 1][kUid - 1]);
        ASSERT_EQ(cursor->ReadInt(kCount, n, blank), kDbOk);
        EXPECT_EQ(blank ? QStringLiteral("<blank>") : QString::number(n), whole[row - 1][kCount - 1]);
        if (row == 2) {
            ASSERT_EQ(cursor->Read(&all), kDbOk);   // a whole read in the middle
            EXPECT_EQ(AllValues(all), whole[1]);
        }
    }
    EXPECT_EQ(cursor->Next(), kDbErrEof);
}

TEST_F(ReadFieldsTest, AFieldOutsideTheSetNeverShowsAnotherRowAndTheRestComesFromTheRecordsOwnRow)
{
    const std::vector<QStringList> whole = WholeRows();
    auto cursor = Open(m_path);
    DbRecord r;
    ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(cursor->Read(&r), kDbOk);   // every field of the first row
    ASSERT_EQ(cursor->GoToSeqNo(3), kDbOk);
    ASSERT_EQ(cursor->ReadFields(r, {kLast}), kDbOk);
    EXPECT_FALSE(r.IsWhole());
    QStringList expected(whole[2].size(), QStringLiteral("<blank>"));
    expected[kLast - 1] = whole[2][kLast - 1];
    EXPECT_EQ(AllValues(r), expected);

    // The cursor moves on; the rest is still the third row's.
    ASSERT_EQ(cursor->GoToSeqNo(4), kDbOk);
    ASSERT_EQ(cursor->ReadRest(r), kDbOk);
    EXPECT_TRUE(r.IsWhole());
    EXPECT_EQ(AllValues(r), whole[2]);
    EXPECT_EQ(cursor->ReadRest(r), kDbOk);   // whole already: nothing to do

    // A whole read after a read in part makes the record whole again.
    ASSERT_EQ(cursor->ReadFields(r, {kFirst}), kDbOk);
    ASSERT_EQ(cursor->Read(&r), kDbOk);
    EXPECT_TRUE(r.IsWhole());
    EXPECT_EQ(AllValues(r), whole[3]);
}

TEST_F(ReadFieldsTest, ASelectionOfASetHoldsTheSetsFieldsOfEachMatchAndReadsTheRestFromItsRow)
{
    const std::vector<QStringList> whole = WholeRows();
    auto cursor = Open(m_path);
    // The matches in the primary order: Adams, Cole, Dunn (Baker's amount is blank).
    const DbRowQuery query = {{kAmount, DbMatch::NotBlank, {}}};
    const std::size_t rows[] = {0, 2, 3};
    std::vector<DbRecord> records;
    ASSERT_EQ(cursor->SelectRecords(query, records), kDbOk);   // whole first: the list is reused
    ASSERT_EQ(records.size(), 3u);
    const DbFieldSet set{kFirst, kAmount, kNotes};
    ASSERT_EQ(cursor->SelectRecords(query, records, set), kDbOk);
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        for (std::uint16_t f = 1; f <= records[i].FieldCount(); ++f) {
            EXPECT_EQ(records[i].IsRead(f), set.Contains(f)) << "field " << f;
            EXPECT_EQ(ValueText(records[i], f), set.Contains(f) ? whole[rows[i]][f - 1] : QStringLiteral("<blank>"))
                << "field " << f;
        }
        ASSERT_EQ(cursor->ReadRest(records[i]), kDbOk);
        EXPECT_EQ(AllValues(records[i]), whole[rows[i]]);
    }
    // A whole selection into the same list makes its records whole again.
    ASSERT_EQ(cursor->SelectRecords(query, records, set), kDbOk);
    ASSERT_EQ(cursor->SelectRecords(query, records), kDbOk);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_TRUE(records[i].IsWhole());
        EXPECT_EQ(AllValues(records[i]), whole[rows[i]]);
    }
}

TEST_F(ReadFieldsTest, ARecordReadInPartIsNotWrittenUntilItsRestIsRead)
{
    auto cursor = Open(m_path);
    DbRecord r;
    ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(cursor->ReadFields(r, {kLast, kUid}), kDbOk);
    EXPECT_EQ(cursor->Modify(r), kDbErrInvalidParam);
    EXPECT_EQ(cursor->Append(r), kDbErrInvalidParam);

    // A field written is the caller's: the rest does not replace it.
    ASSERT_EQ(r.PutString(kFirst, QStringLiteral("Kit")), kDbOk);
    EXPECT_TRUE(r.IsRead(kFirst));
    ASSERT_EQ(cursor->ReadRest(r), kDbOk);
    ASSERT_EQ(cursor->Modify(r), kDbOk);

    DbRecord again;
    ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(cursor->Read(&again), kDbOk);
    EXPECT_EQ(ValueText(again, kFirst), QStringLiteral("Kit"));
    EXPECT_EQ(ValueText(again, kBorn), QStringLiteral("726000"));
    EXPECT_EQ(ValueText(again, kNotes), QStringLiteral("<bytes>"));
}

TEST_F(ReadFieldsTest, TheRestOfARowAnotherCursorDeletedIsNotInvented)
{
    auto cursor = Open(m_path);
    auto other = Open(m_path);
    DbRecord r;
    ASSERT_EQ(cursor->GoToSeqNo(2), kDbOk);
    ASSERT_EQ(cursor->ReadFields(r, {kLast}), kDbOk);
    ASSERT_EQ(other->GoToSeqNo(2), kDbOk);
    ASSERT_EQ(other->Delete(), kDbOk);
    EXPECT_EQ(cursor->ReadRest(r), kDbErrKeyOrRecDeleted);
    EXPECT_FALSE(r.IsWhole());
    EXPECT_EQ(cursor->Modify(r), kDbErrInvalidParam);

    // A record of another table is refused.
    auto stranger = Open(CreatePeople(QStringLiteral("OTHER.DB")));
    EXPECT_EQ(stranger->ReadRest(r), kDbErrInvalidParam);
}

TEST_F(ReadFieldsTest, ASecondReadOfTheSameSetBlanksWhatWasWrittenOrReadInBetween)
{
    const std::vector<QStringList> whole = WholeRows();
    // What happens to the record between two reads of {kLast}, the second on
    // the third row: whatever it is, the fields outside the set are blank and
    // unread after it, never a value of the first row or of the caller.
    struct Case {
        const char* name;
        void (*between)(DbCursor& cursor, DbRecord& r);
    };
    const Case cases[] = {
        {"nothing", [](DbCursor&, DbRecord&) {}},
        {"a field outside the set written",
         [](DbCursor&, DbRecord& r) { ASSERT_EQ(r.PutString(kFirst, QStringLiteral("Kit")), kDbOk); }},
        {"a field outside the set blanked", [](DbCursor&, DbRecord& r) { ASSERT_EQ(r.SetBlank(kBorn), kDbOk); }},
        {"a number outside the set written", [](DbCursor&, DbRecord& r) { ASSERT_EQ(r.PutDouble(kAmount, 7), kDbOk); }},
        {"a field of the set written",
         [](DbCursor&, DbRecord& r) { ASSERT_EQ(r.PutString(kLast, QStringLiteral("Zed")), kDbOk); }},
        {"the rest read", [](DbCursor& cursor, DbRecord& r) { ASSERT_EQ(cursor.ReadRest(r), kDbOk); }},
        {"the row read whole", [](DbCursor& cursor, DbRecord& r) { ASSERT_EQ(cursor.Read(&r), kDbOk); }},
        {"another set read", [](DbCursor& cursor, DbRecord& r) { ASSERT_EQ(cursor.ReadFields(r, {kFirst}), kDbOk); }},
        {"cleared", [](DbCursor&, DbRecord& r) { r.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cursor = Open(m_path);
        DbRecord r;
        ASSERT_EQ(cursor->GoToSeqNo(1), kDbOk);
        ASSERT_EQ(cursor->ReadFields(r, {kLast}), kDbOk);
        c.between(*cursor, r);
        ASSERT_EQ(cursor->GoToSeqNo(3), kDbOk);
        ASSERT_EQ(cursor->ReadFields(r, {kLast}), kDbOk);
        QStringList expected(whole[2].size(), QStringLiteral("<blank>"));
        expected[kLast - 1] = whole[2][kLast - 1];
        EXPECT_EQ(AllValues(r), expected);
        for (std::uint16_t f = 1; f <= r.FieldCount(); ++f)
            EXPECT_EQ(r.IsRead(f), f == kLast) << "field " << f;
    }
}
