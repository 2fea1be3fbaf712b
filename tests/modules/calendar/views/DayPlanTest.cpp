// The day plan as tables: the slot arithmetic, where activities land on the
// rows of each slice (overlaps, the day's edges, the last quarter hour), the
// untimed items and the call backs of a day (walked on the table and from a
// week's range read alike), conflicts, and what an edit writes back to the
// table.
#include "CalendarFixture.h"

#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarDropOps.h"
#include "modules/calendar/views/DayPlan.h"
#include "modules/calendar/views/DaySlots.h"
#include "modules/calendar/views/ReminderRangeRead.h"
#include "modules/reminders/ReminderTypes.h"

namespace {

// A slot is the hour times 100 plus 25 for a quarter, so 8:15 is 825. The time first goes up to
// the next quarter: 8:05 gives 825 and 8:40 gives 875. The wider slices then differ: 825 falls
// back to 800 and 850 falls back to 800 in slice 2, but 875 goes on to 900, the next hour.
TEST(DaySlots, TimesRoundUpToTheQuarterThenToTheSlice)
{
    struct Case {
        int hour, minute;
        int slot[3];   // slices 0, 1, 2
    };
    const Case cases[] = {
        {8, 0, {800, 800, 800}},   {8, 5, {825, 800, 800}},   {8, 20, {850, 850, 800}},
        {8, 40, {875, 900, 900}},  {8, 46, {900, 900, 900}},  {0, 0, {0, 0, 0}},
        {23, 50, {2400, 2400, 2400}},
    };
    for (const Case& c : cases) {
        for (int slice = 0; slice < 3; ++slice)
            EXPECT_EQ(TimeToSlot(TimeOf(c.hour, c.minute), slice), c.slot[slice])
                << c.hour << ":" << c.minute << " slice " << slice;
    }
}

// Slot 2400 has two readings. As a start it wraps to 0:00, as an end it is Time::kEndOfDay, so
// code that turns a last row into an end time must use SlotToEndTime or the entry would end before
// it starts.
TEST(DaySlots, SlotsGiveTheirTimesAndTheDayEndsAt2400)
{
    EXPECT_EQ(SlotToTime(825), TimeOf(8, 15));
    EXPECT_EQ(SlotToTime(850), TimeOf(8, 30));
    EXPECT_EQ(SlotToTime(875), TimeOf(8, 45));
    EXPECT_EQ(SlotToTime(2400), TimeOf(0));
    EXPECT_EQ(SlotToEndTime(2400).GetSeconds(), Time::kEndOfDay);
    EXPECT_EQ(SlotSizeOfSlice(0), 25);
    EXPECT_EQ(SlotSizeOfSlice(1), 50);
    // A slice number past 2 gets the one-hour size. The row counts below follow from the size:
    // 2400 / 25 = 96, 2400 / 50 = 48 and 2400 / 100 = 24.
    EXPECT_EQ(SlotSizeOfSlice(7), 100);
    EXPECT_EQ(RowsOfSlice(0), 96);
    EXPECT_EQ(RowsOfSlice(1), 48);
    EXPECT_EQ(RowsOfSlice(2), 24);
}

// An end that is not after the start is counted as lying on the next day: 23:00 to 1:00 is two
// hours, and 9:00 to 9:00 is 24 hours, which makes 48 half-hour rows. What is left over after the
// whole slices is dropped, but the count does not fall below one.
TEST(DaySlots, LengthsCountWholeSlicesAndAtLeastOne)
{
    struct Case {
        Time start, end;
        int slice, rows;
    };
    const Case cases[] = {
        {TimeOf(9), TimeOf(9, 40), 1, 1},      // a part slice is left off
        {TimeOf(9), TimeOf(9), 1, 48},         // an end equal to the start: a whole day
        {TimeOf(22), TimeOf(0), 2, 2},         // an end of 0:00 is midnight
        {TimeOf(22), Time(Time::kEndOfDay), 2, 2},
        {TimeOf(9), TimeOf(9, 5), 0, 1},       // shorter than a slice: one row
        {TimeOf(23), TimeOf(1), 2, 2},         // over midnight
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotCount(c.start, c.end, c.slice), c.rows) << c.start.Format().toStdString() << "-" << c.end.Format().toStdString();
}

TEST(DaySlots, AStartInTheDaysLastQuarterHourIsOnTheLastRow)
{
    // 23:46 to 23:59 round to 2400, which has no row: they show on the last one.
    EXPECT_EQ(StartSlotOf(TimeOf(23, 46), 0), 2375);
    // The last row starts one slot size before 2400, so slice 1 gives 2400 - 50 = 2350.
    EXPECT_EQ(StartSlotOf(TimeOf(23, 59), 1), 2350);
    // 23:31 goes up to 2375, which the hour slice carries on to 2400, and that is drawn back to
    // 2300. 23:30 below is exactly on a slot and stays at 2350.
    EXPECT_EQ(StartSlotOf(TimeOf(23, 31), 2), 2300);
    EXPECT_EQ(StartSlotOf(TimeOf(23, 30), 0), 2350);
}

// The plan tests share m_day and the helpers here, and fill the table through the fixture's Add or
// AddContactReminder before a plan is initialised, because Init is where a plan reads its day.
class DayPlanTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        // Off by default here, so activities added by the tests do not bring a default reminder
        // with them. The new-entry test sets it back to 1 before it makes its plan.
        SetCalendarInt(kCalReminderForNewEvents, 0);
    }
    // A call back or birthday of a contact on the day.
    std::int32_t AddContactReminder(const QString& message, const Date& alertDate, std::int16_t type)
    {
        AlertsRec rec(Alerts());
        rec.Clear();
        // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
        // that returns void, and this one returns the uid.
        EXPECT_EQ(rec.SetString(AlertsVol::kMessage, message), kDbOk);
        EXPECT_EQ(rec.SetDate(AlertsVol::kNotifyDate, alertDate), kDbOk);
        EXPECT_EQ(rec.SetTime(AlertsVol::kNotifyTime, TimeOf(9)), kDbOk);
        EXPECT_EQ(rec.SetDate(AlertsVol::kAlertDate, alertDate), kDbOk);
        // The tests pass kReminderPhoneCall for a call back and 9 for a birthday; the plan turns
        // them into CalendarItemKind::CallBack and CalendarItemKind::Birthday.
        EXPECT_EQ(rec.SetShort(AlertsVol::kType, type), kDbOk);
        EXPECT_EQ(rec.SetShort(AlertsVol::kView, 0), kDbOk);
        // The object uid and the file name are what tie the row to a contact. The week test builds
        // a row without them to get a call that belongs to nobody.
        EXPECT_EQ(rec.SetLong(AlertsVol::kObjectUid, 77), kDbOk);
        EXPECT_EQ(rec.SetString(AlertsVol::kFileName, QStringLiteral("CONTACT.DB")), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // Texts in the plan's own order, so comparing the vector checks the order of the items as well
    // as their presence.
    std::vector<QString> ItemTexts(const DayPlan& plan)
    {
        std::vector<QString> texts;
        for (const CalendarItem& item : plan.UntimedItems())
            texts.push_back(item.text);
        return texts;
    }
    // Three days after the fixture's clock, which stands on 3/15/2024.
    const Date m_day = Date(3, 18, 2024);
};

// One Init reads the day, then SetSlice alone has to place the same entries again. For 9:10 to
// 9:50 that means start 925 with two whole quarters in slice 0, and start 900 with one row in
// slices 1 and 2, where the 40 minutes fill one half hour and less than an hour.
TEST_F(DayPlanTest, ActivitiesArePlacedOnTheRowsOfEverySlice)
{
    struct Case {
        Time start, end;
        int startSlot[3], rows[3];
    };
    const Case cases[] = {
        {TimeOf(0), TimeOf(1), {0, 0, 0}, {4, 2, 1}},                          // the day's first row
        {TimeOf(9, 10), TimeOf(9, 50), {925, 900, 900}, {2, 1, 1}},
        {TimeOf(10), TimeOf(11), {1000, 1000, 1000}, {4, 2, 1}},
        {TimeOf(22), TimeOf(0), {2200, 2200, 2200}, {8, 4, 2}},                // ends at midnight
        {TimeOf(23, 50), Time(Time::kEndOfDay), {2375, 2350, 2300}, {1, 1, 1}},   // the last quarter hour
    };
    for (const Case& c : cases)
        Add({.text = QStringLiteral("A %1").arg(c.start.Format()), .date = m_day, .start = c.start, .end = c.end});
    DayPlan plan;
    plan.Init(m_day, 0, &Agenda());
    // Fatal on purpose: the loops below index the entries by case number, and a shorter list would
    // be read past its end.
    ASSERT_EQ(plan.Entries().size(), std::size(cases));
    for (int slice = 0; slice < 3; ++slice) {
        plan.SetSlice(slice);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The table's order is by start time: the cases are given in it.
            const DayEntry& e = plan.Entries()[i];
            EXPECT_EQ(e.startSlot, cases[i].startSlot[slice]) << i << " slice " << slice;
            EXPECT_EQ(e.slotCount, cases[i].rows[slice]) << i << " slice " << slice;
            // Whatever the time was, the start has to sit on the grid of the slice, or no row
            // would match it: 925 is a multiple of 25, and the same entry in slice 1 is at 900, a
            // multiple of 50.
            EXPECT_EQ(e.startSlot % SlotSizeOfSlice(slice), 0);
            EXPECT_TRUE(plan.HitTest(e.startSlot, 0));
        }
    }
}

