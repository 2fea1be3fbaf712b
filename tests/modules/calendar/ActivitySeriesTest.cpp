// A recurring activity's series: the occurrences every code makes (from a
// 31st, from 29 February, across a change of summer time, up to the
// calendar's end), each a full row with a reminder row of its own; a series
// written whole or not at all (a declined passed moment, Cancel), asked about
// once, made once; the series deleted all, or only ahead. And an activity's
// own reminder row: made, changed, re-timed, declined, out of the calendar.
#include "CalendarFixture.h"

#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkOps.h"
#include "db/DbProgress.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/ActivitySeries.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/ReminderTimes.h"
#include "db/RecordLock.h"
#include "platform/dbengine/DbSession.h"
#include "support/FilesRefuseWrites.h"
#include "support/HoldRecordLock.h"
#include "util/ChildProcess.h"
#include "util/Profile.h"

#include <ctime>
#include <iostream>
#include <string>

namespace {

// Cancel pressed once the busy dialog has counted the steps given.
class CancellingProgress final : public DbProgress {
public:
    // Cancel is reported from the given count on: with 3, the check after the second step still
    // says no and the one after the third says yes.
    explicit CancellingProgress(int steps) : m_steps(steps) {}
    std::unique_ptr<Busy> BeginBusy(const QString&) override { return std::make_unique<CountingBusy>(*this); }
    // Kept in the owner and not in the busy object, which is handed to the code under test and may
    // be gone by the time the test reads the count.
    int stepsSeen = 0;

private:
    class CountingBusy final : public Busy {
    public:
        explicit CountingBusy(CancellingProgress& owner) : m_owner(owner) {}
        void Step() override { ++m_owner.stepsSeen; }
        bool IsCancelled() override { return m_owner.stepsSeen >= m_owner.m_steps; }

    private:
        CancellingProgress& m_owner;
    };
    int m_steps;
};

// The disk full from the busy dialog's first step on: the deletion's writes
// are in their transactions, and the commits fail.
class DiskFullAtFirstStep final : public DbProgress {
public:
    std::unique_ptr<Busy> BeginBusy(const QString&) override { return std::make_unique<FillingBusy>(*this); }
    // Empty until the first step. A test can therefore check that the failure really set in, and
    // ends it with reset before it reads the tables again.
    std::optional<FilesRefuseWrites> full;

private:
    class FillingBusy final : public Busy {
    public:
        explicit FillingBusy(DiskFullAtFirstStep& owner) : m_owner(owner) {}
        void Step() override
        {
            // Only the first step starts the failure; a further emplace would destroy the running
            // one and begin it anew.
            if (!m_owner.full)
                m_owner.full.emplace();
        }
        bool IsCancelled() override { return false; }

