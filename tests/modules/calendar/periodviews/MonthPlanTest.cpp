// What a month's grid holds, read from a fixture of activities and
// reminders: each cell's items in the order it lists them, the call backs'
// today rule, and one read for the whole grid.
#include "CalendarFixture.h"

#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/MonthPlan.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/dbengine/DbSession.h"
#include "util/ChildProcess.h"
#include "util/IntlSettings.h"
#include "util/Profile.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace {

// The defaults describe a call back that belongs to a contact; a test names just the fields that
// differ. Designated initializers must follow the order of declaration, so moving a field here
// breaks the rows that name it.
struct ReminderRow {
    QString message;
    Date alertDate;
    std::int16_t type = kReminderPhoneCall;
    std::int16_t owner = kOwnerContact;
    std::int32_t ownerUid = 7;
    QString file = QStringLiteral("CONTACT.DB");
    std::optional<Date> notifyDate = std::nullopt;   // the alert date when none
};

// Takes the table as a parameter so that the fixture and the child process, which opens a table
// object of its own, write their rows the same way. A failed ASSERT leaves this function only, not
// the calling test.
void AddReminderTo(AlertsVol& table, const ReminderRow& r)
{
    AlertsRec row(table);
    row.Clear();
    ASSERT_EQ(row.SetString(AlertsVol::kMessage, r.message), kDbOk);
    ASSERT_EQ(row.SetDate(AlertsVol::kAlertDate, r.alertDate), kDbOk);
    ASSERT_EQ(row.SetDate(AlertsVol::kNotifyDate, r.notifyDate.value_or(r.alertDate)), kDbOk);
    ASSERT_EQ(row.SetShort(AlertsVol::kType, r.type), kDbOk);
    ASSERT_EQ(row.SetShort(AlertsVol::kView, r.owner), kDbOk);
    ASSERT_EQ(row.SetLong(AlertsVol::kObjectUid, r.ownerUid), kDbOk);
    ASSERT_EQ(row.SetString(AlertsVol::kFileName, r.file), kDbOk);
    ASSERT_EQ(row.Insert(false), 0);
}

class MonthPlanTest : public CalendarFixture {
protected:
    void AddReminder(const ReminderRow& r) { AddReminderTo(Alerts(), r); }
    // The texts of a cell's items in order.
    std::vector<QString> Texts(const MonthPlan& plan, const Date& day)
    {
        // The result is empty both for a day outside the grid, where CellOfDate is negative, and
        // for a cell without items. A test that expects nothing should therefore know which of the
        // two it is looking at.
        std::vector<QString> texts;
        const int cell = plan.CellOfDate(day);
        if (cell < 0)
            return texts;
        // The suffix puts the overdue flag into the text, so one comparison checks the order, the
        // texts and the flags together.
        for (const CalendarItem& item : plan.Items(cell))
            texts.push_back(item.text + (item.bOverdue ? QStringLiteral(" (overdue)") : QString()));
        return texts;
    }
    // Handed to Load and Reload as an argument; it decides which call backs are overdue and where
    // they gather.
    const Date today = Date(3, 15, 2024);   // the fixture's clock
};

// The rows go in out of order, the late meeting first and the call back last, so the expected list
// cannot come from the order of insertion.
TEST_F(MonthPlanTest, ACellListsCallBacksBirthdaysUntimedThenTimedActivities)
{
    Add({.text = QStringLiteral("Late meeting"), .date = today, .start = TimeOf(16), .end = TimeOf(17)});
    Add({.text = QStringLiteral("Early meeting"), .date = today, .start = TimeOf(8), .end = TimeOf(9)});
    // An hour of -1 stands for no time, which makes the activity untimed.
    Add({.text = QStringLiteral("All day"), .date = today, .start = TimeOf(-1), .end = TimeOf(-1)});
    Add({.text = QStringLiteral("   "), .date = today, .start = TimeOf(12), .end = TimeOf(13)});   // blank: not shown
    AddReminder({.message = QStringLiteral("Birthday of Ann"), .alertDate = today, .type = kReminderBirthday});
    AddReminder({.message = QStringLiteral("Call Bob"), .alertDate = today});
    MonthPlan plan;
    plan.Load(Agenda(), &Alerts(), today, today);
    const std::vector<QString> expected = {"Call Bob", "Birthday of Ann", "All day", "Early meeting", "Late meeting"};
    EXPECT_EQ(Texts(plan, today), expected);
    // Index 3 is the early meeting, after the call back, the birthday and the untimed activity.
    EXPECT_EQ(plan.Items(plan.CellOfDate(today))[3].timeText, QStringLiteral("8:00a"));
    // Six rows were added; the blank activity is not counted either.
    EXPECT_EQ(plan.ItemCount(), 5);
}

