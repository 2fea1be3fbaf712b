// Row queries in the engine: the search by condition that answers row
// numbers, and the filter that restricts a cursor's rows. Values are data,
// never SQL: texts with SQL's wildcards and quotes match only themselves.
#include "EngineFixture.h"

#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbRowQuery.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace {

using Rows = std::vector<std::int32_t>;

// Gives each test six records and an open cursor in primary order. The records are added already
// sorted by last name, so row n also has uid n, and the row numbers expected below rest on this
// table.
class DbRowQueryTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_path = CreatePeople();
        m_cursor = Open(m_path);
        ASSERT_NE(m_cursor, nullptr);
        // Primary order: by last name.
        struct Person { const char* last; const char* first; std::int32_t count; const char* notes; };
        // Count 3 occurs in rows 1, 3 and 5, the memo is blank in rows 2 and 6, and the first
        // names mix upper and lower case. Changing a value here changes the expected rows of many
        // tests.
        const Person people[] = {
            {"Adams", "anna", 3, "Met at the fair"},
            {"Baker", "Bob", 5, nullptr},
            {"Cole 50%", "carl", 3, "owes 50% of it"},
            {"Dane_x", "Dora", 7, "O'Brien's friend"},
            {"Evans", "ERIC", 3, "Élise"},
            {"Fox", "Fay", 9, nullptr},
        };
        std::int32_t uid = 1;
        for (const Person& p : people) {
            DbRecord r;
            m_cursor->InitRecord(r);
            ASSERT_EQ(r.PutString(kLast, QString::fromUtf8(p.last)), kDbOk);
            ASSERT_EQ(r.PutString(kFirst, QString::fromUtf8(p.first)), kDbOk);
            ASSERT_EQ(r.PutInt(kUid, uid++), kDbOk);
            ASSERT_EQ(r.PutInt(kCount, p.count), kDbOk);
            // A null leaves the memo untouched and so blank, which the Blank searches need.
            if (p.notes) {
                // The zero byte is part of the array, so size() counts it and the memo is stored
                // with its terminator.
                const QByteArray bytes = QByteArray(p.notes) + '\0';
                // The memo has to be opened on the record before it is written, and both happen
                // before Append stores the record.
                ASSERT_EQ(m_cursor->BlobOpen(r, kNotes, DbBlobMode::ReadWrite), kDbOk);
                ASSERT_EQ(m_cursor->BlobPut(r, kNotes, 0, static_cast<std::uint32_t>(bytes.size()), bytes.constData()),
                          kDbOk);
            }
            ASSERT_EQ(m_cursor->Append(r), kDbOk);
        }
    }
    void TearDown() override
    {
        // A member would otherwise live until the fixture's destructor, which runs after TearDown;
        // the cursor must go before the engine it came from is taken down.
        m_cursor.reset();
        EngineFixture::TearDown();
    }
    // orBefore joins the term to those before it with "or" in place of "and". The text is read as
    // UTF-8, so characters beyond ASCII arrive whole.
    static DbQueryTerm Text(std::uint16_t field, DbMatch match, const char* text, bool noCase = true,
                            bool orBefore = false)
    {
        return DbQueryTerm{field, match, QString::fromUtf8(text), noCase, orBefore};
    }
    static DbQueryTerm Int(std::uint16_t field, DbMatch match, std::int64_t value, bool orBefore = false)
    {
        // Folding of case means nothing for a number, so that flag is fixed to false.
        return DbQueryTerm{field, match, value, false, orBefore};
    }
    // The search starts behind row number after, and max limits how many rows it answers; 0 for
    // both takes the whole order without a limit.
    std::vector<std::int32_t> Select(const DbRowQuery& query, std::int32_t after = 0, std::int32_t max = 0)
    {
        std::vector<std::int32_t> rows;
        EXPECT_EQ(m_cursor->SelectRows(query, after, max, rows), kDbOk);
        return rows;
    }

    QString m_path;
    std::unique_ptr<DbCursor> m_cursor;
};


