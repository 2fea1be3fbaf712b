// Due moments set on a row with the passed-reminder question, and the rows
// of a recurring reminder made from its first one.
#include "AlertsFixture.h"

#include "browser/links/LinkOps.h"
#include "db/DbProgress.h"
#include "db/DuplicateQuestion.h"
#include "platform/dbengine/DbSession.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/PassedReminderDlg.h"
#include "modules/reminders/ReminderSchedule.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"

#include "modules/reminders/ReminderRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

namespace {

class ReminderScheduleTest : public AlertsFixture {
protected:
    // A fresh buffer of a reminder of the type, its Notify Time held.
    void Fresh(AlertsRec& rec, std::int16_t type = kReminderMiscAlert, const Time& held = TimeOf(-1))
    {
        // The tests use one buffer for several cases, so it is emptied first; otherwise values of
        // the previous case would remain.
        rec.Clear();
        ASSERT_EQ(rec.SetShort(AlertsVol::kType, type), kDbOk);
        ASSERT_EQ(rec.SetString(AlertsVol::kMessage, QStringLiteral("event")), kDbOk);
        // The held time is the one a reminder keeps when its event has no time. TimeOf(-1) stands
        // for no time at all.
        ASSERT_EQ(rec.SetTime(AlertsVol::kNotifyTime, held), kDbOk);
    }

    // The first row of a series, saved with its own uid as the series uid.
    std::int32_t SaveFirst(AlertsRec& rec, int code, int span, const Date& date, const Time& time, int weekday = 1)
    {
        Fresh(rec);
        // With a lead of 0 the due moment is the event itself, so the dates a test passes in are
        // also the dates on which the rows fall due.
        EXPECT_TRUE(SetReminderTimes(rec, kLeadMinutes, 0, date, time));
        EXPECT_EQ(rec.SetShort(AlertsVol::kRecurring, static_cast<std::int16_t>(code)), kDbOk);
        // The field carries two numbers: the span in the high byte and the weekday in the low one.
        // Span 8 with weekday 1 is stored as 8 * 256 + 1 = 2049.
        EXPECT_EQ(rec.SetShort(AlertsVol::kDayOfWeek, static_cast<std::int16_t>(span << 8 | weekday)), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        // The row has its uid only after the insert, so the series uid needs a second write. The
        // row is looked up again before Modify.
        EXPECT_EQ(rec.SetRecurringUid(rec.GetUid()), kDbOk);
        EXPECT_EQ(m_alerts.FindUid(rec.GetUid()), 0);
        EXPECT_EQ(rec.Modify(), kDbOk);
        return rec.GetUid();
    }

    std::vector<Date> AlertDates(const std::vector<std::int32_t>& uids)
    {
        std::vector<Date> dates;
        AlertsRec rec(m_alerts);
        for (std::int32_t uid : uids) {
            // A row that cannot be read is left out, so it shows up as a date missing from the
            // comparison.
            if (ReadRow(uid, rec))
                dates.push_back(rec.GetDate(AlertsVol::kAlertDate));
        }
        return dates;
    }
};

// Answers the duplicate question with 0, upon which the new row is not stored.
class DropDuplicates final : public DuplicateQuestion {
public:
    int CheckDuplicateRecord(Volume&, Record&) override { return 0; }
};

// Cancel once the dialog has counted its steps.
class CancellingProgress final : public DbProgress {
public:
    explicit CancellingProgress(int steps) : m_steps(steps) {}
    std::unique_ptr<Busy> BeginBusy(const QString& text) override
    {
        texts.push_back(text);
        // Each busy section gets a count of its own, so the limit applies to one run and not to
        // all runs together.
        return std::make_unique<CountedBusy>(m_steps);
    }
    std::vector<QString> texts;

private:
    class CountedBusy final : public Busy {
    public:
        explicit CountedBusy(int steps) : m_left(steps) {}
        void Step() override { --m_left; }
        // Cancelled as soon as the allowed steps are used up: with 2 it is false after the first
        // step and true after the second. A limit of 0 would cancel before any step.
        bool IsCancelled() override { return m_left <= 0; }