TEST_F(MonthPlanTest, EarlierCallBacksGatherOnTodayOverdueAndAHandMadePhoneCallIsSkipped)
{
    AddReminder({.message = QStringLiteral("Call Carol"), .alertDate = Date(2, 20, 2024)});   // before the grid
    // A Phone Call reminder typed by hand: no contact. It must not hide the ones after it.
    AddReminder({.message = QStringLiteral("Ring the garage"), .alertDate = Date(3, 12, 2024), .owner = kOwnerNone,
                 .ownerUid = 0, .file = QString()});
    AddReminder({.message = QStringLiteral("Call Dan"), .alertDate = Date(3, 13, 2024)});
    AddReminder({.message = QStringLiteral("Call Eve"), .alertDate = Date(3, 20, 2024)});
    AddReminder({.message = QString(), .alertDate = Date(3, 21, 2024)});   // blank message: not shown
    MonthPlan plan;
    plan.Load(Agenda(), &Alerts(), today, today);
    const std::vector<QString> onToday = {"Call Carol (overdue)", "Call Dan (overdue)"};
    EXPECT_EQ(Texts(plan, today), onToday);
    // An overdue call back is moved, not copied: Dan's own day, the 13th, is left empty although
    // it lies in the grid.
    EXPECT_TRUE(Texts(plan, Date(3, 13, 2024)).empty());
    EXPECT_EQ(Texts(plan, Date(3, 20, 2024)), std::vector<QString>{"Call Eve"});
    // Carol, Dan and Eve; the reminder without a contact and the blank one are left out of the
    // count too.
    EXPECT_EQ(plan.ItemCount(), 3);
    EXPECT_EQ(plan.Items(plan.CellOfDate(today))[0].kind, CalendarItemKind::CallBack);
}

TEST_F(MonthPlanTest, CallBacksComeByAlertDateThenAsStoredWhateverTheirNotifyDates)
{
    // The table's own order (by notify date) differs from the alert dates'.
    AddReminder({.message = QStringLiteral("Call Ivy"), .alertDate = Date(3, 22, 2024), .notifyDate = Date(3, 1, 2024)});
    AddReminder({.message = QStringLiteral("Call Jon"), .alertDate = Date(3, 20, 2024), .notifyDate = Date(3, 19, 2024)});
    AddReminder({.message = QStringLiteral("Call Kim"), .alertDate = Date(3, 22, 2024), .notifyDate = Date(3, 21, 2024)});
    AddReminder({.message = QStringLiteral("Call Lee"), .alertDate = Date(3, 22, 2024), .notifyDate = Date(3, 2, 2024)});
    AddReminder({.message = QStringLiteral("Call Max"), .alertDate = Date(3, 14, 2024), .notifyDate = Date(3, 30, 2024)});
    AddReminder({.message = QStringLiteral("Call Ned"), .alertDate = Date(3, 10, 2024), .notifyDate = Date(3, 31, 2024)});
    AddReminder({.message = QStringLiteral("Birthday of Ola"), .alertDate = Date(3, 22, 2024), .type = kReminderBirthday,
                 .notifyDate = Date(3, 3, 2024)});
    // Remembered before the read, to check afterwards that Load puts the table back on the index
    // it found.
    const std::uint16_t index = Alerts().GetCurrentIndex();
    MonthPlan plan;
    plan.Load(Agenda(), &Alerts(), today, today);
    // By notify date the three calls would come as Ivy (1 March), Lee (2 March), Kim (21 March).
    // They share one alert date, so the order in which they were added decides. Ola's birthday
    // follows the calls whatever its notify date.
    const std::vector<QString> on22 = {"Call Ivy", "Call Kim", "Call Lee", "Birthday of Ola"};
    EXPECT_EQ(Texts(plan, Date(3, 22, 2024)), on22);
    EXPECT_EQ(Texts(plan, Date(3, 20, 2024)), std::vector<QString>{"Call Jon"});
    // Ned's alert date, the 10th, is before Max's, the 14th, though Max has the earlier notify
    // date and was added first.
    const std::vector<QString> onToday = {"Call Ned (overdue)", "Call Max (overdue)"};
    EXPECT_EQ(Texts(plan, today), onToday);
    // The table is left on its own index.
    EXPECT_EQ(Alerts().GetCurrentIndex(), index);
}

