// Record: typed and text access by field kind, the three time values, choice
// texts, text stored unchanged, copies and comparisons of records.
#include "SampleTableTest.h"

#include "platform/dbengine/DbSession.h"
#include "support/FakeClock.h"
#include "util/Date.h"
#include "util/Time.h"

#include <functional>

namespace {

// The record under test, rec(), and its table come from the base fixture.
class RecordTest : public SampleTableTest {};

}  // namespace

TEST_F(RecordTest, BlankMidnightAndNoTimeAreThreeValues)
{
    ASSERT_EQ(rec().SetBlank(SampleTable::kCalled), kDbOk);
    // A blank time is read as the current one, so the test allows two minutes for a slow run
    // instead of asking for an equal value.
    EXPECT_LE(SecondsFromNow(rec().GetTime(SampleTable::kCalled)), 120u);   // blank: now
    ASSERT_EQ(rec().SetTime(SampleTable::kCalled, Time(0u)), kDbOk);
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled).GetSeconds(), 0u);   // midnight
    Time none;
    none.SetNull();
    ASSERT_EQ(rec().SetTime(SampleTable::kCalled, none), kDbOk);
    // The null time has a stored value of its own. Read as a number it shows that it is neither a
    // blank field nor the 0 of midnight.
    EXPECT_EQ(rec().GetLong(SampleTable::kCalled), GetNoTimeValue());
    EXPECT_TRUE(rec().GetTime(SampleTable::kCalled).IsNull());

    // They survive the table.
    ASSERT_EQ(rec().SetTime(SampleTable::kCalled, Time(0u)), kDbOk);
    // Midnight goes through a write and a read, because a stored 0 that came back as blank would
    // be read as the current time.
    ASSERT_EQ(rec().Modify(), kDbOk);
    ASSERT_EQ(rec().Read(), kDbOk);
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled).GetSeconds(), 0u);

    ASSERT_EQ(rec().SetBlank(SampleTable::kBorn), kDbOk);
    // A blank date is read as today, which is also what a default Date holds.
    EXPECT_EQ(rec().GetDate(SampleTable::kBorn), Date());
}

TEST_F(RecordTest, SetTextParsesByTheFieldsKind)
{
    struct Case { std::uint16_t field; const char* text; QString expected; };
    // Numbers are read as far as the digits go, so "42 apples" gives 42, and 99999 stops at 32767,
    // the top of a signed 16-bit field. For the yes/no field, empty text, "0" and the forms of
    // "no" and "false" give No, whatever their case; other text such as "x" counts as Yes.
    const Case cases[] = {
        {SampleTable::kCount, "42 apples", "42"},
        {SampleTable::kCount, "99999", "32767"},
        {SampleTable::kTotal, "-123456789", "-123456789"},
        {SampleTable::kPrice, "", "0.00"},
        {SampleTable::kPrice, "2.5", "2.50"},
        {SampleTable::kActive, "", "No"},
        {SampleTable::kActive, "0", "No"},
        {SampleTable::kActive, "False", "No"},
        {SampleTable::kActive, "no", "No"},
        {SampleTable::kActive, "f", "No"},
        {SampleTable::kActive, "Yes", "Yes"},
        {SampleTable::kActive, "1", "Yes"},
        {SampleTable::kActive, "x", "Yes"},
        {SampleTable::kName, "Zoë Ångström €", "Zoë Ångström €"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(rec().SetText(c.field, c.text), kDbOk);
        EXPECT_EQ(rec().GetText(c.field), c.expected) << c.text;
    }
    ASSERT_EQ(rec().SetText(SampleTable::kBorn, ""), kDbOk);
    EXPECT_EQ(rec().GetDate(SampleTable::kBorn), Date());
    // The text comes from the date's own formatting, so the test holds whatever short date format
    // is in force.
    ASSERT_EQ(rec().SetText(SampleTable::kBorn, Date(3, 15, 1961).FormatShort()), kDbOk);
    EXPECT_EQ(rec().GetDate(SampleTable::kBorn), Date(3, 15, 1961));
    ASSERT_EQ(rec().SetText(SampleTable::kCalled, ""), kDbOk);
    // Empty text stores the current time cut to the minute, so it can be up to 59 seconds old at
    // once; the limit of 120 below leaves room for that.
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled).GetSecond(), 0u);
    EXPECT_LE(SecondsFromNow(rec().GetTime(SampleTable::kCalled)), 120u);
    ASSERT_EQ(rec().SetText(SampleTable::kCalled, Time(14, 5, 30).Format(true)), kDbOk);
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled), Time(14, 5, 0));   // seconds dropped
}