// Five activities go in and two come out. A start of TimeOf(-1) marks an activity without a time,
// which goes to the untimed items; an empty text drops the activity even though it has times; the
// neighbouring days are left out, timed or not.
TEST_F(DayPlanTest, UntimedActivitiesAreItemsAndBlankOnesAreNotShown)
{
    Add({.text = QStringLiteral("Timed"), .date = m_day, .start = TimeOf(9), .end = TimeOf(10)});
    Add({.text = QStringLiteral("All day\tlong"), .date = m_day, .start = TimeOf(-1), .end = TimeOf(-1)});
    Add({.text = QString(), .date = m_day, .start = TimeOf(11), .end = TimeOf(12)});
    Add({.text = QStringLiteral("Other day"), .date = m_day + 1, .start = TimeOf(9), .end = TimeOf(10)});
    Add({.text = QStringLiteral("Day before"), .date = m_day - 1, .start = TimeOf(-1), .end = TimeOf(-1)});
    DayPlan plan;
    plan.Init(m_day, 1, &Agenda());
    ASSERT_EQ(plan.Entries().size(), 1u);
    EXPECT_EQ(plan.Entries()[0].text, QStringLiteral("Timed"));
    // The tab inside the stored text comes out as a space, so an item stays on one line of text.
    EXPECT_EQ(ItemTexts(plan), std::vector<QString>{QStringLiteral("All day long")});
    EXPECT_EQ(plan.UntimedItems()[0].timeText, QString());
    EXPECT_EQ(plan.UntimedItems()[0].kind, CalendarItemKind::Activity);

    // Every item of the day: untimed first.
    std::vector<QString> all;
    // The iterator runs over untimed items and timed entries as one list. For an untimed one the
    // start and end texts are empty, hence the two bare bars in the expected string.
    for (plan.ResetIter(); plan.IsIterValid(); plan.NextIter())
        all.push_back(plan.GetIterText() + "|" + plan.GetIterStartText() + "|" + plan.GetIterEndText());
    EXPECT_EQ(all, (std::vector<QString>{"All day long||", "Timed|" + TimeOf(9).FormatCompact() + "|" +
                                                                TimeOf(10).FormatCompact()}));
}