TEST_F(DbRowQueryTest, SelectRowsAnswersRowNumbersInIndexOrder)
{
    struct Case {
        const char* what;
        DbRowQuery query;
        Rows rows;
    };
    // With any case, R is found in carl, Dora and ERIC, rows 3, 4 and 5; with case kept, only in
    // ERIC. In the mixed query, count 3 together with a first name in c gives row 3, and count
    // above 8 adds row 6; if "or" bound first, row 6 would be lost. In the last one, rows 2 and 6
    // have blank memos, and row 2 drops out because its count is 5.
    const Case cases[] = {
        {"contains, any case", {Text(kFirst, DbMatch::Contains, "R")}, {3, 4, 5}},
        {"contains, case kept", {Text(kFirst, DbMatch::Contains, "R", false)}, {5}},
        {"begins, any case", {Text(kFirst, DbMatch::BeginsWith, "e")}, {5}},
        {"begins is not contains", {Text(kFirst, DbMatch::BeginsWith, "ob")}, {}},
        {"percent is a character", {Text(kLast, DbMatch::Contains, "50%")}, {3}},
        {"a lone percent", {Text(kLast, DbMatch::Contains, "%")}, {3}},
        {"underscore is a character", {Text(kLast, DbMatch::Contains, "_")}, {4}},
        {"quote in a memo", {Text(kNotes, DbMatch::Contains, "o'brien")}, {4}},
        {"memo, case kept", {Text(kNotes, DbMatch::Contains, "Met", false)}, {1}},
        {"memo folds beyond ASCII", {Text(kNotes, DbMatch::Contains, "éLISE")}, {5}},
        {"SQL in the text is text", {Text(kLast, DbMatch::Contains, "') OR 1=1 --")}, {}},
        {"equal number", {Int(kCount, DbMatch::Equal, 3)}, {1, 3, 5}},
        {"and binds before or",
         {Int(kCount, DbMatch::Equal, 3), Text(kFirst, DbMatch::BeginsWith, "c"), Int(kCount, DbMatch::Greater, 8, true)},
         {3, 6}},
        {"blank memo", {DbQueryTerm{kNotes, DbMatch::Blank, {}, false, false}}, {2, 6}},
        {"not equal keeps blanks", {Text(kNotes, DbMatch::Blank, ""), Int(kCount, DbMatch::NotEqual, 5)}, {6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Select(c.query), c.rows) << c.what;
}

TEST_F(DbRowQueryTest, CaseFoldedSearchesAgreeOnTextsBeyondASCII)
{
    // Rows with characters beyond ASCII, some of which fold into ASCII letters.
    const char* const firsts[] = {"\u00C5SA", "\u212Aelvin", "back\\slash", "Stra\u00DFe"};
    // Starts well past the uids 1 to 6 of the fixture.
    std::int32_t uid = 100;
    for (const char* first : firsts) {
        DbRecord r;
        m_cursor->InitRecord(r);
        // One last name for all four, sorting after Fox: the fixture's rows keep 1 to 6 and the
        // new ones take 7 to 10.
        ASSERT_EQ(r.PutString(kLast, QStringLiteral("Zed")), kDbOk);
        ASSERT_EQ(r.PutString(kFirst, QString::fromUtf8(first)), kDbOk);
        ASSERT_EQ(r.PutInt(kUid, uid++), kDbOk);
        ASSERT_EQ(m_cursor->Append(r), kDbOk);
    }
    struct Case {
        const char* what;
        DbRowQuery query;
        Rows rows;
    };
    // Each search must fold the stored text and the searched text in the same way, whether either
    // of them is plain ASCII or not. K\S finds back\slash only if the backslash stands for itself
    // and the letters around it are folded.
    const Case cases[] = {
        // In index order the new rows are Stra\u00DFe 7, back\\slash 8, \u00C5SA 9, \u212Aelvin 10.
        {"ASCII text in a row beyond it", {Text(kFirst, DbMatch::Contains, "sa")}, {9}},
        {"text beyond ASCII", {Text(kFirst, DbMatch::Contains, "\u00E5s")}, {9}},
        {"a sign that folds to an ASCII letter", {Text(kFirst, DbMatch::BeginsWith, "kel")}, {10}},
        {"a backslash is a character", {Text(kFirst, DbMatch::Contains, "K\\S")}, {8}},
        {"begins, beyond ASCII in the rest", {Text(kFirst, DbMatch::BeginsWith, "STRA")}, {7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Select(c.query), c.rows) << c.what;
}

TEST_F(DbRowQueryTest, SelectRowsContinuesAfterARowAndStopsAtItsLimit)
{
    // Matches rows 1, 3 and 5, so the calls below step through them by passing the last row found
    // as the new start.
    const DbRowQuery three{Int(kCount, DbMatch::Equal, 3)};
    EXPECT_EQ(Select(three, 0, 1), Rows{1});
    EXPECT_EQ(Select(three, 1, 1), Rows{3});
    EXPECT_EQ(Select(three, 3, 0), Rows{5});
    // Nothing left is an empty answer with kDbOk, which Select checks, and not an error.
    EXPECT_EQ(Select(three, 5, 1), Rows{});
    // In another index's order the numbers follow that order.
    ASSERT_EQ(m_cursor->SwitchIndex(kFirst, false), kDbOk);
    EXPECT_EQ(Select({Text(kFirst, DbMatch::BeginsWith, "d")}), Rows{4});   // anna Bob carl Dora ...
}

TEST_F(DbRowQueryTest, SelectRowsTakesTheMatchesValuesInTheSamePass)
{
    // The count is not put, so it stays blank. Gray sorts after Fox and becomes row 7.
    DbRecord blankCount;
    m_cursor->InitRecord(blankCount);
    ASSERT_EQ(blankCount.PutString(kLast, QStringLiteral("Gray")), kDbOk);
    ASSERT_EQ(blankCount.PutString(kFirst, QStringLiteral("Gil")), kDbOk);
    ASSERT_EQ(blankCount.PutInt(kUid, 7), kDbOk);
    ASSERT_EQ(m_cursor->Append(blankCount), kDbOk);
    using Values = std::vector<std::optional<std::int32_t>>;
    // Wraps the form of SelectRows that also returns field values; it has neither a start row nor
    // a limit.
    const auto select = [this](const DbRowQuery& query, const std::vector<std::uint16_t>& fields, Values& values) {
        Rows rows;
        EXPECT_EQ(m_cursor->SelectRows(query, fields, rows, values), kDbOk);
        return rows;
    };
    Values values;
    // Two fields a match, in the order of the row numbers; none for a blank.
    EXPECT_EQ(select({Text(kFirst, DbMatch::Contains, "r")}, {kUid, kCount}, values), (Rows{3, 4, 5}));
    // The values lie flat, match after match, so field f of match i stands at i * 2 + f. Here the
    // pairs of uid and count are 3 and 3, 4 and 7, 5 and 3.
    EXPECT_EQ(values, (Values{3, 3, 4, 7, 5, 3}));
    EXPECT_EQ(select({Text(kFirst, DbMatch::BeginsWith, "g")}, {kCount}, values), Rows{7});
    // A blank still takes its place in the list, as nullopt; leaving it out would shift the values
    // of later matches.
    EXPECT_EQ(values, Values{std::nullopt});
    EXPECT_EQ(select({Text(kFirst, DbMatch::BeginsWith, "zz")}, {kCount}, values), Rows{});
    // The vector still held the nullopt of the call before, so a search without matches must clear
    // it.
    EXPECT_TRUE(values.empty());
    // In another index's order, with its row numbers.
    ASSERT_EQ(m_cursor->SwitchIndex(kFirst, false), kDbOk);   // anna Bob carl Dora ERIC Fay Gil
    // By first name the last names run Adams, Baker, Cole 50%, Dane_x, Evans, Fox, Gray; those
    // with an a are rows 1, 2, 4, 5 and 7.
    EXPECT_EQ(select({Text(kLast, DbMatch::Contains, "a")}, {kUid}, values), (Rows{1, 2, 4, 5, 7}));
    EXPECT_EQ(values, (Values{1, 2, 4, 5, 7}));
    // Only whole-number fields.
    Rows rows;
    // A text field is refused by its type, and a number that names no field by kDbErrInvalidField,
    // although the condition itself is valid in both calls.
    EXPECT_EQ(m_cursor->SelectRows({Int(kCount, DbMatch::Equal, 3)}, {kLast}, rows, values), kDbErrFieldType);
    EXPECT_EQ(m_cursor->SelectRows({Int(kCount, DbMatch::Equal, 3)}, {99}, rows, values), kDbErrInvalidField);
}

TEST_F(DbRowQueryTest, TheChangeStampMovesWithEveryWriteAndOrderButNotWithReads)
{
    std::unique_ptr<DbCursor> other = Open(m_path);
    ASSERT_NE(other, nullptr);
    // Finds the first record from wherever the cursor stands. The callers pass 11, 12 and 13, so
    // each call really changes the stored value.
    const auto modifyFirst = [](DbCursor& cursor, std::int32_t count) {
        ASSERT_EQ(cursor.BeforeFirst(), kDbOk);
        ASSERT_EQ(cursor.Next(), kDbOk);
        DbRecord r;
        ASSERT_EQ(cursor.Read(&r), kDbOk);
        ASSERT_EQ(r.PutInt(kCount, count), kDbOk);
        ASSERT_EQ(cursor.Modify(r), kDbOk);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool bChanged;
    };
    // The cases share one table and one cursor and run in this order. The index and the filter
    // count as changes because they alter which record a row number means.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"moves and reads",
         [&] {
             ASSERT_EQ(m_cursor->GoToSeqNo(4), kDbOk);
             DbRecord r;
             ASSERT_EQ(m_cursor->Read(&r), kDbOk);
             Rows rows;
             ASSERT_EQ(m_cursor->SelectRows({Int(kCount, DbMatch::Equal, 3)}, 0, 0, rows), kDbOk);
             // A refresh that finds nothing new must leave the stamp alone.
             ASSERT_EQ(m_cursor->Refresh(), kDbOk);
         },
         false},
        {"its own modify", [&] { modifyFirst(*m_cursor, 11); }, true},
        {"its own delete",
         [&] {
             ASSERT_EQ(m_cursor->GoToSeqNo(6), kDbOk);
             ASSERT_EQ(m_cursor->Delete(), kDbOk);
         },
         true},
        {"another cursor's modify", [&] { modifyFirst(*other, 12); }, true},
        {"another cursor's modify, told by HasChanged",
         [&] {
             // HasChanged has already noticed the write when the stamp is read; that must not hide
             // the change from the stamp.
             modifyFirst(*other, 13);
             bool changed = false;
             ASSERT_EQ(m_cursor->HasChanged(changed), kDbOk);
             ASSERT_TRUE(changed);
         },
         true},
        {"another index", [&] { ASSERT_EQ(m_cursor->SwitchIndex(kFirst, true), kDbOk); }, true},
        {"a filter", [&] { ASSERT_EQ(m_cursor->SetFilter({Int(kCount, DbMatch::Greater, 0)}), kDbOk); }, true},
    };
    for (const Case& c : cases) {
        DbChangeStamp before;
        ASSERT_EQ(m_cursor->GetChangeStamp(before), kDbOk);
        c.act();
        // A failed ASSERT in a case returns only from its lambda, so the test itself has to be
        // stopped here.
        ASSERT_FALSE(HasFatalFailure()) << c.what;
        DbChangeStamp after;
        // Read without a refresh in between: after another cursor's write, the stamp must notice
        // the change by itself.
        ASSERT_EQ(m_cursor->GetChangeStamp(after), kDbOk);
        EXPECT_EQ(after != before, c.bChanged) << c.what;
    }
    // Another open of the same table never shares a stamp.
    DbChangeStamp mine;
    DbChangeStamp theirs;
    // Both cursors stand on the same file with the same contents, yet the stamps differ. A stamp
    // can therefore be compared only with others from the same open cursor.
    ASSERT_EQ(m_cursor->GetChangeStamp(mine), kDbOk);
    ASSERT_EQ(other->GetChangeStamp(theirs), kDbOk);
    EXPECT_NE(mine, theirs);
}

TEST_F(DbRowQueryTest, BadQueriesAreRefused)
{
    std::vector<std::int32_t> rows;
    // A search needs at least one term, unlike SetFilter, where an empty query removes the filter.
    EXPECT_EQ(m_cursor->SelectRows({}, 0, 0, rows), kDbErrInvalidParam);
    EXPECT_EQ(m_cursor->SelectRows({Int(99, DbMatch::Equal, 1)}, 0, 0, rows), kDbErrInvalidField);
    // The kind of value must fit the field: a text for a number field is refused even if it reads
    // as a number, and so is Contains on a number.
    EXPECT_EQ(m_cursor->SelectRows({Text(kCount, DbMatch::Equal, "3")}, 0, 0, rows), kDbErrFieldType);
    EXPECT_EQ(m_cursor->SelectRows({Int(kCount, DbMatch::Contains, 3)}, 0, 0, rows), kDbErrFieldType);
    EXPECT_EQ(m_cursor->SetFilter({Int(99, DbMatch::Equal, 1)}), kDbErrInvalidField);
    // A refused filter must not be left half set.
    EXPECT_FALSE(m_cursor->HasFilter());
}

TEST_F(DbRowQueryTest, FilterRestrictsCountsMovesAndSearches)
{
    ASSERT_EQ(m_cursor->SetFilter({Int(kCount, DbMatch::Equal, 3)}), kDbOk);
    EXPECT_TRUE(m_cursor->HasFilter());
    std::int32_t count = 0;
    ASSERT_EQ(m_cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Column(*m_cursor, kLast), (QStringList{"Adams", "Cole 50%", "Evans"}));
    // Row 2 counts the filtered rows: Cole 50% is row 3 of the table, but Baker is hidden.
    ASSERT_EQ(m_cursor->GoToSeqNo(2), kDbOk);
    DbRecord r;
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);
    QString last;
    bool blank = false;
    ASSERT_EQ(r.GetString(kLast, last, blank), kDbOk);
    EXPECT_EQ(last, QStringLiteral("Cole 50%"));
    // A key search finds only what the filter lets through.
    DbRecord key;
    m_cursor->InitRecord(key);
    ASSERT_EQ(key.PutString(kLast, QStringLiteral("Baker")), kDbOk);
    // Baker is in the table with count 5, so only the filter can make this search fail.
    EXPECT_EQ(m_cursor->SetToKey(DbSearchCond::Equal, 1, key), kDbErrRecNotFound);
    // B must not slide on to the next visible name; C then finds Cole 50%.
    EXPECT_EQ(m_cursor->GoToTextKey(QStringLiteral("B")), kDbErrRecNotFound);
    EXPECT_EQ(m_cursor->GoToTextKey(QStringLiteral("C")), kDbOk);
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);
    ASSERT_EQ(r.GetString(kLast, last, blank), kDbOk);
    EXPECT_EQ(last, QStringLiteral("Cole 50%"));
    // Row numbers of a search count inside the filter.
    EXPECT_EQ(Select({Text(kFirst, DbMatch::Contains, "r")}), (Rows{2, 3}));
    // A filter that shows nothing leaves the table as it is.
    ASSERT_EQ(m_cursor->SetFilter({Int(kCount, DbMatch::Greater, 100)}), kDbOk);
    ASSERT_EQ(m_cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 0);
    // With no visible rows, the first step already answers end of file.
    EXPECT_EQ(m_cursor->Next(), kDbErrEof);
    // Starts as true, so that the false expected below has to come from the call. Emptiness is
    // judged by the table's six records, not by the rows the filter shows.
    bool empty = true;
    ASSERT_EQ(m_cursor->IsTableEmpty(empty), kDbOk);
    EXPECT_FALSE(empty);
    // Cleared: every record again.
    ASSERT_EQ(m_cursor->SetFilter({}), kDbOk);
    ASSERT_EQ(m_cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 6);
}