// Call backs dated before today move to today's cell. January's grid has no such cell, so Fay's
// call is shown nowhere in it, while Gus's birthday stays on its own date.
TEST_F(MonthPlanTest, APastMonthShowsBirthdaysButNoCallBacksAFutureOneItsOwn)
{
    AddReminder({.message = QStringLiteral("Call Fay"), .alertDate = Date(1, 10, 2024)});
    AddReminder({.message = QStringLiteral("Birthday of Gus"), .alertDate = Date(1, 11, 2024), .type = kReminderBirthday});
    AddReminder({.message = QStringLiteral("Call Hal"), .alertDate = Date(6, 3, 2024)});
    MonthPlan past;
    past.Load(Agenda(), &Alerts(), Date(1, 5, 2024), today);
    EXPECT_TRUE(Texts(past, Date(1, 10, 2024)).empty());
    EXPECT_EQ(Texts(past, Date(1, 11, 2024)), std::vector<QString>{"Birthday of Gus"});
    MonthPlan future;
    future.Load(Agenda(), &Alerts(), Date(6, 1, 2024), today);
    EXPECT_EQ(Texts(future, Date(6, 3, 2024)), std::vector<QString>{"Call Hal"});
    // Without the reminders table only activities are read.
    MonthPlan none;
    // January again, where Gus's birthday would be counted if reminders were read; no activities
    // were added, so the count is 0.
    none.Load(Agenda(), nullptr, Date(1, 5, 2024), today);
    EXPECT_EQ(none.ItemCount(), 0);
}

TEST_F(MonthPlanTest, TheGridsNeighbourDaysCarryTheirItemsToo)
{
    // March 2024's grid runs from 25 February to 6 April.
    Add({.text = QStringLiteral("Before"), .date = Date(2, 25, 2024)});
    Add({.text = QStringLiteral("Outside"), .date = Date(2, 24, 2024)});
    Add({.text = QStringLiteral("After"), .date = Date(4, 6, 2024)});
    Add({.text = QStringLiteral("Beyond"), .date = Date(4, 7, 2024)});
    MonthPlan plan;
    plan.Load(Agenda(), nullptr, Date(3, 1, 2024), today);
    // One item in each end cell shows that the days just outside, 24 February and 7 April, are
    // dropped and not pushed into the nearest cell.
    EXPECT_EQ(plan.Items(0).size(), 1u);
    EXPECT_EQ(plan.Items(41).size(), 1u);
    EXPECT_EQ(plan.ItemCount(), 2);
}

// Hour 8 occurs on two days and 4 March has two starts, so a time text carried over from another
// item, or kept from the read before, would show up as a mismatch.
TEST_F(MonthPlanTest, EachItemShowsItsOwnStartAsTheClockSettingWritesItAtTheRead)
{
    // Starts shared by several items, across days, and one of their own.
    const struct {
        Date day;
        int hour;
    } starts[] = {{Date(3, 4, 2024), 8}, {Date(3, 4, 2024), 16}, {Date(3, 5, 2024), 8}, {Date(3, 6, 2024), 13}};
    for (const auto& s : starts)
        Add({.text = QStringLiteral("At %1").arg(s.hour), .date = s.day, .start = TimeOf(s.hour), .end = TimeOf(s.hour + 1)});
    // The expected text is formatted when the lambda runs, under the clock setting then in force,
    // so the same check serves the 12-hour and the 24-hour read.
    const auto expectTimes = [&](const MonthPlan& plan) {
        for (const auto& s : starts) {
            const QString text = QStringLiteral("At %1").arg(s.hour);
            const int cell = plan.CellOfDate(s.day);
            // Without this flag an item missing from its cell would pass unnoticed, since the
            // comparison inside the loop would simply not run.
            bool bFound = false;
            for (const CalendarItem& item : plan.Items(cell)) {
                if (item.text == text) {
                    EXPECT_EQ(item.timeText, TimeOf(s.hour).FormatCompact()) << text.toStdString();
                    bFound = true;
                }
            }
            EXPECT_TRUE(bFound) << text.toStdString();
        }
    };
    MonthPlan plan;
    plan.Load(Agenda(), nullptr, Date(3, 1, 2024), today);
    expectTimes(plan);
    const QString twelveHour = TimeOf(16).FormatCompact();
    // The 24-hour clock from the next read on: no text of the last read is kept.
    struct RestoreClock {
        // Read when the object is made, so it has to be declared before the setting is changed
        // below. The destructor puts the value back even if an ASSERT leaves the test early, and
        // reloads so that later tests in this process format with it.
        int clock = GetIntlTime();
        ~RestoreClock()
        {
            (void)WriteWinIniString(QStringLiteral("Intl"), QStringLiteral("iTime"), QString::number(clock));
            ReloadIntlSettings(QStringLiteral("Intl"));
        }
    } restore;
    ASSERT_TRUE(WriteWinIniString(QStringLiteral("Intl"), QStringLiteral("iTime"), QStringLiteral("1")));
    ReloadIntlSettings(QStringLiteral("Intl"));
    // Reload takes no month: it reads again for the one given to Load.
    plan.Reload(Agenda(), nullptr, today);
    // Makes sure the clock setting really changed the format; otherwise the check that follows
    // would also pass with texts kept from the first read.
    EXPECT_NE(TimeOf(16).FormatCompact(), twelveHour);
    expectTimes(plan);
}