// A call back whose day has passed moves to today and is marked overdue, one still to come waits
// for its own day, and a past day shows none. A birthday stays on its date: Ann's, on 3/12, is
// found on 3/12 and not on 3/15.
TEST_F(DayPlanTest, CallBacksShowFromTodayOnAndBirthdaysOnEveryDay)
{
    const Date today(3, 15, 2024);   // the fixture's clock
    AddContactReminder(QStringLiteral("Call Ann"), today - 3, kReminderPhoneCall);
    AddContactReminder(QStringLiteral("Call Bob"), today + 1, kReminderPhoneCall);
    AddContactReminder(QString(), today + 1, kReminderPhoneCall);   // blank: not shown
    AddContactReminder(QStringLiteral("Ann's birthday"), today - 3, 9);
    struct Case {
        Date day;
        std::vector<QString> items;
    };
    const Case cases[] = {
        {today, {QStringLiteral("Call Ann")}},
        {today + 1, {QStringLiteral("Call Bob")}},
        {today - 3, {QStringLiteral("Ann's birthday")}},   // a past day: birthdays only
    };
    for (const Case& c : cases) {
        DayPlan plan;
        plan.Init(c.day, 1, &Agenda());
        EXPECT_EQ(ItemTexts(plan), c.items) << c.day.FormatShort().toStdString();
    }
    DayPlan plan;
    plan.Init(today, 1, &Agenda());
    ASSERT_EQ(plan.UntimedItems().size(), 1u);
    // Call Ann was due on 3/12 and is looked at on 3/15, so it is overdue. The birthday of the
    // same date, checked further down, does not get the mark.
    EXPECT_TRUE(plan.UntimedItems()[0].bOverdue);
    EXPECT_EQ(plan.UntimedItems()[0].kind, CalendarItemKind::CallBack);
    DayPlan birthday;
    birthday.Init(today - 3, 1, &Agenda());
    ASSERT_EQ(birthday.UntimedItems().size(), 1u);
    EXPECT_EQ(birthday.UntimedItems()[0].kind, CalendarItemKind::Birthday);
    EXPECT_FALSE(birthday.UntimedItems()[0].bOverdue);

    // Today's single item was a call back, so with the setting at 0 the list must be empty. A new
    // plan is made for it after the change.
    SetCalendarInt(kCalShowCallBacks, 0);
    DayPlan without;
    without.Init(today, 1, &Agenda());
    EXPECT_TRUE(without.UntimedItems().empty());
}