    private:
        DiskFullAtFirstStep& m_owner;
    };
};

// The disk full once the first batch of links went: what commits after it fails.
class DiskFullAfterFirstLinks final : public LinkRemover {
public:
    // The order matters: m_next must fetch the present remover before m_scope installs this one.
    // Members are initialised in the order they are declared, so with the two swapped m_next would
    // be this object and a deletion would call itself without end.
    DiskFullAfterFirstLinks() : m_next(Seam<LinkRemover>::Get()), m_scope(*this) {}
    void DeleteLinks(const QString& tablePath, std::uint16_t viewType, std::int32_t uid) override
    {
        // The real deletion goes first, so this batch is gone for good and the commits that come
        // later are the ones that fail.
        m_next.DeleteLinks(tablePath, viewType, uid);
        Fill();
    }
    void DeleteLinksOfRecords(const QString& tablePath, std::uint16_t viewType,
                              const std::vector<std::int32_t>& uids) override
    {
        m_next.DeleteLinksOfRecords(tablePath, viewType, uids);
        Fill();
    }
    std::optional<FilesRefuseWrites> full;

private:
    void Fill()
    {
        if (!full)
            full.emplace();
    }
    LinkRemover& m_next;
    SeamScope<LinkRemover> m_scope;
};

// The environment variable in which the parent tells the child process which activity to lock.
constexpr const char* kHeldUidVar = "TESSARY_HELD_ACTIVITY";

class ActivitySeriesTest : public CalendarFixture {
protected:
    // A saved first activity, with a reminder 15 minutes ahead when asked.
    std::int32_t First(const Activity& a, bool bReminder)
    {
        const std::int32_t uid = Add(a);
        if (bReminder) {
            AgendaRec rec(Agenda());
            EXPECT_TRUE(Read(uid, rec));
            EXPECT_TRUE(SetActivityReminder(Alerts(), rec, 15, kLeadMinutes, true, QString(), false, TimeOf(8), 0,
                                            QString()));
        }
        return uid;
    }
    // Reads the activity afresh, so the series is built from the stored row. The span is a code
    // and not a count: for a daily series 26 makes six days, 24 four, 23 three and 1 two weeks.
    // The weekday matters for a code such as the last given weekday of a month.
    bool MakeSeries(std::int32_t uid, int code, int span, int weekday = 1)
    {
        AgendaRec first(Agenda());
        EXPECT_TRUE(Read(uid, first));
        return SaveActivitySeries(first, code, span, weekday, &Alerts(), nullptr);
    }
    // A series of six days from 18 March, each activity with its reminder row;
    // its uids in date order.
    std::vector<std::int32_t> SixDaysWithReminders()
    {
        // The default activity stands on 18 March at 9:00, later than the fixture's present
        // moment, so making these reminders raises no question about a passed one.
        const std::int32_t uid = First({}, true);
        EXPECT_TRUE(MakeSeries(uid, kRecurDaily, 26));
        const std::vector<std::int32_t> uids = Activities();
        EXPECT_EQ(uids.size(), 6u);
        EXPECT_EQ(OwnedRows().size(), 6u);
        return uids;
    }
    // The link of the reminder row is reached through its activity, so it has to be fetched while
    // the activity still exists.
    LinkInfo RowLinkOf(std::int32_t activity)
    {
        AgendaRec rec(Agenda());
        AlertsRec row(Alerts());
        EXPECT_TRUE(Read(activity, rec));
        EXPECT_TRUE(ReadRow(rec.GetLong(FID_AGENDA_REMINDER), row));
        return row.GetLinkInfo();
    }
    // The Start Dates of every activity of the series, in the table's order.
    std::vector<Date> SeriesDates(std::int32_t series)
    {
        std::vector<Date> dates;
        AgendaRec rec(Agenda());
        for (DbResult r = Agenda().First(); r == kDbOk; r = Agenda().Next()) {
            // The first activity carries its own uid as the series number, so it is part of the
            // result along with the further ones. Rows of other series in the same table are
            // passed over.
            if (rec.Read() == kDbOk && rec.GetLong(FID_AGENDA_RECURRING_UID) == series)
                dates.push_back(rec.GetDate(FID_AGENDA_START_DATE));
        }
        return dates;
    }
};

struct SeriesCase {
    const char* name;
    Date first;
    int code;
    int span;
    int weekday;
    std::vector<Date> further;   // the occurrences after the first
};

TEST_F(ActivitySeriesTest, EveryCodeMakesItsOccurrences)
{
    // Each date is reckoned from the one before it, not from the first: 31 January is clamped to
    // 29 February, and March then gets the 29th too. In the same way 29 February yearly becomes
    // the 28th and stays there even in 2028, a leap year. The first activity keeps its date even
    // if it does not fit the rule, such as the Friday before a weekend series. Weekday 6 is
    // Friday. A yearly series from 9994 ends at 9998, however long the span.
    const SeriesCase cases[] = {
        {"daily for six days from a Monday", Date(3, 18, 2024), kRecurDaily, 26, 1,
         {Date(3, 19, 2024), Date(3, 20, 2024), Date(3, 21, 2024), Date(3, 22, 2024), Date(3, 23, 2024)}},
        {"weekend from a Friday for two weeks", Date(3, 15, 2024), kRecurWeekend, 1, 1,
         {Date(3, 16, 2024), Date(3, 17, 2024), Date(3, 23, 2024), Date(3, 24, 2024)}},
        {"weekly for four weeks", Date(3, 18, 2024), kRecurWeekly, 3, 1,
         {Date(3, 25, 2024), Date(4, 1, 2024), Date(4, 8, 2024)}},
        {"monthly from a 31st: the clamped day carries on", Date(1, 31, 2024), kRecurMonthly, 9, 1,
         {Date(2, 29, 2024), Date(3, 29, 2024), Date(4, 29, 2024), Date(5, 29, 2024)}},
        {"every other month from a 31st", Date(12, 31, 2023), kRecurEveryOtherMonth, 10, 1,
         {Date(2, 29, 2024), Date(4, 29, 2024)}},
        {"yearly from 29 February", Date(2, 29, 2024), kRecurYearly, 20, 1,
         {Date(2, 28, 2025), Date(2, 28, 2026), Date(2, 28, 2027), Date(2, 28, 2028)}},
        {"the last Friday from a 31st", Date(1, 31, 2024), kRecurLast, 8, 6,
         {Date(2, 23, 2024), Date(3, 29, 2024), Date(4, 26, 2024)}},
        {"yearly up to the calendar's end", Date(6, 1, 9994), kRecurYearly, 31, 1,
         {Date(6, 1, 9995), Date(6, 1, 9996), Date(6, 1, 9997), Date(6, 1, 9998)}},
        {"weekly for one week: none", Date(3, 1, 2024), kRecurWeekly, 0, 1, {}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t uid = First({.text = QString::fromLatin1(c.name), .date = c.first}, false);
        ASSERT_TRUE(MakeSeries(uid, c.code, c.span, c.weekday));
        std::vector<Date> expected{c.first};
        expected.insert(expected.end(), c.further.begin(), c.further.end());
        // The rows of the earlier cases are still in the table; asking by this activity's uid
        // keeps them out of the comparison.
        EXPECT_EQ(SeriesDates(uid), expected);
    }
}

TEST_F(ActivitySeriesTest, EachOccurrenceIsAFullRowWithAReminderRowOfItsOwn)
{
    const std::int32_t uid = First({.text = "Standup", .date = Date(3, 18, 2024)}, true);
    ASSERT_TRUE(MakeSeries(uid, kRecurDaily, 24));   // four days: three more
    AgendaRec first(Agenda());
    ASSERT_TRUE(Read(uid, first));
    EXPECT_EQ(first.GetLong(FID_AGENDA_RECURRING_UID), uid);
    EXPECT_EQ(first.GetShort(FID_AGENDA_RECURRING), kRecurDaily);
    // Collects the reminder numbers without repeats, so four entries for four activities prove
    // that no two of them share a row.
    std::set<std::int32_t> rows;
    int occurrences = 0;
    AgendaRec rec(Agenda());
    for (DbResult r = Agenda().First(); r == kDbOk; r = Agenda().Next()) {
        if (rec.Read() != kDbOk || rec.GetLong(FID_AGENDA_RECURRING_UID) != uid)
            continue;
        ++occurrences;
        EXPECT_EQ(rec.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Standup"));
        EXPECT_EQ(rec.GetDate(FID_AGENDA_END_DATE), rec.GetDate(FID_AGENDA_START_DATE));
        EXPECT_EQ(rec.GetTime(FID_AGENDA_START_TIME), TimeOf(9));
        EXPECT_EQ(rec.GetTime(FID_AGENDA_END_TIME), TimeOf(9, 30));
        // The activity stores the span code the series was made with, not the number of days.
        EXPECT_EQ(rec.GetShort(FID_AGENDA_DURATION), 24);
        const std::int32_t rowUid = rec.GetLong(FID_AGENDA_REMINDER);
        rows.insert(rowUid);
        AlertsRec row(Alerts());
        ASSERT_TRUE(ReadRow(rowUid, row));
        // The tie must hold both ways: the activity names its reminder row, and the row names this
        // occurrence as its owner, not the first activity.
        EXPECT_EQ(row.GetOwnerUid(), rec.GetUid());
        EXPECT_EQ(row.GetOwnerType(), kOwnerActivity);
        EXPECT_EQ(row.GetDate(AlertsVol::kNotifyDate), rec.GetDate(FID_AGENDA_START_DATE));
        EXPECT_EQ(row.GetTime(AlertsVol::kNotifyTime), TimeOf(8, 45));
        // The single link is the one between the occurrence and its reminder row.
        EXPECT_EQ(LinksOfRecord(rec.GetLinkInfo()).size(), 1u);
    }
    EXPECT_EQ(occurrences, 4);
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(OwnedRows().size(), 4u);
}

TEST_F(ActivitySeriesTest, ReminderTimesKeepTheirClockTimeAcrossASummerTimeChange)
{
    // The time zone belongs to the whole process, so the old value is kept and put back for the
    // tests that run after this one.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library takes up the changed variable only when told to, so this has to come before
    // any local time is worked out.
    tzset();
    // Set again after the zone has changed, so that the present moment is read in the new zone.
    // The 20th lies before the series, which keeps the question about passed reminders out of this
    // test.
    m_clock.SetNow(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
    const std::int32_t uid = First({.date = Date(3, 30, 2024)}, true);
    ASSERT_TRUE(MakeSeries(uid, kRecurDaily, 23));   // three days: 31 March is the change
    for (const std::int32_t rowUid : OwnedRows()) {
        AlertsRec row(Alerts());
        ASSERT_TRUE(ReadRow(rowUid, row));
        // Adding 24 hours to 8:45 on the 30th would give 9:45 on the 31st, because the clock jumps
        // ahead an hour that night. The notice has to be worked out from date and clock time.
        EXPECT_EQ(row.GetTime(AlertsVol::kNotifyTime), TimeOf(8, 45));
    }
    EXPECT_EQ(OwnedRows().size(), 3u);
    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed and not written back as an empty one.
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    tzset();
}

TEST_F(ActivitySeriesTest, ThePassedReminderQuestionIsAskedOnceForASeries)
{
    // From 1 March on a clock of 15 March: every reminder up to the 14th has passed.
    const std::int32_t uid = First({.date = Date(3, 1, 2024)}, true);
    // The first activity's own reminder had already passed when it was made and may have raised
    // the question; only the series is to be counted.
    m_question.asked = 0;
    ASSERT_TRUE(MakeSeries(uid, kRecurDaily, 1));   // two weeks: thirteen more
    EXPECT_EQ(m_question.asked, 1);
    EXPECT_EQ(SeriesDates(uid).size(), 14u);
    // The one yes holds for the whole series: the thirteen further activities get their reminder
    // rows although the moments have passed.
    EXPECT_EQ(OwnedRows().size(), 14u);
}

TEST_F(ActivitySeriesTest, ADeclinedPassedMomentLeavesNoHalfSeries)
{
    const std::int32_t uid = First({.date = Date(3, 1, 2024)}, true);
    // Declined only from here on, since the first activity needed a yes to get its own reminder.
    m_question.answer = false;
    m_question.asked = 0;
    EXPECT_FALSE(MakeSeries(uid, kRecurDaily, 1));
    EXPECT_EQ(m_question.asked, 1);
    EXPECT_EQ(Activities(), std::vector<std::int32_t>{uid});
    AgendaRec first(Agenda());
    ASSERT_TRUE(Read(uid, first));
    // The first activity must be put back as well. Were its series fields left filled, it would
    // claim a series that does not exist, and the second attempt below could take the series as
    // already made.
    EXPECT_EQ(first.GetShort(FID_AGENDA_RECURRING), 0);
    EXPECT_EQ(first.GetLong(FID_AGENDA_RECURRING_UID), 0);
    EXPECT_EQ(OwnedRows().size(), 1u);   // the first activity's own
    // The save tried again makes the series once.
    m_question.answer = true;
    EXPECT_TRUE(MakeSeries(uid, kRecurDaily, 1));
    EXPECT_EQ(SeriesDates(uid).size(), 14u);
}

TEST_F(ActivitySeriesTest, CancelHalfWayLeavesNothingOfTheSeries)
{
    const std::int32_t uid = First({}, true);
    // Two weeks mean thirteen further activities, so cancelling at the third step comes when part
    // of the series has been worked through.
    CancellingProgress progress(3);
    SeamScope<DbProgress> scope(progress);
    EXPECT_FALSE(MakeSeries(uid, kRecurDaily, 1));
    // Exactly three: after the cancel no further occurrence is begun.
    EXPECT_EQ(progress.stepsSeen, 3);
    EXPECT_EQ(Activities(), std::vector<std::int32_t>{uid});
    // The remaining row is the first activity's, which was there before the series was started.
    EXPECT_EQ(OwnedRows().size(), 1u);
}

TEST_F(ActivitySeriesTest, ASeriesIsMadeOnceAndPassesOverAStoredDuplicate)
{
    (void)Add({.date = Date(3, 20, 2024)});   // the same activity on the third day, already there
    // Switched on after the duplicate is stored, so that they apply to the series and not to the
    // setting up of that row.
    SetCheckDuplicates(1);
    SetSkipDuplicates(1);
    const std::int32_t uid = First({}, false);
    ASSERT_TRUE(MakeSeries(uid, kRecurDaily, 24));
    // The occurrence of the 20th is left out and the series goes on to the 21st; a duplicate
    // neither ends it nor makes it fail.
    EXPECT_EQ(SeriesDates(uid), (std::vector<Date>{Date(3, 18, 2024), Date(3, 19, 2024), Date(3, 21, 2024)}));
    EXPECT_TRUE(MakeSeries(uid, kRecurDaily, 24));   // a second save of the first activity
    // The activity stored beforehand and the three of the series. The second save reports success
    // but adds nothing.
    EXPECT_EQ(Activities().size(), 4u);
}

TEST_F(ActivitySeriesTest, ASeriesIsDeletedWholeOrOnlyAhead)
{
    // Today is 15 March, 10:30.
    Time none;
    none.SetNull();
    // Measured against 10:30 on the 15th, the first two lie behind. The noon activity and
    // tomorrow's lie ahead, and an untimed activity of today counts as ahead too, since its day is
    // not over. A deletion of what is ahead therefore takes three.
    const Activity members[] = {
        {.text = "yesterday", .date = Date(3, 14, 2024)},
        {.text = "this morning", .date = Date(3, 15, 2024), .start = TimeOf(9), .end = TimeOf(10)},
        {.text = "this noon", .date = Date(3, 15, 2024), .start = TimeOf(11), .end = TimeOf(12)},
        {.text = "all day", .date = Date(3, 15, 2024), .start = none, .end = none},
        {.text = "tomorrow", .date = Date(3, 16, 2024)},
    };
    std::vector<std::int32_t> uids;
    for (const Activity& a : members)
        uids.push_back(First(a, true));
    for (const std::int32_t uid : uids) {
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        // The series is put together by hand, because its members have different times and texts
        // that no recurrence code would produce. The shared number is what makes them one series.
        ASSERT_EQ(rec.SetLong(FID_AGENDA_RECURRING_UID, uids[0]), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
    }
    // Each member linked to a contact: the deleted members' links go, the kept ones' stay.
    SetCreateLinks(1);
    LinkInfo contact;
    contact.tableFile = QStringLiteral("CONTACT.DB");
    contact.viewType = 0;
    contact.uid = 77;
    std::vector<LinkInfo> linked;
    for (const std::int32_t uid : uids) {
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        // The link data is kept from here because the records of deleted members can no longer be
        // read when their links are checked.
        linked.push_back(rec.GetLinkInfo());
        ASSERT_EQ(CreateLink(contact, linked.back(), true), 0);
    }
    const std::size_t linksBefore = LinksOfRecord(contact).size();
    // True deletes only what is still ahead, false the whole series. The result is the number of
    // activities deleted.
    EXPECT_EQ(DeleteRecurringActivities(Agenda(), uids[0], true), 3);
    (void)Agenda().Refresh();
    EXPECT_EQ(Activities(), (std::vector<std::int32_t>{uids[0], uids[1]}));
    EXPECT_EQ(OwnedRows().size(), 2u);
    EXPECT_EQ(LinksOfRecord(contact).size(), linksBefore - 3);
    // The first two members were kept, so they must still have links; for the other three no link
    // at all may be left, neither to the contact nor to a reminder row.
    for (std::size_t i = 0; i < linked.size(); ++i)
        EXPECT_EQ(LinksOfRecord(linked[i]).size() >= 1u, i < 2) << i;
    EXPECT_EQ(DeleteRecurringActivities(Agenda(), uids[0], false), 2);
    (void)Agenda().Refresh();
    EXPECT_TRUE(Activities().empty());
    EXPECT_TRUE(OwnedRows().empty());
    // With no member left the result is 0 and the user is told, so a call for a series that is
    // gone does not pass in silence.
    EXPECT_EQ(DeleteRecurringActivities(Agenda(), uids[0], false), 0);
    EXPECT_EQ(CountBoxes(QStringLiteral("Unable to locate recurring activity")), 1);
}

TEST_F(ActivitySeriesTest, ADeletionWhoseCommitFailsKeepsTheSeriesItsRowsAndLinksAndSaysSo)
{
    const std::vector<std::int32_t> uids = SixDaysWithReminders();
    const std::vector<std::int32_t> rows = OwnedRows();
    DiskFullAtFirstStep progress;
    {
        SeamScope<DbProgress> scope(progress);
        // The deletions are made inside a transaction and are lost when its commit fails, so the
        // count must be 0 and not the number of rows gone through.
        EXPECT_EQ(DeleteRecurringActivities(Agenda(), uids[0], false), 0);
        // Without this check the test would prove nothing if the deletion never reached a step and
        // the disk never filled up.
        ASSERT_TRUE(progress.full && progress.full->IsOn());
        // Writing must work again before the tables are refreshed and compared.
        progress.full.reset();
    }
    EXPECT_FALSE(m_boxes.boxes.isEmpty());
    (void)Agenda().Refresh();
    EXPECT_EQ(Activities(), uids);
    EXPECT_EQ(OwnedRows(), rows);
    for (const std::int32_t uid : uids) {
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        EXPECT_EQ(LinksOfRecord(rec.GetLinkInfo()).size(), 1u) << uid;   // to its reminder row
    }
}

TEST_F(ActivitySeriesTest, ARemindersCommitFailingAfterTheActivitiesKeepsTheRowsAndTheirLinks)
{
    const std::vector<std::int32_t> uids = SixDaysWithReminders();
    const std::vector<std::int32_t> rows = OwnedRows();
    // Each reminder row also linked to a contact: links of the rows alone.
    SetCreateLinks(1);
    LinkInfo contact;
    contact.tableFile = QStringLiteral("CONTACT.DB");
    contact.viewType = 0;
    contact.uid = 77;
    std::vector<LinkInfo> rowLinks;
    for (const std::int32_t uid : uids) {
        // Fetched before the deletion: afterwards the activities are gone, and with them the way
        // to their reminder rows.
        rowLinks.push_back(RowLinkOf(uid));
        ASSERT_EQ(CreateLink(contact, rowLinks.back(), true), 0);
    }
    {
        DiskFullAfterFirstLinks remover;
        // The activities are committed before their links are removed, and the failure starts
        // after that first batch of links. All six therefore count as deleted, although the
        // reminder rows could not follow.
        EXPECT_EQ(DeleteRecurringActivities(Agenda(), uids[0], false), 6);
        ASSERT_TRUE(remover.full && remover.full->IsOn());
        remover.full.reset();
    }
    (void)Agenda().Refresh();
    EXPECT_TRUE(Activities().empty());
    // The rows stay without their owners (passed over), each with its own link.
    EXPECT_EQ(OwnedRows(), rows);
    EXPECT_EQ(LinksOfRecord(contact).size(), rows.size());
    // Each row had two links, one to its activity and one to the contact. The first went with the
    // activity; the second must stay as long as the row does.
    for (const LinkInfo& row : rowLinks)
        EXPECT_EQ(LinksOfRecord(row).size(), 1u) << row.uid;
}

// Child: holds the lock of the activity its orders name, as the activity
// dialog's save does, until the parent writes a line.
TEST(ActivitySeriesChild, DISABLED_HoldOneActivity)
{
    // The child is a process of its own and shares no objects with the parent, so it needs its own
    // profile, message boxes and database session. The DISABLED_ prefix keeps it out of ordinary
    // runs; the parent starts it by name.
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        // The block closes the table before the database itself is closed.
        AgendaVol table(GetAgendaTableName());
        HoldRecordLockUntilLine(table, qEnvironmentVariableIntValue(kHeldUidVar));
    }
    CloseDatabase();
}

TEST_F(ActivitySeriesTest, AMemberAnotherProcessHoldsStopsTheDeletionWithTheLockMessage)
{
    const std::vector<std::int32_t> uids = SixDaysWithReminders();
    const std::vector<std::int32_t> rows = OwnedRows();
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    // The third of six, so that there are members both before and after the one that stops the
    // deletion.
    orders.insert(kHeldUidVar, QString::number(uids[2]));
    auto child = StartChildTest(QStringLiteral("ActivitySeriesChild.DISABLED_HoldOneActivity"), orders);
    QByteArray out;
    // The deletion may start only once the child reports its lock; otherwise it could get through
    // before the lock is taken. A child that fails or says nothing for 60 seconds also ends the
    // loop, and the check below then prints its output.
    while (!out.contains("LOCKED") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("LOCKED")) << out.constData() << child->readAllStandardError().constData();

    // The two before it go with their rows and stay gone; it and the rest stay.
    EXPECT_EQ(DeleteRecurringActivities(Agenda(), uids[0], false), 2);
    EXPECT_EQ(CountBoxes(QStringLiteral("Record locked by another user.")), 1);
    (void)Agenda().Refresh();
    EXPECT_EQ(Activities(), std::vector<std::int32_t>(uids.begin() + 2, uids.end()));
    // Six rows less the two whose activities went. The held activity and the three after it keep
    // theirs.
    EXPECT_EQ(OwnedRows().size(), 4u);
    // The held activity deleted alone is refused too, and keeps its reminder row.
    ASSERT_EQ(Agenda().FindUid(uids[2]), 0);
    EXPECT_EQ(Agenda().DeleteRecord(), kDbErrRecLocked);
    // The count runs over the whole test: one message from the series deletion and one from this
    // single deletion.
    EXPECT_EQ(CountBoxes(QStringLiteral("Record locked by another user.")), 2);
    EXPECT_EQ(OwnedRows().size(), 4u);

    // The line the child is waiting for. Its exit is awaited so that the lock has surely been
    // released before the next deletion.
    child->write("\n");
    ASSERT_TRUE(child->waitForFinished(60000));
    // The series is still asked for by the uid of its first activity, though that one is already
    // deleted. The remaining members carry the number, so all four are found.
    EXPECT_EQ(DeleteRecurringActivities(Agenda(), uids[0], false), 4);
    (void)Agenda().Refresh();
    EXPECT_TRUE(Activities().empty());
    EXPECT_TRUE(OwnedRows().empty());
}

TEST_F(ActivitySeriesTest, AnActivitysReminderIsMadeOnceThenChanged)
{
    const std::int32_t uid = First({.text = "Review"}, true);
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    const std::int32_t row = rec.GetLong(FID_AGENDA_REMINDER);
    AlertsRec alert(Alerts());
    ASSERT_TRUE(ReadRow(row, alert));
    EXPECT_EQ(alert.GetType(), kReminderMiscAlert);
    EXPECT_EQ(alert.GetString(AlertsVol::kTypeName), QStringLiteral("Misc Alert"));
    EXPECT_EQ(alert.GetString(AlertsVol::kMessage), QStringLiteral("Review"));
    EXPECT_TRUE(IsSameTableFile(alert.GetString(AlertsVol::kFileName), Agenda().GetName()));

    ASSERT_TRUE(Read(uid, rec));
    // Two hours before 9:00 gives 7:00. Because the activity already names a row, that row is
    // changed in place and no second one is added, as the unchanged uid and the single row show.
    ASSERT_TRUE(SetActivityReminder(Alerts(), rec, 2, kLeadHours, false, QStringLiteral("Ding"), false, TimeOf(8), 0,
                                    QString()));
    ASSERT_TRUE(Read(uid, rec));
    EXPECT_EQ(rec.GetLong(FID_AGENDA_REMINDER), row);
    ASSERT_TRUE(ReadRow(row, alert));
    EXPECT_EQ(alert.GetTime(AlertsVol::kNotifyTime), TimeOf(7));
    EXPECT_EQ(alert.GetString(AlertsVol::kSoundName), QStringLiteral("Ding"));
    EXPECT_EQ(OwnedRows().size(), 1u);
}

TEST_F(ActivitySeriesTest, AMovedActivitysReminderFollowsAndADeclinedOneIsCleared)
{
    const std::int32_t uid = First({}, true);
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    const std::int32_t row = rec.GetLong(FID_AGENDA_REMINDER);
    // Saving the new start does not move the reminder in this test; the call after it does that,
    // and works out the notice from the activity's new start: 14:00 less 15 minutes is 13:45.
    ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, Date(3, 22, 2024)), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_START_TIME, TimeOf(14)), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);
    EXPECT_TRUE(RetimeActivityReminder(Alerts(), rec, false, false));
    AlertsRec alert(Alerts());
    ASSERT_TRUE(ReadRow(row, alert));
    EXPECT_EQ(alert.GetDate(AlertsVol::kNotifyDate), Date(3, 22, 2024));
    EXPECT_EQ(alert.GetTime(AlertsVol::kNotifyTime), TimeOf(13, 45));

    // Moved into the past and the passed moment declined: no reminder any more.
    m_question.answer = false;
    ASSERT_TRUE(Read(uid, rec));
    ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, Date(3, 1, 2024)), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);
    // False says that the activity has no reminder any more. Both sides must be cleaned up: the
    // field in the activity is cleared and the row is deleted, so neither refers to something
    // missing.
    EXPECT_FALSE(RetimeActivityReminder(Alerts(), rec, false, false));
    ASSERT_TRUE(Read(uid, rec));
    EXPECT_EQ(rec.GetLong(FID_AGENDA_REMINDER), 0);
    EXPECT_TRUE(OwnedRows().empty());
}