TEST_F(RecordTest, TextIsStoredAndReadUnchanged)
{
    // Letters beyond ASCII together with a dash and a sign, so that a conversion to a narrower
    // character set on the way would show.
    const QString text = QString::fromUtf8("Ærøskøbing — Grüße ©");
    ASSERT_EQ(rec().SetString(SampleTable::kCity, text), kDbOk);
    ASSERT_EQ(rec().Modify(), kDbOk);
    ASSERT_EQ(rec().Read(), kDbOk);
    EXPECT_EQ(rec().GetString(SampleTable::kCity), text);
    // Cut to the field's length in characters, never inside one.
    ASSERT_EQ(rec().SetString(SampleTable::kCity, QString(25, QChar(0x00E9))), kDbOk);
    // 25 letters are cut to 20. Each takes two bytes in UTF-8, so a limit counted in bytes would
    // leave half as many.
    EXPECT_EQ(rec().GetString(SampleTable::kCity), QString(20, QChar(0x00E9)));
}

TEST_F(RecordTest, ChoiceTextsStandForTheirIndex)
{
    // The level's choices: Sunday, Monday, Tuesday.
    struct Case { const char* text; int index; bool valid; };
    // A text matches a choice by its beginning, without regard to case: "T" is enough for Tuesday.
    // A number is taken as the index if it lies in 0 to 2, so "2" passes and "3" does not. Empty
    // text is a valid 0.
    const Case cases[] = {
        {"mon", 1, true}, {"MONDAY", 1, true}, {"T", 2, true}, {"s", 0, true},
        {"Friday", 0, false}, {"2", 2, true}, {"3", 0, false}, {"", 0, true},
    };
    for (const Case& c : cases) {
        bool bValid = false;
        EXPECT_EQ(rec().ParseChoiceText(SampleTable::kLevel, c.text, bValid), c.index) << c.text;
        // Index 0 is returned for Sunday, for empty text and for a text that fits nothing; the
        // flag is what tells them apart.
        EXPECT_EQ(bValid, c.valid) << c.text;
    }
    ASSERT_EQ(rec().SetChoiceText(SampleTable::kLevel, "tue"), kDbOk);
    EXPECT_EQ(rec().GetShort(SampleTable::kLevel), 2);
    EXPECT_EQ(rec().Format(SampleTable::kLevel), "Tuesday");
    // A field without a choice formatter takes the number.
    bool bValid = false;
    EXPECT_EQ(rec().ParseChoiceText(SampleTable::kCount, "17", bValid), 17);
}

TEST_F(RecordTest, AssignCopiesAndIsEqualComparesByText)
{
    ASSERT_EQ(rec().SetString(SampleTable::kName, "Original"), kDbOk);
    ASSERT_EQ(rec().SetDouble(SampleTable::kAmount, 12.5), kDbOk);
    // Made on the same table as rec(), which IsEqual needs before it looks at the fields.
    Record copy(table);
    copy.Assign(rec());
    EXPECT_TRUE(copy.IsEqual(rec()));
    // A quarter more is enough to make the amount's text differ, and one differing field makes the
    // records different.
    ASSERT_EQ(copy.SetDouble(SampleTable::kAmount, 12.75), kDbOk);
    EXPECT_TRUE(copy.IsDifferent(rec()));

    // Records of another cursor are never equal.
    SampleTable other;
    ASSERT_TRUE(other.Open());
    Record foreign(other);
    foreign.Assign(rec());
    // Assign takes over the source's table along with its values: the record was made on the other
    // table and now belongs to this one.
    EXPECT_EQ(foreign.GetVolume(), &table);
    // Left unassigned, so it still belongs to the other cursor.
    Record stranger(other);
    EXPECT_FALSE(stranger.IsEqual(rec()));
}