// Each day's call backs and birthdays, text and overdue mark in order.
std::vector<QString> ReminderItemsOf(const Date& day, AgendaVol& agenda)
{
    DayPlan plan;
    // The same call serves both passes of the week test: without a ReminderRangeRead alive the
    // reminders are walked on the table, with one covering the day they come from its rows.
    plan.Init(day, 1, &agenda);
    std::vector<QString> items;
    for (const CalendarItem& item : plan.UntimedItems())
        items.push_back(item.text + (item.bOverdue ? QStringLiteral(" (overdue)") : QString()));
    return items;
}

// Each week is read twice and the results compared. The walked lists must be complete before the
// range object exists, otherwise both passes would use the range and the comparison would prove
// nothing.
TEST_F(DayPlanTest, AWeeksRangeReadGivesEveryDayTheRemindersOfItsOwnWalk)
{
    const Date today(3, 15, 2024);   // the fixture's clock
    // 3/6 lies before the first day of all three weeks, yet today must still show this call as
    // overdue. A range read that fetched no rows older than its first day would lose it.
    AddContactReminder(QStringLiteral("Call Ann"), today - 9, kReminderPhoneCall);
    AddContactReminder(QStringLiteral("Call Cy"), today - 1, kReminderPhoneCall);
    AddContactReminder(QStringLiteral("Call Dee"), today, kReminderPhoneCall);
    AddContactReminder(QStringLiteral("Call Bob"), today + 1, kReminderPhoneCall);
    AddContactReminder(QString(), today + 2, kReminderPhoneCall);   // blank: passed over
    AddContactReminder(QStringLiteral("Call Eve"), today + 2, kReminderPhoneCall);
    // 4/14 is after the last day of the three weeks, so it must not turn up in them.
    AddContactReminder(QStringLiteral("Call late"), today + 30, kReminderPhoneCall);
    {
        // A call back of no contact among a day's call backs.
        AlertsRec rec(Alerts());
        rec.Clear();
        // Left without object uid and file name. It shares its day with Call Fay, added after it,
        // so both ways of reading must treat it alike and still reach her row.
        ASSERT_EQ(rec.SetString(AlertsVol::kMessage, QStringLiteral("A call of no contact")), kDbOk);
        ASSERT_EQ(rec.SetDate(AlertsVol::kNotifyDate, today + 4), kDbOk);
        ASSERT_EQ(rec.SetDate(AlertsVol::kAlertDate, today + 4), kDbOk);
        ASSERT_EQ(rec.SetShort(AlertsVol::kType, kReminderPhoneCall), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
    }
    AddContactReminder(QStringLiteral("Call Fay"), today + 4, kReminderPhoneCall);
    AddContactReminder(QStringLiteral("Ann's birthday"), today - 3, 9);
    AddContactReminder(QStringLiteral("Bob's birthday"), today + 2, 9);
    AddContactReminder(QStringLiteral("Cy's birthday"), today + 2, 9);

    struct Range {
        const char* name;
        // The week runs from this day to six days later, both included.
        Date first;
    };
    const Range ranges[] = {
        {"a week with today in it", today - 2},
        {"a week after today", today + 1},
        {"a week before today", today - 8},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.name);
        std::vector<std::vector<QString>> walked;
        for (int i = 0; i < 7; ++i)
            walked.push_back(ReminderItemsOf(r.first + i, Agenda()));
        // Lives to the end of this pass, so the next week's walked lists are again made without a
        // range.
        const ReminderRangeRead week(r.first, r.first + 6);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(ReminderItemsOf(r.first + i, Agenda()), walked[static_cast<std::size_t>(i)]) << i;
    }
    // What the week shows, against the table walked day by day above.
    EXPECT_EQ(ReminderItemsOf(today, Agenda()),
              (std::vector<QString>{QStringLiteral("Call Ann (overdue)"), QStringLiteral("Call Cy (overdue)"),
                                    QStringLiteral("Call Dee")}));
    // The blank row of this day was added before Call Eve and does not stop the walk. Call backs
    // come ahead of birthdays.
    EXPECT_EQ(ReminderItemsOf(today + 2, Agenda()),
              (std::vector<QString>{QStringLiteral("Call Eve"), QStringLiteral("Bob's birthday"),
                                    QStringLiteral("Cy's birthday")}));
}

