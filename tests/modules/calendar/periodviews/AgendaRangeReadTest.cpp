// A week's days read once: inside the range the day reads are answered from
// the one read of the range (a row added since is not seen until the range
// ends); days outside it, or another table, are read from the table.
#include "CalendarFixture.h"

#include "db/Blob.h"
#include "modules/calendar/AgendaDays.h"
#include "modules/calendar/views/MonthPlan.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class AgendaRangeReadTest : public CalendarFixture {
protected:
    std::vector<QString> Day(const Date& day)
    {
        std::vector<QString> texts;
        ForEachActivityOfDays(Agenda(), day, day,
                              [&](AgendaRec& rec) { texts.push_back(rec.GetString(FID_AGENDA_DESCRIPTION)); });
        return texts;
    }
    // Every field's text of a record as a getter gives it.
    static std::vector<QString> Fields(AgendaRec& rec)
    {
        std::vector<QString> texts;
        for (std::uint16_t f = FID_AGENDA_START_DATE; f <= FID_AGENDA_NOTES; ++f)
            texts.push_back(rec.GetText(f));
        return texts;
    }
    // A month of activities of every kind the calendar shows: untimed, timed,
    // with notes (and with notes emptied), notifying, recurring, a text with
    // control characters, and one with a blank text.
    // Every row of the table, each field by field as a whole record reads it.
    std::map<std::int32_t, std::vector<QString>> WholeRecords()
    {
        std::map<std::int32_t, std::vector<QString>> whole;
        AgendaRec rec(Agenda());
        for (DbResult r = Agenda().First(); r == kDbOk; r = Agenda().Next()) {
            EXPECT_EQ(rec.Read(), kDbOk);
            whole[rec.GetUid()] = Fields(rec);
        }
        return whole;
    }
    void AddEveryKind(const Date& first)
    {
        Add({.text = QStringLiteral("All day"), .date = first, .start = TimeOf(-1), .end = TimeOf(-1)});
        Add({.text = QStringLiteral("Timed"), .date = first, .start = TimeOf(8), .end = TimeOf(9, 30)});
        AgendaRec rec(Agenda());
        auto change = [&](std::int32_t uid, auto&& edit) {
            ASSERT_TRUE(Read(uid, rec));
            edit(rec);
            ASSERT_EQ(rec.Modify(), kDbOk);
        };
        const std::int32_t notes = Add({.text = QStringLiteral("With notes"), .date = first + 3});
        change(notes, [](AgendaRec& r) { ASSERT_EQ(Blob(r, FID_AGENDA_NOTES).SetText(QStringLiteral("Agenda")), kDbOk); });
        const std::int32_t emptied = Add({.text = QStringLiteral("Notes emptied"), .date = first + 3});
        change(emptied, [](AgendaRec& r) { ASSERT_EQ(Blob(r, FID_AGENDA_NOTES).SetText(QString()), kDbOk); });
        const std::int32_t alarm = Add({.text = QStringLiteral("Notifies"), .date = first + 9, .start = TimeOf(14)});
        change(alarm, [](AgendaRec& r) { ASSERT_EQ(r.SetLong(FID_AGENDA_REMINDER, 77), kDbOk); });
        const std::int32_t weekly = Add({.text = QStringLiteral("Weekly"), .date = first + 9, .start = TimeOf(-1)});
        change(weekly, [](AgendaRec& r) {
            ASSERT_EQ(r.SetShort(FID_AGENDA_RECURRING, 1), kDbOk);
            ASSERT_EQ(r.SetLong(FID_AGENDA_RECURRING_UID, 5), kDbOk);
        });
        Add({.text = QStringLiteral("Tab\there"), .date = first + 20, .start = TimeOf(23, 45), .end = TimeOf(24)});
        Add({.text = QStringLiteral("  "), .date = first + 20});
    }
};

TEST_F(AgendaRangeReadTest, AVisitedActivityReadsAsItsWholeRecordFieldByField)
{
    const Date first(3, 1, 2024);
    AddEveryKind(first);
    // Every row, the empty table's blank one (today's) too.
    const std::map<std::int32_t, std::vector<QString>> whole = WholeRecords();
    ASSERT_EQ(whole.size(), 9u);
    // The table's read, twice (the second on the first's kept rows, a
    // shorter range), and a range read's: each field a visitor asks for,
    // within the read fields or not, is the row's.
    const struct {
        const char* name;
        int days;
        bool bRange;
    } reads[] = {{"table", 30, false}, {"table again", 10, false}, {"range", 30, true}};
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        std::optional<AgendaRangeRead> range;
        if (read.bRange)
            range.emplace(Agenda(), first, first + read.days);
        int n = 0;
        ForEachActivityOfDays(Agenda(), first, first + read.days, [&](AgendaRec& row) {
            ++n;
            EXPECT_EQ(Fields(row), whole.at(row.GetUid())) << row.GetString(FID_AGENDA_DESCRIPTION).toStdString();
        });
        EXPECT_EQ(n, read.days >= 20 ? 9 : 6);   // the blank row is dated today, the 15th
    }
}

