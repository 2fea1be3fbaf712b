/*
 * Drives a month calendar and a time picker with clicks, keys, timer ticks and direct calls, then
 * checks both the value they hold and the messages that reach their parent. The fixture's calendar
 * is usable only after Make has created it under the recording parent; the test of the today mark
 * builds its own calendar instead, once the clock is faked. Messages pile up in the recorder, so a
 * test clears them before a step whose whole list it compares.
 */
#include "MessageRecorder.h"
#include "support/GuiDriver.h"
#include "framework/calendar/MonthCalendar.h"
#include "framework/calendar/TimePicker.h"
#include "framework/calendar/GoToDateQuestion.h"
#include "support/FakeClock.h"
#include "support/FakeProfile.h"

#include <gtest/gtest.h>

namespace {

class CalendarTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the calendar goes first, while its parent and the
    // profile still exist.
    FakeProfile profile;
    MessageRecorder parent;
    MonthCalendar calendar;

    void Make(const Date& date, bool bSpins, bool bCompact = false)
    {
        calendar.SetStyle(bCompact, true);
        calendar.Create(&parent, QPoint(0, 0), true, 13860, date, nullptr, bSpins);
    }
    QPoint CellCentre(const Date& day) const
    {
        // Counts days from the first cell, seven to a row. With the grid starting on 1 February
        // 2026, 3 March is index 30, so row 4, column 2. The day must lie within the grid now
        // shown.
        const int index = day.DiffDays(calendar.FirstCellDate());
        return calendar.CellRect(index / 7, index % 7).center();
    }
};

TEST_F(CalendarTest, NextMonthFromTheEndOfJanuaryIsTheEndOfFebruary)
{
    struct Case { Date start; int months; Date expected; };
    // A day the target month lacks becomes that month's last day: 31 January plus one month gives
    // the 28th in 2023 and the 29th in 2024. The last case crosses the end of a year.
    const Case cases[] = {
        {Date(1, 31, 2023), 1, Date(2, 28, 2023)},
        {Date(1, 31, 2024), 1, Date(2, 29, 2024)},
        {Date(3, 31, 2024), -1, Date(2, 29, 2024)},
        {Date(2, 29, 2024), 12, Date(2, 28, 2025)},
        {Date(12, 15, 2023), 1, Date(1, 15, 2024)},
    };
    Make(Date(1, 1, 2024), true);
    for (const Case& c : cases) {
        calendar.SetDate(c.start, false);
        // Drops whatever came before, so the list below holds only what MoveMonths sent.
        parent.messages.clear();
        calendar.MoveMonths(c.months);
        EXPECT_EQ(calendar.GetDate(), c.expected);
        // A failed ASSERT leaves the test here, before messages[0] could be read from an empty
        // list.
        ASSERT_EQ(parent.Ids(), QList<unsigned>{kMsgMonthMoved});
        EXPECT_EQ(parent.messages[0].date, c.expected);
        EXPECT_EQ(parent.messages[0].wParam, 13860u);
    }
}

TEST_F(CalendarTest, KeysMoveByMonthsAndYears)
{
    // Each key starts from the date the last one left. The 31st is cut to the 28th by the first
    // move and does not come back: the return to January lands on the 28th.
    Make(Date(1, 31, 2023), true);
    SendKey(&calendar, Qt::Key_Down);
    EXPECT_EQ(calendar.GetDate(), Date(2, 28, 2023));
    SendKey(&calendar, Qt::Key_PageDown);
    EXPECT_EQ(calendar.GetDate(), Date(2, 28, 2024));
    SendKey(&calendar, Qt::Key_Up);
    EXPECT_EQ(calendar.GetDate(), Date(1, 28, 2024));
    SendKey(&calendar, Qt::Key_PageUp);
    EXPECT_EQ(calendar.GetDate(), Date(1, 28, 2023));
}

TEST_F(CalendarTest, TheGridStartsOnTheSundayBeforeTheFirst)
{
    Make(Date(2, 10, 2026), true);   // 1 February 2026 is a Sunday
    EXPECT_EQ(calendar.FirstCellDate(), Date(2, 1, 2026));
    calendar.SetDate(Date(3, 5, 2026), false);   // 1 March 2026 is a Sunday too
    EXPECT_EQ(calendar.FirstCellDate(), Date(3, 1, 2026));
    // When the first is no Sunday the grid reaches back into the month before, here three days to
    // 29 March.
    calendar.SetDate(Date(4, 5, 2026), false);   // Wednesday 1 April
    EXPECT_EQ(calendar.FirstCellDate(), Date(3, 29, 2026));
}

TEST_F(CalendarTest, ClicksOnDaysOfTheMonthAndOfTheNext)
{
    Make(Date(2, 10, 2026), true);
    SendMouse(&calendar, QEvent::MouseButtonPress, CellCentre(Date(2, 20, 2026)));
    EXPECT_EQ(calendar.GetDate(), Date(2, 20, 2026));
    ASSERT_EQ(parent.Ids(), QList<unsigned>{kMsgDatePicked});
    EXPECT_EQ(parent.messages.last().date, Date(2, 20, 2026));

    // A grey day of March moves a calendar with spin buttons there.
    SendMouse(&calendar, QEvent::MouseButtonPress, CellCentre(Date(3, 3, 2026)));
    EXPECT_EQ(calendar.GetDate(), Date(3, 3, 2026));
    EXPECT_EQ(parent.messages.last().date, Date(3, 3, 2026));

    // The last click brought up March, so CellCentre now counts from 1 March: the 12th is index
    // 11, row 1, column 4.
    SendMouse(&calendar, QEvent::MouseButtonDblClick, CellCentre(Date(3, 12, 2026)));
    EXPECT_EQ(parent.messages.last().id, kMsgDayDblClicked);
    EXPECT_EQ(parent.messages.last().date, Date(3, 12, 2026));
}