    private:
        int m_left;
    };
    int m_steps;
};

}   // namespace

TEST_F(ReminderScheduleTest, EveryLeadUnitMovesTheDueMomentAcrossMidnightAndMonthEnds)
{
    m_clock.SetNow(QDateTime(QDate(2023, 12, 1), QTime(8, 0)));   // every due moment lies ahead
    // The first line of fields is the input, the second what the row must hold afterwards. The
    // stored lead can differ from the one given: without an event time it becomes 0 days.
    struct Case {
        const char* what;
        Date eventDate; Time eventTime; int unit; std::int16_t lead; Time held;
        Date dueDate; Time dueTime; int storedUnit; std::int16_t storedLead;
    };
    // For example, 1 July 00:10 less 30 minutes is 30 June 23:40. Going back a month from the 31st
    // lands on the last day of February, the 29th in 2024 and the 28th in 2025.
    const Case cases[] = {
        {"minutes", Date(6, 10, 2024), TimeOf(9), kLeadMinutes, 30, TimeOf(-1), Date(6, 10, 2024), TimeOf(8, 30), kLeadMinutes, 30},
        {"hours back over midnight", Date(6, 10, 2024), TimeOf(9), kLeadHours, 10, TimeOf(-1), Date(6, 9, 2024), TimeOf(23), kLeadHours, 10},
        {"minutes back over a month end", Date(7, 1, 2024), TimeOf(0, 10), kLeadMinutes, 30, TimeOf(-1), Date(6, 30, 2024), TimeOf(23, 40), kLeadMinutes, 30},
        {"hours back to a leap day", Date(3, 1, 2024), TimeOf(1), kLeadHours, 2, TimeOf(-1), Date(2, 29, 2024), TimeOf(23), kLeadHours, 2},
        {"a negative lead goes past midnight", Date(12, 31, 2024), TimeOf(23, 50), kLeadMinutes, -30, TimeOf(-1), Date(1, 1, 2025), TimeOf(0, 20), kLeadMinutes, -30},
        {"lead 0: at the event", Date(6, 10, 2024), TimeOf(9), kLeadMinutes, 0, TimeOf(-1), Date(6, 10, 2024), TimeOf(9), kLeadMinutes, 0},
        {"no event time: on the day at the held time", Date(6, 10, 2024), TimeOf(-1), kLeadMinutes, 15, TimeOf(14), Date(6, 10, 2024), TimeOf(14), kLeadDays, 0},
        {"no event time, hours", Date(6, 10, 2024), TimeOf(-1), kLeadHours, 3, TimeOf(7), Date(6, 10, 2024), TimeOf(7), kLeadDays, 0},
        {"days back over a month end", Date(3, 1, 2025), TimeOf(9), kLeadDays, 1, TimeOf(-1), Date(2, 28, 2025), TimeOf(9), kLeadDays, 1},
        {"weeks back over a year end", Date(1, 5, 2025), TimeOf(9), kLeadWeeks, 1, TimeOf(-1), Date(12, 29, 2024), TimeOf(9), kLeadWeeks, 1},
        {"a month back from the 31st, leap year", Date(3, 31, 2024), TimeOf(9), kLeadMonths, 1, TimeOf(-1), Date(2, 29, 2024), TimeOf(9), kLeadMonths, 1},
        {"a month back from the 31st", Date(3, 31, 2025), TimeOf(9), kLeadMonths, 1, TimeOf(-1), Date(2, 28, 2025), TimeOf(9), kLeadMonths, 1},
    };
    AlertsRec rec(m_alerts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(rec, kReminderMiscAlert, c.held);
        EXPECT_TRUE(SetReminderTimes(rec, c.unit, c.lead, c.eventDate, c.eventTime));
        EXPECT_EQ(rec.GetDate(AlertsVol::kAlertDate), c.eventDate);
        EXPECT_EQ(rec.GetTime(AlertsVol::kAlertTime), c.eventTime);
        EXPECT_EQ(rec.GetDate(AlertsVol::kNotifyDate), c.dueDate);
        EXPECT_EQ(rec.GetTime(AlertsVol::kNotifyTime), c.dueTime);
        EXPECT_EQ(rec.GetShort(AlertsVol::kLeadUnit), c.storedUnit);
        EXPECT_EQ(rec.GetShort(AlertsVol::kLeadTime), c.storedLead);
    }
    // The clock was set before all due moments, so the passed question must not have come up in
    // any case.
    EXPECT_EQ(m_question.asked, 0);
}

TEST_F(ReminderScheduleTest, APassedMomentIsKeptOnlyWhenTheUserSaysSo)
{
    // The clock stands at 15 March 2024 10:30.
    struct Case {
        const char* what;
        std::int16_t type; Time eventTime; bool bWarningOff; bool answer;
        int asked; bool result;
    };
    // With a lead of 0 at 10:30, an event at 10:00 has passed and one at 11:00 has not. The result
    // is false in one case only: the question was asked and answered with No.
    const Case cases[] = {
        {"passed, Yes", kReminderMiscAlert, TimeOf(10), false, true, 1, true},
        {"passed, No", kReminderMiscAlert, TimeOf(10), false, false, 1, false},
        {"ahead: no question", kReminderMiscAlert, TimeOf(11), false, false, 0, true},
        {"a birthday is never asked about", kReminderBirthday, TimeOf(10), false, false, 0, true},
        {"the warning switched off", kReminderMiscAlert, TimeOf(10), true, false, 0, true},
    };
    AlertsRec rec(m_alerts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetDisableReminderWarning(c.bWarningOff));
        // The counter runs on across calls, so it is reset to count the questions of this case
        // alone.
        m_question.asked = 0;
        m_question.answer = c.answer;
        Fresh(rec, c.type);
        EXPECT_EQ(SetReminderTimes(rec, kLeadMinutes, 0, Date(3, 15, 2024), c.eventTime), c.result);
        EXPECT_EQ(m_question.asked, c.asked);
        // The buffer holds the new moment whatever the answer; the caller drops it.
        EXPECT_EQ(rec.GetTime(AlertsVol::kNotifyTime), c.eventTime);
    }
}