TEST_F(RecordTest, ClearSetsEveryFieldFromEmptyText)
{
    ASSERT_EQ(rec().SetString(SampleTable::kName, "Full"), kDbOk);
    ASSERT_EQ(rec().SetLong(SampleTable::kTotal, 5), kDbOk);
    // Clear works like SetText with empty text, so the outcome depends on the kind of field: a
    // name goes blank and a number becomes 0.
    rec().Clear();
    EXPECT_TRUE(rec().IsBlank(SampleTable::kName));
    EXPECT_EQ(rec().GetLong(SampleTable::kTotal), 0);
    // The date is stored as today's and not left blank. The difference shows on a later day, when
    // a blank field would read as that day and this one would not.
    EXPECT_FALSE(rec().IsBlank(SampleTable::kBorn));
    EXPECT_EQ(rec().GetDate(SampleTable::kBorn), Date());
}

TEST_F(RecordTest, NoDateAndNoTimeTravelAsText)
{
    // "N/A" is the text of a null date or time in both directions, so a null value copied as text
    // is not lost.
    ASSERT_EQ(rec().SetText(SampleTable::kBorn, "N/A"), kDbOk);
    EXPECT_TRUE(rec().GetDate(SampleTable::kBorn).IsNull());
    EXPECT_EQ(rec().GetText(SampleTable::kBorn), "N/A");
    ASSERT_EQ(rec().SetText(SampleTable::kCalled, "N/A"), kDbOk);
    EXPECT_TRUE(rec().GetTime(SampleTable::kCalled).IsNull());
    EXPECT_EQ(rec().GetLong(SampleTable::kCalled), GetNoTimeValue());
    // The end of the day stays a time, just short of the no-time value.
    ASSERT_EQ(rec().SetTime(SampleTable::kCalled, Time(Time::kEndOfDay)), kDbOk);
    EXPECT_FALSE(rec().GetTime(SampleTable::kCalled).IsNull());
    // ... and reads back as 24:00, apart from the day's start and its last second.
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled), Time(Time::kEndOfDay));
    // 23:59:59 and 0:00 are the neighbours of 24:00 on either side; each must come back as itself,
    // so none may be folded into another.
    ASSERT_EQ(rec().SetTime(SampleTable::kCalled, Time(23, 59, 59)), kDbOk);
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled), Time(23, 59, 59));
    ASSERT_EQ(rec().SetTime(SampleTable::kCalled, Time(0u)), kDbOk);
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled), Time(0u));
}

TEST_F(RecordTest, BlankDateAndTimeAreTheProgramClocksToday)
{
    // With the clock standing still the values below can be compared exactly, seconds included.
    FakeClock clock(QDateTime(QDate(2031, 7, 4), QTime(9, 41, 27)));
    // Set in the buffer directly, beneath the record's own setters, so that the getters alone put
    // in the current date and time.
    ASSERT_EQ(rec().GetBuffer().SetBlank(SampleTable::kBorn), kDbOk);
    ASSERT_EQ(rec().GetBuffer().SetBlank(SampleTable::kCalled), kDbOk);
    EXPECT_EQ(rec().GetDate(SampleTable::kBorn), Date(7, 4, 2031));
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled), Time(9, 41, 27));
    int month = 0, day = 0, year = 0;
    // Getting the date in parts must fill in a blank one just as GetDate does.
    ASSERT_EQ(rec().GetDateMDY(SampleTable::kBorn, month, day, year), kDbOk);
    EXPECT_EQ(year, 2031);
    ASSERT_EQ(rec().SetText(SampleTable::kCalled, QString()), kDbOk);
    // Empty text drops the seconds, 9:41:27 becoming 9:41:00, where the blank field above gave the
    // full time.
    EXPECT_EQ(rec().GetTime(SampleTable::kCalled), Time(9, 41, 0));
}