// Walk reports whether a live range could answer for the day; on false the visitor has met nothing
// here and the caller has to walk the table itself. "Answered with no rows" and "not answered" are
// therefore different results.
TEST_F(DayPlanTest, ARangeReadAnswersOnlyForItsOwnDaysAndTable)
{
    const Date first(3, 11, 2024);
    AddContactReminder(QStringLiteral("Call Ann"), first + 1, kReminderPhoneCall);
    const auto walk = [&](const Date& day, bool bFromTypeStart) {
        int met = 0;
        const bool bAnswered = ReminderRangeRead::Walk(Alerts(), kReminderPhoneCall, day, bFromTypeStart,
                                                       [&](AlertsRec& row) {
                                                           // Returning false ends the walk at the first row
                                                           // after the day asked for. Without it the count
                                                           // would take in rows of later days.
                                                           if (row.GetDate(AlertsVol::kAlertDate) > day)
                                                               return false;
                                                           met += row.IsBlank(AlertsVol::kMessage) ? 0 : 1;
                                                           return true;
                                                       });
        return std::pair{bAnswered, met};
    };
    EXPECT_FALSE(walk(first + 1, false).first);   // no range
    // Kept to show that a range puts the table back on the index it found, which code walking the
    // table by that index relies on.
    const std::uint16_t index = Alerts().GetCurrentIndex();
    {
        // The table is back on its own index once the range ends.
        const ReminderRangeRead week(first, first + 6);
        EXPECT_TRUE(walk(first + 1, false).first);
    }
    EXPECT_EQ(Alerts().GetCurrentIndex(), index);
    const ReminderRangeRead week(first, first + 6);
    struct Case {
        Date day;
        // True starts at the first row of the type instead of at the day. That is why first + 6
        // meets Ann's call of first + 1, while first + 2 with false meets none.
        bool bFromTypeStart;
        bool bAnswered;
        int met;
    };
    const Case cases[] = {
        {first + 1, false, true, 1},
        {first + 2, false, true, 0},   // a day of none meets none
        {first, true, true, 0},
        {first + 6, true, true, 1},
        {first - 1, false, false, 0},
        {first + 7, true, false, 0},
    };
    for (const Case& c : cases) {
        const auto [bAnswered, met] = walk(c.day, c.bFromTypeStart);
        EXPECT_EQ(bAnswered, c.bAnswered) << c.day.FormatShort().toStdString();
        EXPECT_EQ(met, c.met) << c.day.FormatShort().toStdString();
    }
    // Inside the range the rows are those it read.
    AddContactReminder(QStringLiteral("Call Bob"), first + 2, kReminderPhoneCall);
    // Call Bob was stored after the range was read and is not met, although the day is inside it.
    // Code that changes reminders and wants to see the result must let the range end first.
    EXPECT_EQ(walk(first + 2, false).second, 0);
}