TEST_F(ActivitySeriesTest, ACopyDecliningItsPassedReminderLeavesTheSourcesRow)
{
    const std::int32_t source = First({}, true);
    AgendaRec copy(Agenda());
    ASSERT_TRUE(Read(source, copy));
    const std::int32_t sourceRow = copy.GetLong(FID_AGENDA_REMINDER);
    ASSERT_EQ(copy.SetDate(FID_AGENDA_START_DATE, Date(3, 1, 2024)), kDbOk);
    // Inserting the changed record stores it as a second activity, which at this point still
    // carries the source's reminder number.
    ASSERT_EQ(copy.Insert(false), 0);
    m_question.answer = false;
    // The last argument says that the record is a copy. That makes the difference from the test
    // before: on declining, the number is cleared in the copy, but the row is not deleted, because
    // it belongs to the source.
    EXPECT_FALSE(RetimeActivityReminder(Alerts(), copy, false, true));
    EXPECT_EQ(copy.GetLong(FID_AGENDA_REMINDER), 0);
    EXPECT_EQ(OwnedRows(), std::vector<std::int32_t>{sourceRow});
}

TEST_F(ActivitySeriesTest, AReminderOutsideTheCalendarIsRefusedWithAMessage)
{
    struct Case {
        Date date;
        std::int16_t lead;
        std::int16_t unit;
    };
    // A positive lead reaches back: one day before 1 January of year 1 has no date, nor has one
    // month before 15 January. A negative lead falls after the activity: 31 December 9998 and one
    // day, or 20 December and two weeks, leave the calendar at its other end.
    const Case cases[] = {
        {Date(1, 1, 1), 1, kLeadDays},
        {Date(1, 15, 1), 1, kLeadMonths},
        {Date(12, 31, 9998), -1, kLeadDays},
        {Date(12, 20, 9998), -2, kLeadWeeks},
    };
    int boxes = 0;
    for (const Case& c : cases) {
        const std::int32_t uid = Add({.date = c.date});
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        EXPECT_FALSE(SetActivityReminder(Alerts(), rec, c.lead, c.unit, true, QString(), false, TimeOf(8), 0,
                                         QString()))
            << c.date.GetYear();
        // The running count goes up by one with each case, so a case that shows no message, or
        // two, is caught at once.
        EXPECT_EQ(CountBoxes(QStringLiteral("The reminder would be due")), ++boxes);
    }
    EXPECT_TRUE(OwnedRows().empty());
    // The check of the calendar's bounds comes first. Although the dates in year 1 have long
    // passed, the question about a passed moment is not asked.
    EXPECT_EQ(m_question.asked, 0);
}