TEST_F(RecordTest, ARecordReadInPartReadsAsAWholeOneThroughEveryGetterAndWrite)
{
    // Two records: the first with a value in every kind of field asked for.
    ASSERT_EQ(rec().SetString(SampleTable::kName, "Adams"), kDbOk);
    ASSERT_EQ(rec().SetString(SampleTable::kCity, "Oslo"), kDbOk);
    ASSERT_EQ(rec().SetDate(SampleTable::kBorn, Date(3, 4, 1971)), kDbOk);
    ASSERT_EQ(rec().SetShort(SampleTable::kCount, 7), kDbOk);
    ASSERT_EQ(rec().SetDouble(SampleTable::kPrice, 2.5), kDbOk);
    ASSERT_EQ(rec().Modify(), kDbOk);
    ASSERT_EQ(rec().Read(), kDbOk);
    // Taken from a complete read, these texts are the measure for the partial reads that follow.
    const QString whole[] = {rec().GetText(SampleTable::kCity), rec().GetText(SampleTable::kBorn),
                             rec().GetText(SampleTable::kCount), rec().GetText(SampleTable::kPrice)};
    const std::int32_t adams = rec().GetUid();
    ASSERT_NE(adams, 0);
    // Adds a second row, so that the table can be moved away from the first while a partly read
    // record still belongs to it.
    ASSERT_EQ(rec().InsertEmpty(), 0);
    const std::int32_t other = rec().GetUid();

    // Each case goes through a different getter, for every one of them has to notice by itself
    // that its field was not read yet.
    struct Case {
        const char* what;
        std::function<QString(Record&)> get;
        QString expected;
    };
    const Case cases[] = {
        {"text", [](Record& r) { return r.GetString(SampleTable::kCity); }, whole[0]},
        {"date", [](Record& r) { return r.GetText(SampleTable::kBorn); }, whole[1]},
        {"short", [](Record& r) { return QString::number(r.GetShort(SampleTable::kCount)); }, whole[2]},
        {"number", [](Record& r) { return r.FormatBuf(SampleTable::kPrice, 256); }, whole[3]},
        {"blank", [](Record& r) { return r.IsBlank(SampleTable::kCity) ? QStringLiteral("blank") : QString(); },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, since the first getter to miss a field makes the record
        // whole and would leave nothing to test for the next.
        Record part(table);
        ASSERT_EQ(table.FindUid(adams), 0);
        ASSERT_EQ(part.ReadFields(DbFieldSet{SampleTable::kName}), kDbOk);
        // Makes sure that the getter below really starts from an unread field.
        EXPECT_FALSE(part.GetBuffer().IsRead(SampleTable::kCity));
        ASSERT_EQ(table.FindUid(other), 0);   // the rest comes from the record's own row
        EXPECT_EQ(c.get(part), c.expected);
        // One missing field brings in the whole rest of the record, not just that field.
        EXPECT_TRUE(part.GetBuffer().IsWhole());
    }

    // A record read in part and changed is written whole: nothing it did
    // not read goes blank.
    Record part(table);
    ASSERT_EQ(table.FindUid(adams), 0);
    ASSERT_EQ(part.ReadFields(DbFieldSet{SampleTable::kName, SampleTable::kUid}), kDbOk);
    ASSERT_EQ(part.SetString(SampleTable::kName, "Abbot"), kDbOk);
    // Only the name and id were read and the name changed; the write has to fetch the remaining
    // fields first, or city and date would be stored blank.
    ASSERT_EQ(part.Modify(), kDbOk);
    ASSERT_EQ(table.FindUid(adams), 0);
    ASSERT_EQ(rec().Read(), kDbOk);
    EXPECT_EQ(rec().GetString(SampleTable::kName), QStringLiteral("Abbot"));
    EXPECT_EQ(rec().GetText(SampleTable::kCity), whole[0]);
    EXPECT_EQ(rec().GetText(SampleTable::kBorn), whole[1]);
}