// The rows another process adds to the reminders table while a Month view
// stands on March 2024 (today the 15th; the grid 25 February to 6 April).
const ReminderRow kAddedElsewhere[] = {
    {.message = QStringLiteral("Call Pat"), .alertDate = Date(2, 1, 2024)},   // before the grid: on today
    {.message = QStringLiteral("Call Quin"), .alertDate = Date(3, 28, 2024)},
    {.message = QStringLiteral("Call Rae"), .alertDate = Date(4, 7, 2024)},   // after the grid
    {.message = QStringLiteral("Birthday of Sam"), .alertDate = Date(2, 24, 2024), .type = kReminderBirthday},
    {.message = QStringLiteral("Birthday of Tia"), .alertDate = Date(2, 25, 2024), .type = kReminderBirthday},
    // Typed by hand (no contact): not the calendar's, and no cover for the one after it.
    {.message = QStringLiteral("Cake for the office"), .alertDate = Date(3, 28, 2024), .type = kReminderBirthday,
     .owner = kOwnerNone, .ownerUid = 0, .file = QString()},
    {.message = QStringLiteral("Birthday of Uma"), .alertDate = Date(3, 28, 2024), .type = kReminderBirthday},
    {.message = QStringLiteral("Birthday of Val"), .alertDate = Date(4, 7, 2024), .type = kReminderBirthday},
    {.message = QStringLiteral("Ring the plumber"), .alertDate = Date(3, 28, 2024), .type = kReminderMiscAlert},
};

// Environment variable through which the parent test tells the child which reminders table to
// open.
constexpr const char* kChildRemindersVar = "TESSARY_REMINDERS_TABLE";

// The DISABLED_ prefix keeps this out of an ordinary run; the test below starts it by name in a
// process of its own. It is a plain TEST, not a MonthPlanTest, because it opens its own session on
// the parent's data.
TEST(MonthPlanChild, DISABLED_AddRemindersElsewhere)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        // The inner block destroys the table object before CloseDatabase is called.
        AlertsVol table(qEnvironmentVariable(kChildRemindersVar));
        ASSERT_TRUE(table.Open());
        for (const ReminderRow& r : kAddedElsewhere)
            AddReminderTo(table, r);
    }
    CloseDatabase();
    // The parent waits for this line as the sign of success: a failed ASSERT in this body returns
    // before reaching it.
    std::cout << "DONE" << std::endl;
}

TEST_F(MonthPlanTest, CallBacksAndBirthdaysAnotherProcessAddsShowAtTheNextRead)
{
    MonthPlan plan;
    // This first read, before the child runs, finds nothing, so whatever shows after Reload must
    // come from the other process's rows.
    plan.Load(Agenda(), &Alerts(), today, today);
    EXPECT_EQ(plan.ItemCount(), 0);

    QProcessEnvironment orders;
    // The child gets the directory and the table's name from here; it shares no objects with this
    // process.
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert(kChildRemindersVar, Alerts().GetName());
    auto child = StartChildTest("MonthPlanChild.DISABLED_AddRemindersElsewhere", orders);
    // The limit is in milliseconds, so the child has a minute to finish.
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(ChildLines(*child, "DONE").size(), 1u) << child->readAllStandardError().toStdString();

    plan.Reload(Agenda(), &Alerts(), today);
    EXPECT_EQ(Texts(plan, today), std::vector<QString>{"Call Pat (overdue)"});
    // Tia's birthday falls on the grid's first day and is shown; Sam's, one day earlier, is not.
    // Birthdays do not gather anywhere as call backs do.
    EXPECT_EQ(Texts(plan, Date(2, 25, 2024)), std::vector<QString>{"Birthday of Tia"});
    // Of the four rows dated 28 March two remain: the birthday without a contact and the
    // miscellaneous alert are not the calendar's.
    const std::vector<QString> on28 = {"Call Quin", "Birthday of Uma"};
    EXPECT_EQ(Texts(plan, Date(3, 28, 2024)), on28);
    // Pat, Tia, Quin and Uma.
    EXPECT_EQ(plan.ItemCount(), 4);
    // A grid after today's: its own call backs alone.
    MonthPlan april;
    // April's grid runs from 31 March to 11 May and so does not hold today, the 15th of March.
    april.Load(Agenda(), &Alerts(), Date(4, 10, 2024), today);
    EXPECT_EQ(Texts(april, Date(4, 7, 2024)), (std::vector<QString>{"Call Rae", "Birthday of Val"}));
    // 31 March is this grid's first cell. It stays empty because the earlier calls, Pat's and
    // Quin's, are left out and not gathered at the start of the grid.
    EXPECT_EQ(Texts(april, Date(3, 31, 2024)), std::vector<QString>{});
    EXPECT_EQ(april.ItemCount(), 2);
}

} // namespace