TEST_F(ReminderScheduleTest, ThePassedQuestionStoresItsCheckBoxOnlyWithYes)
{
    for (const bool bYes : {true, false}) {
        SCOPED_TRACE(bYes ? "Yes" : "No");
        // The round with Yes stores the setting as switched on, so it is put back before the
        // dialog is created; the box would otherwise not have to start unchecked.
        ASSERT_TRUE(SetDisableReminderWarning(false));
        PassedReminderDlg dlg;
        dlg.Create();
        auto* box = qobject_cast<QCheckBox*>(dlg.Item(PassedReminderDlg::kIdDisable));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        auto* button = qobject_cast<QPushButton*>(dlg.Item(bYes ? PassedReminderDlg::kIdYes : PassedReminderDlg::kIdNo));
        ASSERT_NE(button, nullptr);
        button->click();
        QApplication::processEvents();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, bYes);
        // The box is checked in both rounds, so the stored setting can differ only through the
        // button pressed.
        EXPECT_EQ(GetDisableReminderWarning(), bYes);
    }
}

TEST_F(ReminderScheduleTest, ASeriesMakesOneRowPerOccurrenceBeforeItsEnd)
{
    struct Case { const char* what; int code; int span; Date first; std::vector<Date> rows; };
    // The end of the span is not part of the series. One week from 21 March ends on 28 March, so
    // no second row is made; two weeks end on 4 April and give the 28th. In the monthly series the
    // day lost in April is not regained: the third row is 30 May, not the 31st.
    const Case cases[] = {
        {"weekly for two weeks: one more, 7 days on", kRecurWeekly, 1, Date(3, 21, 2024), {Date(3, 21, 2024), Date(3, 28, 2024)}},
        {"weekly for one week: none more", kRecurWeekly, 0, Date(3, 21, 2024), {Date(3, 21, 2024)}},
        {"monthly from the 31st for three months", kRecurMonthly, 8, Date(3, 31, 2024),
         {Date(3, 31, 2024), Date(4, 30, 2024), Date(5, 30, 2024)}},
        {"one time", kRecurOneTime, 31, Date(3, 21, 2024), {Date(3, 21, 2024)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertsRec first(m_alerts);
        const std::int32_t uid = SaveFirst(first, c.code, c.span, c.first, TimeOf(9));
        EXPECT_TRUE(GenerateRecurringReminders(first));
        EXPECT_EQ(AlertDates(SeriesRows(uid)), c.rows);
        // The returned count is that of the rows deleted, first one included. The deletion also
        // clears the table for the next case.
        EXPECT_EQ(DeleteRecurringReminders(uid, false), static_cast<int>(c.rows.size()));
    }
    EXPECT_EQ(m_question.asked, 0);
}

TEST_F(ReminderScheduleTest, EveryNewRowIsLinkedToTheHookAndADuplicateIsSkipped)
{
    // Switches the duplicate check on, without which the question answered by DropDuplicates would
    // not come into play.
    SetCheckDuplicates(1);
    DropDuplicates drop;
    SeamScope<DuplicateQuestion> dropScope(drop);
    LinkInfo hook;
    hook.tableFile = Path(QStringLiteral("CONTACTS.DB"));
    hook.viewType = kOwnerContact;
    hook.uid = 77;
    // A row like the third occurrence is there already.
    AlertsRec other(m_alerts);
    // Filled by the same helper as the series, with the same type, message and time, so the
    // occurrence of 23 March matches it.
    Fresh(other);
    ASSERT_TRUE(SetReminderTimes(other, kLeadMinutes, 0, Date(3, 23, 2024), TimeOf(9)));
    ASSERT_EQ(other.Insert(false), 0);
    const std::int32_t otherUid = other.GetUid();

    AlertsRec first(m_alerts);
    const std::int32_t uid = SaveFirst(first, kRecurDaily, 0, Date(3, 21, 2024), TimeOf(9));
    ASSERT_TRUE(GenerateRecurringReminders(first, &hook));
    const std::vector<std::int32_t> rows = SeriesRows(uid);
    // Span 0 is one week of days, 21 to 27 March. Seven occurrences less the duplicate of the 23rd
    // leave six rows, and the series goes on after the skipped one.
    EXPECT_EQ(AlertDates(rows), (std::vector<Date>{Date(3, 21, 2024), Date(3, 22, 2024), Date(3, 24, 2024),
                                                   Date(3, 25, 2024), Date(3, 26, 2024), Date(3, 27, 2024)}));
    std::vector<std::int32_t> linked;
    for (const LinkRow& link : LinksOfRecord(hook))
        linked.push_back(link.other.uid);
    // Every generated row, not the first (its caller links it) nor the duplicate.
    const std::vector<std::int32_t> expected(rows.begin() + 1, rows.end());
    // The links are sorted before the comparison, as their order does not matter here. The
    // expected uids are used in the order SeriesRows returns them.
    std::sort(linked.begin(), linked.end());
    EXPECT_EQ(linked, expected);
    EXPECT_TRUE(std::find(linked.begin(), linked.end(), otherUid) == linked.end());
}

TEST_F(ReminderScheduleTest, ADeclinedPassedMomentOrCancelStopsAndKeepsTheRowsMade)
{
    // Daily from 1 March at 9:00 for a week, with the clock at 4 March noon:
    // the occurrences of 2 and 3 March have passed.
    m_clock.SetNow(QDateTime(QDate(2024, 3, 4), QTime(12, 0)));
    m_question.answer = false;
    {
        AlertsRec first(m_alerts);
        // The first row of 1 March has passed as well, so saving it asks the question. It needs a
        // Yes, since SaveFirst expects the moment to be kept.
        m_question.answer = true;   // the first row itself was kept
        const std::int32_t uid = SaveFirst(first, kRecurDaily, 0, Date(3, 1, 2024), TimeOf(9));
        m_question.answer = false;
        // Drops the question asked while saving the first row, so only those of the generation are
        // counted.
        m_question.asked = 0;
        EXPECT_FALSE(GenerateRecurringReminders(first));
        // The No to 2 March ends the whole run: 3 March is not asked about, and the later days,
        // though still ahead, are not made.
        EXPECT_EQ(m_question.asked, 1);
        EXPECT_EQ(SeriesRows(uid).size(), 1u);
        EXPECT_EQ(DeleteRecurringReminders(uid, false), 1);
    }
    m_question.answer = true;
    {
        // All days from 11 March lie ahead of the clock, so here only the cancel after two steps
        // can stop the run. The rows made until then stay in the table.
        CancellingProgress progress(2);
        SeamScope<DbProgress> scope(progress);
        AlertsRec first(m_alerts);
        const std::int32_t uid = SaveFirst(first, kRecurDaily, 0, Date(3, 11, 2024), TimeOf(9));
        EXPECT_FALSE(GenerateRecurringReminders(first));
        EXPECT_EQ(SeriesRows(uid).size(), 3u);   // the first and two more
        ASSERT_EQ(progress.texts.size(), 1u);
        EXPECT_EQ(progress.texts[0], QStringLiteral("Scheduling %ld recurring reminder(s)."));
    }
}

TEST_F(ReminderScheduleTest, LinksMadeTogetherAreEachMadeOnce)
{
    LinkInfo hook;
    hook.tableFile = Path(QStringLiteral("CONTACT.DB"));
    hook.viewType = kOwnerContact;
    hook.uid = 5;
    std::vector<LinkInfo> chains;
    for (std::int32_t uid : {11, 12, 13}) {
        LinkInfo chain;
        chain.tableFile = m_alerts.GetName();
        chain.viewType = AlertsVol::kViewType;
        chain.uid = uid;
        chains.push_back(chain);
    }
    // The middle pair is linked beforehand, so the first call meets one existing link among two
    // new ones; the second call meets all three.
    ASSERT_EQ(CreateLink(hook, chains[1], true), 0);   // one pair is there already
    ASSERT_EQ(CreateLinksOfHook(hook, chains), 0);
    ASSERT_EQ(CreateLinksOfHook(hook, chains), 0);
    // Every stored record of the hook, duplicates included.
    std::vector<std::int32_t> linked;
    LinksVol* links = LinksVol::GetHookLinksVol();
    ASSERT_NE(links, nullptr);
    Record& rec = links->GetRecord();
    // Walks the links table itself, so a pair stored twice would appear twice in the list and fail
    // the comparison.
    for (DbResult r = links->First(); r == kDbOk; r = links->Next()) {
        if (rec.Read() == kDbOk && rec.GetLong(LinksVol::kHookUid) == hook.uid)
            linked.push_back(rec.GetLong(LinksVol::kChainUid));
    }
    std::sort(linked.begin(), linked.end());
    EXPECT_EQ(linked, (std::vector<std::int32_t>{11, 12, 13}));
}