TEST_F(ActivitySeriesTest, ADefaultReminderOfAnUntimedActivityTakesThePresentTime)
{
    Time none;
    none.SetNull();
    // The default reminder takes its lead from the profile, so the test writes one day there
    // before asking for the default.
    WriteIniInt(QStringLiteral("Reminders"), QStringLiteral("DefaultLeadTime"), 1);
    WriteIniInt(QStringLiteral("Reminders"), QStringLiteral("DefaultLeadUnit"), kLeadDays);
    const std::int32_t uid = Add({.date = Date(3, 20, 2024), .start = none, .end = none});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    ASSERT_TRUE(AddDefaultActivityReminder(rec, false));
    AlertsRec alert(Alerts());
    ASSERT_TRUE(ReadRow(rec.GetLong(FID_AGENDA_REMINDER), alert));
    // With no start time to go by, the alert takes the fixture's present time of 10:30 on the
    // activity's own day, the 20th. One day less gives the notice on the 19th at 10:30.
    EXPECT_EQ(alert.GetTime(AlertsVol::kAlertTime), TimeOf(10, 30));
    EXPECT_EQ(alert.GetDate(AlertsVol::kNotifyDate), Date(3, 19, 2024));
    EXPECT_EQ(alert.GetTime(AlertsVol::kNotifyTime), TimeOf(10, 30));
}

}  // namespace