TEST_F(DbRowQueryTest, FilterFollowsWritesOfThisAndAnotherCursor)
{
    ASSERT_EQ(m_cursor->SetFilter({Int(kCount, DbMatch::Equal, 3)}), kDbOk);
    // This cursor has no filter: a filter belongs to the cursor it was set on.
    auto other = Open(m_path);
    ASSERT_NE(other, nullptr);
    // Another cursor adds a matching record and one that does not match.
    DbRecord r;
    other->InitRecord(r);
    ASSERT_EQ(r.PutString(kLast, QStringLiteral("Gale")), kDbOk);
    ASSERT_EQ(r.PutInt(kUid, 20), kDbOk);
    ASSERT_EQ(r.PutInt(kCount, 3), kDbOk);
    ASSERT_EQ(other->Append(r), kDbOk);
    // The same record object serves again, with a new name, uid and count. Count 4 keeps Hale
    // outside the filter.
    ASSERT_EQ(r.PutString(kLast, QStringLiteral("Hale")), kDbOk);
    ASSERT_EQ(r.PutInt(kUid, 21), kDbOk);
    ASSERT_EQ(r.PutInt(kCount, 4), kDbOk);
    ASSERT_EQ(other->Append(r), kDbOk);
    // Brings in what the other cursor wrote; the filter then has to be applied to the new records,
    // so Gale appears and Hale does not.
    ASSERT_EQ(m_cursor->Refresh(), kDbOk);
    EXPECT_EQ(Column(*m_cursor, kLast), (QStringList{"Adams", "Cole 50%", "Evans", "Gale"}));
    // A record this cursor changes out of the filter leaves the rows.
    ASSERT_EQ(m_cursor->GoToSeqNo(1), kDbOk);
    ASSERT_EQ(m_cursor->Read(&r), kDbOk);
    ASSERT_EQ(r.PutInt(kCount, 8), kDbOk);
    // Changing the count from 3 to 8 takes Adams out of the filter. No refresh follows: the
    // cursor's own write must update its rows at once, from four to three.
    ASSERT_EQ(m_cursor->Modify(r), kDbOk);
    std::int32_t count = 0;
    ASSERT_EQ(m_cursor->GetRecordCount(count), kDbOk);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Column(*m_cursor, kLast), (QStringList{"Cole 50%", "Evans", "Gale"}));
}