// The conflict is counted on the entry that starts later: 10:00 to 11:00 against 10:30 to 11:30
// share 10:30 to 11:00, one half-hour row, reported on the second and not on the first. With equal
// starts neither is later, and both report their two rows.
TEST_F(DayPlanTest, OnlyTheLaterOfTwoOverlappingActivitiesShowsAConflict)
{
    struct Case {
        int firstStart, secondStart;   // hours x 100 + minutes, one hour each
        int firstRows, secondRows;     // conflict rows in 30-minute slots
    };
    const Case cases[] = {
        {1000, 1030, 0, 1},
        {1000, 1000, 2, 2},   // both at the same time: each reports the overlap
        {1000, 1100, 0, 0},   // touching, not overlapping
    };
    for (const Case& c : cases) {
        AgendaVol& table = Agenda();
        ASSERT_EQ(table.EmptyTable(), kDbOk);
        // These numbers are clock times and not slots: 1030 is 10:30 here, while the slot of 10:30
        // is 1050.
        const auto time = [](int hm) { return TimeOf(hm / 100, hm % 100); };
        const auto end = [](int hm) { return TimeOf(hm / 100 + 1, hm % 100); };
        const std::int32_t first = Add({.text = "First", .date = m_day, .start = time(c.firstStart), .end = end(c.firstStart)});
        const std::int32_t second = Add({.text = "Second", .date = m_day, .start = time(c.secondStart), .end = end(c.secondStart)});
        DayPlan plan;
        plan.Init(m_day, 1, &Agenda());
        // FindUid also makes the entry the current one, and ConflictRows answers for the current
        // entry, so the two calls go in pairs.
        ASSERT_TRUE(plan.FindUid(static_cast<std::uint32_t>(first)));
        EXPECT_EQ(plan.ConflictRows(), c.firstRows) << c.firstStart << "/" << c.secondStart;
        ASSERT_TRUE(plan.FindUid(static_cast<std::uint32_t>(second)));
        EXPECT_EQ(plan.ConflictRows(), c.secondRows) << c.firstStart << "/" << c.secondStart;
    }
}