TEST_F(AgendaRangeReadTest, RangesOneAfterAnotherShowOnlyTheirOwnRows)
{
    const Date first(3, 1, 2024);
    AddEveryKind(first);
    const std::map<std::int32_t, std::vector<QString>> whole = WholeRecords();
    // Each range refills the rows the one before it read: a row with notes,
    // a reminder or a recurrence followed by one without in the same place,
    // fewer rows than before, none at all; a range inside another reads on
    // its own and leaves the outer one's rows as they were.
    const struct {
        const char* name;
        int from;
        int to;
        int rows;
        bool bNested;
    } ranges[] = {
        {"the month", 0, 30, 9, false},   {"from the notes on", 3, 30, 7, false},
        {"the timed day alone", 0, 0, 2, false}, {"no activity", 4, 8, 0, false},
        {"the reminder's day", 9, 9, 2, false},  {"inside the month", 14, 20, 3, true},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.name);
        std::optional<AgendaRangeRead> outer;
        if (range.bNested)
            outer.emplace(Agenda(), first, first + 30);
        const auto visitAll = [&](int from, int to) {
            int n = 0;
            ForEachActivityOfDays(Agenda(), first + from, first + to, [&](AgendaRec& row) {
                ++n;
                EXPECT_EQ(Fields(row), whole.at(row.GetUid())) << row.GetString(FID_AGENDA_DESCRIPTION).toStdString();
            });
            return n;
        };
        {
            const AgendaRangeRead read(Agenda(), first + range.from, first + range.to);
            EXPECT_EQ(read.RowCount(), range.rows);
            EXPECT_EQ(visitAll(range.from, range.to), range.rows);
        }
        if (outer) {
            EXPECT_EQ(outer->RowCount(), 9);
            EXPECT_EQ(visitAll(0, 30), 9);   // the outer range's rows, untouched by the inner one
        }
    }
    // Every day and every span of days inside a range holds what the table
    // gives for it: the first, the last, the empty, the one day.
    std::map<std::pair<int, int>, std::vector<QString>> alone;
    const std::pair<int, int> spans[] = {{0, 0}, {1, 2}, {3, 3}, {4, 8}, {9, 9}, {10, 19}, {14, 14}, {20, 20}, {20, 30}, {0, 30}};
    const auto texts = [&](int from, int to) {
        std::vector<QString> out;
        ForEachActivityOfDays(Agenda(), first + from, first + to,
                              [&](AgendaRec& row) { out.push_back(row.GetString(FID_AGENDA_DESCRIPTION)); });
        return out;
    };
    for (const auto& span : spans)
        alone[span] = texts(span.first, span.second);
    const AgendaRangeRead month(Agenda(), first, first + 30);
    for (const auto& span : spans)
        EXPECT_EQ(texts(span.first, span.second), alone[span]) << span.first << "-" << span.second;
}

TEST_F(AgendaRangeReadTest, AMonthsItemsAreThoseOfItsWholeRecords)
{
    const Date first(3, 1, 2024);
    AddEveryKind(first);
    MonthPlan plan;
    plan.Load(Agenda(), nullptr, first, first);
    ASSERT_EQ(plan.ItemCount(), 7);   // the blank text is not shown
    AgendaRec rec(Agenda());
    for (int cell = 0; cell < kMonthGridCells; ++cell) {
        for (const CalendarItem& item : plan.Items(cell)) {
            ASSERT_TRUE(Read(static_cast<std::int32_t>(item.uid), rec));
            const CalendarItem expected = CalendarItem::FromActivity(rec);
            EXPECT_EQ(item.text, expected.text);
            EXPECT_EQ(item.timeText, expected.timeText);
            EXPECT_EQ(item.bHasNotes, expected.bHasNotes) << item.text.toStdString();
            EXPECT_EQ(item.reminder, expected.reminder);
            EXPECT_EQ(item.bRecurring, expected.bRecurring);
        }
    }
    std::vector<bool> hasNotes;
    for (const CalendarItem& item : plan.Items(plan.CellOfDate(first + 3)))
        hasNotes.push_back(item.bHasNotes);
    EXPECT_EQ(hasNotes, (std::vector<bool>{false, true}));   // "Notes emptied", "With notes"
}

TEST_F(AgendaRangeReadTest, DaysInsideTheRangeComeFromItsOneRead)
{
    const Date monday(3, 11, 2024);
    Add({.text = QStringLiteral("Mon"), .date = monday});
    Add({.text = QStringLiteral("Wed 2"), .date = monday + 2, .start = TimeOf(11), .end = TimeOf(12)});
    Add({.text = QStringLiteral("Wed 1"), .date = monday + 2});
    Add({.text = QStringLiteral("Next Mon"), .date = monday + 7});
    {
        AgendaRangeRead week(Agenda(), monday, monday + 6);
        Add({.text = QStringLiteral("Late"), .date = monday + 1});
        EXPECT_EQ(Day(monday), std::vector<QString>{"Mon"});
        EXPECT_TRUE(Day(monday + 1).empty());   // answered from the range's read
        EXPECT_EQ(Day(monday + 2), (std::vector<QString>{"Wed 1", "Wed 2"}));
        EXPECT_EQ(Day(monday + 7), std::vector<QString>{"Next Mon"});   // outside: the table
    }
    EXPECT_EQ(Day(monday + 1), std::vector<QString>{"Late"});
}

} // namespace