// The scan's statement outlives a change of filter, index or cursor: each
// scan must read with its own filter's values and in its own order.
TEST_F(DbRowQueryTest, ScansReadTheirOwnFilterAndOrderAsTheseChange)
{
    const QStringList all = {"Adams", "Baker", "Cole 50%", "Dane_x", "Evans", "Fox"};
    EXPECT_EQ(Column(*m_cursor, kLast), all);
    ASSERT_EQ(m_cursor->SetFilter({Int(kCount, DbMatch::Equal, 3)}), kDbOk);
    EXPECT_EQ(Column(*m_cursor, kLast), (QStringList{"Adams", "Cole 50%", "Evans"}));
    ASSERT_EQ(m_cursor->SetFilter({Int(kCount, DbMatch::Equal, 5)}), kDbOk);   // the same text, another value
    // If the value 3 were still bound to the kept statement, this would list Adams, Cole 50% and
    // Evans again.
    EXPECT_EQ(Column(*m_cursor, kLast), (QStringList{"Baker"}));
    ASSERT_EQ(m_cursor->SetFilter({}), kDbOk);
    EXPECT_EQ(Column(*m_cursor, kLast), all);
    // No index on the count exists yet, so the switch is refused.
    ASSERT_EQ(m_cursor->SwitchIndex(kCount, false), kDbErrNoSuchIndex);
    DbIndexDesc byCount;
    byCount.fields = {kCount};
    // The cursor is closed before the engine changes the table's indexes.
    ASSERT_EQ(m_cursor->Close(), kDbOk);
    ASSERT_EQ(m_engine->AddIndex(m_path, byCount), kDbOk);
    m_cursor = Open(m_path, kCount);
    // Sorted by count 3, 3, 3, 5, 7, 9; the three records with equal counts follow in primary
    // order.
    const QStringList counted = {"Adams", "Cole 50%", "Evans", "Baker", "Dane_x", "Fox"};
    EXPECT_EQ(Column(*m_cursor, kLast), counted);
    // Index 0 is the primary order. Going there and back checks that each scan takes the order of
    // the current index, not that of the scan before.
    ASSERT_EQ(m_cursor->SwitchIndex(0, false), kDbOk);
    EXPECT_EQ(Column(*m_cursor, kLast), all);
    ASSERT_EQ(m_cursor->SwitchIndex(kCount, false), kDbOk);
    EXPECT_EQ(Column(*m_cursor, kLast), counted);
    ASSERT_EQ(m_cursor->Close(), kDbOk);
    // A new cursor on the same table must start in primary order without a filter, whatever the
    // closed one used last.
    m_cursor = Open(m_path);
    EXPECT_EQ(Column(*m_cursor, kLast), all);
    ASSERT_EQ(m_cursor->SetFilter({Int(kCount, DbMatch::Greater, 6)}), kDbOk);
    // Only the counts 7 and 9 are above 6.
    EXPECT_EQ(Column(*m_cursor, kLast), (QStringList{"Dane_x", "Fox"}));
}

}  // namespace