// The plan shows rounded rows, but an edit must not write the rounding back. Three rows from slot
// 925 end at 925 + 75 = 1000, so the end becomes 10:00 while the start stays 9:10. A move to slot
// 1000 keeps the real 40 minutes and ends at 10:40, not at the 10:30 its two rows would give.
TEST_F(DayPlanTest, AnEditKeepsWhatItDidNotTouch)
{
    struct Case {
        const char* what;
        int startSlot;   // -1: unchanged
        int rows;        // -1: unchanged
        const char* text;
        Time start, end;   // what is stored afterwards
    };
    // 9:10 to 9:50 in 15-minute rows: on the 9:15 row, two rows.
    const Case cases[] = {
        {"text only", -1, -1, "New text", TimeOf(9, 10), TimeOf(9, 50)},
        {"bottom only", -1, 3, nullptr, TimeOf(9, 10), TimeOf(10)},
        {"moved by rows", 1000, -1, nullptr, TimeOf(10), TimeOf(10, 40)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Agenda().EmptyTable(), kDbOk);
        const std::int32_t uid = Add({.text = "Meeting", .date = m_day, .start = TimeOf(9, 10), .end = TimeOf(9, 50)});
        DayPlan plan;
        plan.Init(m_day, 0, &Agenda());
        ASSERT_TRUE(plan.FindUid(static_cast<std::uint32_t>(uid)));
        ASSERT_EQ(plan.GetStartSlot(), 925);
        ASSERT_EQ(plan.GetSlotCount(), 2);
        // Passing false holds the change in the plan. The SetText call below passes true and
        // stores it, even where the text itself is the old one.
        if (c.startSlot >= 0)
            plan.SetStartSlot(c.startSlot, false);
        if (c.rows >= 0)
            plan.SetSlotCount(c.rows, false);
        EXPECT_TRUE(plan.SetText(c.text ? QString::fromUtf8(c.text) : plan.GetText(), true)) << c.what;
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        EXPECT_EQ(rec.GetTime(FID_AGENDA_START_TIME), c.start) << c.what;
        EXPECT_EQ(rec.GetTime(FID_AGENDA_END_TIME), c.end) << c.what;
        EXPECT_EQ(rec.GetString(FID_AGENDA_DESCRIPTION), QString::fromUtf8(c.text ? c.text : "Meeting")) << c.what;
    }
}

TEST_F(DayPlanTest, AnUnchangedEntryIsNotWritten)
{
    const std::int32_t uid = Add({.text = "Meeting", .date = m_day, .start = TimeOf(9, 10), .end = TimeOf(9, 50)});
    DayPlan plan;
    plan.Init(m_day, 1, &Agenda());
    ASSERT_TRUE(plan.FindUid(static_cast<std::uint32_t>(uid)));
    ASSERT_EQ(Agenda().EmptyTable(), kDbOk);   // a write would now fail
    EXPECT_TRUE(plan.SetText(QStringLiteral("Meeting"), true));
    // A write to a row that is gone puts up a message box, as the test of the deleted activity
    // shows, so no box together with a true result means no write was tried.
    EXPECT_EQ(m_boxes.boxes.size(), 0);
}

// Slot 1000 with two half-hour rows is stored as 10:00 to 11:00, both on the plan's day.
// LastSavedUid gives the way to the new row and must be non-zero before it is used to read.
TEST_F(DayPlanTest, ANewEntryIsWrittenOnItsRowsWithTheDefaultReminderWhenAsked)
{
    SetCalendarInt(kCalReminderForNewEvents, 1);
    DayPlan plan;
    plan.Init(m_day, 1, &Agenda());
    ASSERT_TRUE(plan.NewEntry(1000, 2, QStringLiteral("Lunch")));
    const std::uint32_t uid = plan.LastSavedUid();
    ASSERT_NE(uid, 0u);
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(static_cast<std::int32_t>(uid), rec));
    EXPECT_EQ(rec.GetTime(FID_AGENDA_START_TIME), TimeOf(10));
    EXPECT_EQ(rec.GetTime(FID_AGENDA_END_TIME), TimeOf(11));
    EXPECT_EQ(rec.GetDate(FID_AGENDA_START_DATE), m_day);
    EXPECT_EQ(rec.GetDate(FID_AGENDA_END_DATE), m_day);
    EXPECT_EQ(rec.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Lunch"));
    EXPECT_GT(rec.GetLong(FID_AGENDA_REMINDER), 0);

    // The day's last row ends at 24:00, never on the next day.
    ASSERT_TRUE(plan.NewEntry(2350, 1, QStringLiteral("Late")));
    // Slot 2350 plus one row of 50 is 2400. The end is stored as Time::kEndOfDay with the same end
    // date; an end of 0:00 would need the next day's date.
    ASSERT_TRUE(Read(static_cast<std::int32_t>(plan.LastSavedUid()), rec));
    EXPECT_EQ(rec.GetTime(FID_AGENDA_END_TIME).GetSeconds(), Time::kEndOfDay);
    EXPECT_EQ(rec.GetDate(FID_AGENDA_END_DATE), m_day);
}