namespace {

// A table of the to-do list's layout, as far as its reminder needs it.
constexpr SchemaField kTodoFields[] = {
    {"Due Date", "D"},        {"Description", "A250"},  {"_Uid", "I"},            {"Priority", "S"},
    {"Status", "S"},          {"Entered Date", "D"},    {"User Checkbox 1", "L"}, {"User Checkbox 2", "L"},
    {"User Text 1", "A25"},   {"User Text 2", "A25"},   {"User List 1", "A25"},   {"User List 2", "A25"},
    {"User List 3", "A25"},   {"User List 4", "A25"},   {"User List 5", "A25"},   {"User List 6", "A25"},
    {"Reminder", "I"},        {"_View", "S"},           {"_User Name", "A35"},    {"_Object Uid", "I"},
    {"Notes", "M1"},          {"_OLE Object", "O1"},    {"_Recurring", "S"},      {"_Day Of Week", "S"},
    {"_Duration", "S"},       {"_Recurring Uid", "I"},
};
// Field numbers counted from one: due date, description and uid. The uid makes the key unique, so
// two entries with the same text and day can both be stored.
constexpr std::uint16_t kTodoKey[] = {1, 2, 3};
constexpr TableSchema kTodoSchema{kTodoFields, kTodoKey, 3, {}, 3, "To-Do List"};

class TodoTable final : public Volume {
public:
    explicit TodoTable(const QString& path) : Volume(path, 3, 21) {}
    // The same number as the view type in the test's link below; the two must agree for the links
    // to be found under this table's records.
    std::uint16_t GetViewType() override { return 1; }
    bool Create() override { return CreateFromSchema(kTodoSchema); }
    bool CreateIndexes(bool bOnlyMissing) override { return CreateSchemaIndexes(kTodoSchema, bOnlyMissing); }
};

TEST_F(ActivitySeriesTest, AToDosReminderIsDueOnItsDayOrTheDefaultDay)
{
    TodoTable todos(Path(QStringLiteral("TODOS.DB")));
    ASSERT_TRUE(todos.Open());
    struct Case {
        Date due;
        Date expected;
    };
    // An entry with a due date is alerted on that day. One without a date takes the default day
    // passed to SetTodoReminder, here 25 March.
    const Case cases[] = {{Date(3, 20, 2024), Date(3, 20, 2024)}, {Date(Date::kNullDayNumber), Date(3, 25, 2024)}};
    for (const Case& c : cases) {
        Record todo(todos);
        // Empties the new record before its fields are set, so fields the test does not mention
        // are stored blank.
        todo.Clear();
        ASSERT_EQ(todo.SetDate(kTodoDueDateField, c.due), kDbOk);
        ASSERT_EQ(todo.SetString(kTodoDescriptionField, QStringLiteral("File the taxes")), kDbOk);
        ASSERT_EQ(todo.Insert(false), 0);
        LinkInfo link;
        link.tableFile = todos.GetName();
        link.viewType = 1;
        link.uid = todo.GetUid();
        link.description = QStringLiteral("File the taxes");
        ASSERT_TRUE(SetTodoReminder(Alerts(), todo, link, 1, kLeadDays, true, QString(), false, Date(3, 25, 2024),
                                    TimeOf(9), 0, QString()));
        AlertsRec row(Alerts());
        // The row's uid is read from the entry's own reminder field, which shows that
        // SetTodoReminder has entered it there.
        ASSERT_TRUE(ReadRow(todo.GetLong(kTodoReminderField), row));
        EXPECT_EQ(row.GetDate(AlertsVol::kAlertDate), c.expected);
        // The lead of one day is counted from the alert date, so the notices fall on the 19th and
        // the 24th, at the 9:00 passed in.
        EXPECT_EQ(row.GetDate(AlertsVol::kNotifyDate), c.expected - 1);
        EXPECT_EQ(row.GetTime(AlertsVol::kNotifyTime), TimeOf(9));
        EXPECT_EQ(row.GetOwnerType(), kOwnerTodo);
        EXPECT_EQ(row.GetOwnerUid(), todo.GetUid());
        // The link to the reminder row; a second call for the other entry must not add to it.
        EXPECT_EQ(LinksOfRecord(link).size(), 1u);
    }
    EXPECT_EQ(todos.Close(), kDbOk);
}

}  // namespace