TEST_F(CalendarTest, ACompactCalendarWithoutSpinsReportsTheOtherMonthWithoutMoving)
{
    Make(Date(2, 10, 2026), false, true);
    SendMouse(&calendar, QEvent::MouseButtonPress, CellCentre(Date(3, 3, 2026)));
    EXPECT_EQ(calendar.GetDate(), Date(2, 10, 2026));
    // Guards the calls to last(), which need a list that is not empty.
    ASSERT_FALSE(parent.messages.isEmpty());
    EXPECT_EQ(parent.messages.last().id, kMsgDatePicked);
    EXPECT_EQ(parent.messages.last().date, Date(3, 3, 2026));
    parent.messages.clear();
    calendar.MoveMonths(1);   // no spin buttons: no moves
    EXPECT_TRUE(parent.messages.isEmpty());
}

TEST_F(CalendarTest, AHiddenSelectionReportsTheMoveButStays)
{
    Make(Date(5, 10, 2026), true);
    calendar.SetHideSelection(true);
    calendar.MoveMonths(1);
    EXPECT_EQ(calendar.GetDate(), Date(5, 10, 2026));
    ASSERT_EQ(parent.Ids(), QList<unsigned>{kMsgMonthMoved});
    // GetDate() still gives May, so the message alone carries the month moved to.
    EXPECT_EQ(parent.messages[0].date, Date(6, 10, 2026));
}

TEST_F(CalendarTest, ARightClickWithoutGoToDateOwnerDoesNothing)
{
    struct CountingQuestion final : GoToDateQuestion {
        bool AskGoToDate(QWidget*, Date&) override { ++asked; return true; }
        int asked = 0;
    } question;
    // Declared after the question, so the scope ends before the question it refers to is
    // destroyed.
    const SeamScope<GoToDateQuestion> scope(question);
    Make(Date(5, 10, 2026), true);
    SendMouse(&calendar, QEvent::MouseButtonPress, CellCentre(Date(5, 12, 2026)), Qt::RightButton);
    EXPECT_EQ(question.asked, 0);
}

TEST_F(CalendarTest, TheTodayMarkMovesAtTheFirstTickAfterTheDateChanged)
{
    // The clock must be faked before the calendar is created, so that its first today is 9 March.
    // Adding 60,000 ms to 23:59:30 gives 00:00:30 on the 10th, and the mark follows only when the
    // timers are serviced.
    FakeClock clock(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 30)));
    MonthCalendar later;
    later.Create(&parent, QPoint(0, 0), true, 1, Date(3, 9, 2026), nullptr, true);
    EXPECT_EQ(later.GetToday(), Date(3, 9, 2026));
    SendWinMessage(&later, kMsgTimerTick);
    EXPECT_EQ(later.GetToday(), Date(3, 9, 2026));
    clock.Advance(60'000);   // midnight passed while no tick fell on 00:00
    EXPECT_EQ(later.GetToday(), Date(3, 9, 2026));
    Timer::ServiceAll();     // the minute's tick
    EXPECT_EQ(later.GetToday(), Date(3, 10, 2026));
    clock.SetNow(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));   // the clock was set
    // Takes up the new date at once, without waiting for a tick.
    later.OnTimeChange();
    EXPECT_EQ(later.GetToday(), Date(3, 20, 2026));
}

TEST(TimePickerTest, SwitchesAndCells)
{
    FakeProfile profile;
    MessageRecorder parent;
    // Must be set before the first message, or the recorder would read the picker's Time pointers
    // as dates.
    parent.bTime = true;
    TimePicker picker;
    picker.Create(&parent, QPoint(0, 0), true, 14104, Time(14, 30, 0));

    // Switching to the morning takes twelve hours off, 14:30 to 2:30, and also asks the parent to
    // close the drop-down.
    SendMouse(&picker, QEvent::MouseButtonPress, TimePicker::AmRect().center());
    EXPECT_EQ(picker.GetTime(), Time(2, 30, 0));
    EXPECT_EQ(parent.Ids(), (QList<unsigned>{kMsgTimePicked, kMsgCloseDropDown}));
    EXPECT_EQ(parent.messages[0].time, Time(2, 30, 0));

    picker.SetTime(Time(14, 30, 0));
    parent.messages.clear();
    // The right button sets the minutes: cell 3 makes 14:30 into 14:15, and no close message
    // follows.
    SendMouse(&picker, QEvent::MouseButtonPress, TimePicker::CellRect(3).center(), Qt::RightButton);
    EXPECT_EQ(picker.GetTime(), Time(14, 15, 0));
    EXPECT_EQ(parent.Ids(), QList<unsigned>{kMsgTimePicked});

    // The left button sets the hour and keeps the minutes: cell 9 in the afternoon gives 21, with
    // the 15 from the step before.
    SendMouse(&picker, QEvent::MouseButtonPress, TimePicker::CellRect(9).center());
    EXPECT_EQ(picker.GetTime(), Time(21, 15, 0));   // the afternoon half stays
    // A double click sets the full hour, 16:00, dropping the 15 minutes, and closes the drop-down.
    SendMouse(&picker, QEvent::MouseButtonDblClick, TimePicker::CellRect(4).center());
    EXPECT_EQ(picker.GetTime(), Time(16, 0, 0));
    EXPECT_EQ(parent.messages.last().id, kMsgCloseDropDown);
}

} // namespace