TEST_F(DayPlanTest, AnEditOfAnActivityDeletedMeanwhileSaysSoAndKeepsTheChange)
{
    const std::int32_t uid = Add({.text = "Meeting", .date = m_day, .start = TimeOf(9), .end = TimeOf(10)});
    DayPlan plan;
    plan.Init(m_day, 1, &Agenda());
    ASSERT_TRUE(plan.FindUid(static_cast<std::uint32_t>(uid)));
    // The table's FindUid returns 0 when it finds the row and leaves the table on it, which
    // DeleteRecord needs. The plan's FindUid above returns a bool instead.
    ASSERT_EQ(Agenda().FindUid(uid), 0);
    ASSERT_EQ(Agenda().DeleteRecord(), kDbOk);
    EXPECT_FALSE(plan.SetText(QStringLiteral("Changed"), true));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Record not found."));
    // The failed save leaves the entry marked as changed with the new text, so what the user typed
    // is still there after the message.
    EXPECT_TRUE(plan.Current().bChanged);
    EXPECT_EQ(plan.GetText(), QStringLiteral("Changed"));
}

}   // namespace

namespace {

// The drop functions work on the agenda table directly, without a plan, so this fixture needs no
// more than the setting.
class CalendarDropTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        SetCalendarInt(kCalReminderForNewEvents, 0);
    }
};

// The two ways to drop differ in the time: a row gives a new start, 14:00, and the half hour
// carries over to an end of 14:30, while a day of a month changes the date and leaves 9:00 to 9:30
// alone.
TEST_F(CalendarDropTest, AnActivityDroppedOnARowOrADayKeepsItsLength)
{
    struct Case {
        const char* where;
        bool bOnRow;   // a row of a day grid (its time), else a day of a small month
        Time start, end;
    };
    const Date day(3, 18, 2024);
    const Case cases[] = {
        {"on the 14:00 row of the next day", true, TimeOf(14), TimeOf(14, 30)},
        {"on the next day of a month", false, TimeOf(9), TimeOf(9, 30)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Agenda().EmptyTable(), kDbOk);
        const std::int32_t uid = Add({.text = "Standup", .date = day, .start = TimeOf(9), .end = TimeOf(9, 30)});
        // The drop calls are given no uid: they move the activity the table stands on, so it has
        // to be found first.
        ASSERT_EQ(Agenda().FindUid(uid), 0);
        if (c.bOnRow)
            EXPECT_TRUE(DropActivityOnDay(Agenda(), day + 1, TimeOf(14))) << c.where;
        else
            EXPECT_TRUE(DropCalendarItemOnDate(Agenda(), false, day + 1)) << c.where;
        AgendaRec rec(Agenda());
        // Read by the uid it had before, since a drop moves the activity and keeps its row.
        ASSERT_TRUE(Read(uid, rec)) << c.where;
        EXPECT_EQ(rec.GetDate(FID_AGENDA_START_DATE), day + 1) << c.where;
        EXPECT_EQ(rec.GetTime(FID_AGENDA_START_TIME), c.start) << c.where;
        EXPECT_EQ(rec.GetTime(FID_AGENDA_END_TIME), c.end) << c.where;
    }
}

}   // namespace
