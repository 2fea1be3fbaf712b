// The calendar's operations on activities: moves that keep an activity's
// length (past midnight, over days, untimed onto a slot), copies with their
// own uid, link, reminder and series, rows dropped as one linked activity or
// one dialog each (failed rows named), a move to another calendar that is
// never in both, and the reminders' owner bookkeeping of activities.
#include "CalendarFixture.h"

#include "browser/links/LinkOps.h"
#include "modules/calendar/ActivityOperations.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/AgendaReminderOwners.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/reminders/ReminderOwners.h"
#include "modules/reminders/ReminderTimes.h"
#include "util/MessageBox.h"

#include "support/RecordingMessageBoxes.h"

#include <map>

namespace {

// Every dialog answers as scripted, in order; the prefilled records are kept.
class ScriptedDialogs final : public ActivityDialogs {
public:
    // Notes the prefilled description and the link's uid before the answer is looked at, so a test
    // also sees the dialogs that were then cancelled. With OK it stores a real row in the agenda
    // it was given; with Cancel it writes nothing.
    Outcome AddLinkedActivity(Volume& agenda, const Record& prefilled, const LinkInfo& link) override
    {
        descriptions.push_back(prefilled.GetString(FID_AGENDA_DESCRIPTION));
        links.push_back(link.uid);
        // An empty script means OK, so a test that sets no answers has its dialogs saved, and one
        // whose script runs out goes on with OK.
        const bool bSave = answers.empty() || answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        if (!bSave)
            return {};
        // The new record takes the prefilled fields, then its end is set equal to its start, so
        // the saved activity has no length. Tests that save through here should count rows or look
        // at the description, not at the end.
        Record rec(agenda);
        rec.Assign(prefilled);
        (void)rec.SetDate(FID_AGENDA_END_DATE, rec.GetDate(FID_AGENDA_START_DATE));
        (void)rec.SetTime(FID_AGENDA_END_TIME, rec.GetTime(FID_AGENDA_START_TIME));
        (void)rec.Insert(false);
        return {true, false, true};
    }
    // Notes the uid of the record the agenda stands on, since no uid is passed in. The caller must
    // therefore have moved the agenda to the activity first. Nothing is written to the table here.
    Outcome EditAtReminderPage(Volume& agenda) override
    {
        edited.push_back(agenda.GetRecord().GetUid());
        const bool bOK = answers.empty() || answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return {bOK, bOK, bOK};
    }
    // Taken from the front, one answer per dialog of either kind, so the order of the vector is
    // the order in which the dialogs open.
    std::vector<bool> answers;   // true: saved with OK
    std::vector<QString> descriptions;
    std::vector<std::int32_t> links;
    std::vector<std::int32_t> edited;
};


class ActivityOperationsTest : public CalendarFixture {
protected:
    // The fixture's own set-up runs first; the settings written after it give the tests a known
    // slot length and no automatic reminder. A test that wants reminders on new activities
    // switches them on itself.
    void SetUp() override
    {
        CalendarFixture::SetUp();
        (void)SetCalendarInt(kCalUseDaySlice, 1);
        (void)SetCalendarInt(kCalDaySlice, 1);   // 30 minutes
        (void)SetCalendarInt(kCalReminderForNewEvents, 0);
    }

    // Start and end as one value. The defaulted comparison covers the four fields, so a wrong end
    // date shows up in the same check as a wrong start.
    struct Moment {
        Date startDate;
        Time start;
        Date endDate;
        Time end;
        friend bool operator==(const Moment&, const Moment&) = default;
    };
    // Reads the activity back from the table by its uid, so the tests compare what was stored and
    // not what a record object still holds in memory.
    Moment MomentOf(std::int32_t uid)
    {
        AgendaRec rec(Agenda());
        EXPECT_TRUE(Read(uid, rec));
        return {rec.GetDate(FID_AGENDA_START_DATE), rec.GetTime(FID_AGENDA_START_TIME),
                rec.GetDate(FID_AGENDA_END_DATE), rec.GetTime(FID_AGENDA_END_TIME)};
    }
    // Adds an activity that may end on a later day. Add takes a single date, so the row is first
    // stored on the start date and its end date is then written with a second save.
    std::int32_t AddSpanning(const Moment& m, const char* text = "Trip")
    {
        const std::int32_t uid = Add({.text = text, .date = m.startDate, .start = m.start, .end = m.end});
        AgendaRec rec(Agenda());
        EXPECT_TRUE(Read(uid, rec));
        EXPECT_EQ(rec.SetDate(FID_AGENDA_END_DATE, m.endDate), kDbOk);
        EXPECT_EQ(rec.Modify(), kDbOk);
        return uid;
    }
    // A describer over a made-up table of named records; uids not named are gone.
    DroppedRowDescriber Names(std::map<std::int32_t, QString> names)
    {
        // The map is captured by value, so the describer stays valid after the argument of Names
        // is gone. A uid missing from the map gives false, which is how a test makes a dropped row
        // fail.
        return [names](const RecordRows& rows, std::int32_t uid, LinkInfo& info) {
            const auto it = names.find(uid);
            if (it == names.end())
                return false;
            // Emptied first, so nothing the caller left in the link from an earlier row gets into
            // this one.
            info = LinkInfo();
            info.tableFile = rows.tablePath;
            info.viewType = rows.viewType;
            info.uid = uid;
            info.description = it->second;
            return true;
        };
    }
    RecordRows ContactRows(std::vector<std::int32_t> uids)
    {
        return {.tablePath = DataDir() + QStringLiteral("/CONTACT.DB"), .viewType = 0, .uids = std::move(uids)};
    }

    // Each object is declared ahead of the scope that installs it. Members are destroyed in
    // reverse order, so the scope ends while its object still exists; swapping the two would leave
    // the scope referring to a destroyed object.
    ScriptedDialogs m_dialogs;
    SeamScope<ActivityDialogs> m_dialogsScope{m_dialogs};
    RecordingMessageBoxes m_boxes;
    AgendaReminderOwners m_owners;
    SeamScope<ReminderOwners> m_ownersScope{m_owners};
};

TEST_F(ActivityOperationsTest, AMoveKeepsTheLengthOfTheActivity)
{
    const Date mon(3, 18, 2024), tue(3, 19, 2024), wed(3, 20, 2024), fri(3, 22, 2024), sun(3, 24, 2024);
    const Time none(Time::kNull);
    struct Case {
        const char* name;
        Moment before;
        Date date;
        Time time;
        Moment after;
    };
    // The length is taken from the old start and end: 22:30 to 01:00 is two and a half hours, so a
    // drop at 10:00 ends at 12:30. An untimed activity dropped on a time gets one slot of 30
    // minutes. One hour dropped at 23:30 would end at 00:30 on Saturday; an activity that began
    // and ended on one day is cut off at the end of Friday instead. An end at 00:00 on the start
    // day is likewise cut off there.
    const Case cases[] = {
        {"past midnight", {mon, TimeOf(22, 30), tue, TimeOf(1)}, fri, TimeOf(10), {fri, TimeOf(10), fri, TimeOf(12, 30)}},
        {"over days", {mon, TimeOf(9), wed, TimeOf(11)}, fri, TimeOf(14), {fri, TimeOf(14), sun, TimeOf(16)}},
        {"untimed onto a slot", {mon, none, mon, none}, fri, TimeOf(15), {fri, TimeOf(15), fri, TimeOf(15, 30)}},
        {"untimed onto a day", {mon, none, mon, none}, fri, none, {fri, none, fri, none}},
        {"carried past midnight", {mon, TimeOf(9), mon, TimeOf(10)}, fri, TimeOf(23, 30), {fri, TimeOf(23, 30), fri, Time(Time::kEndOfDay)}},
        {"ending at midnight", {mon, TimeOf(9), mon, TimeOf(0)}, fri, TimeOf(20), {fri, TimeOf(20), fri, Time(Time::kEndOfDay)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t uid = AddSpanning(c.before);
        AgendaRec rec(Agenda());
        ASSERT_TRUE(Read(uid, rec));
        // The last argument chooses between a move (false) and a copy (true). Here the row keeps
        // its uid, which is why the result can be looked up under the old one.
        EXPECT_TRUE(ActivityOperations::MoveOrCopyActivity(Alerts(), rec, c.date, c.time, true, false));
        EXPECT_EQ(MomentOf(uid), c.after);
    }
}

TEST_F(ActivityOperationsTest, AMoveToTheMomentItHasChangesNothing)
{
    const std::int32_t uid = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    // The activity Add makes by default already stands on 18 March at 9:00. False tells the caller
    // that nothing was done, and the row count shows that no copy was made either.
    EXPECT_FALSE(ActivityOperations::MoveOrCopyActivity(Alerts(), rec, Date(3, 18, 2024), TimeOf(9), true, false));
    EXPECT_EQ(Activities().size(), 1u);
}

TEST_F(ActivityOperationsTest, AMovedActivitysReminderFollowsIt)
{
    const std::int32_t uid = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    ASSERT_TRUE(SetActivityReminder(Alerts(), rec, 15, kLeadMinutes, true, QString(), false, TimeOf(8), 0, QString()));
    ASSERT_TRUE(Read(uid, rec));
    ASSERT_TRUE(ActivityOperations::MoveOrCopyActivity(Alerts(), rec, Date(3, 22, 2024), TimeOf(14), true, false));
    AlertsRec row(Alerts());
    // The activity's reminder field holds the uid of its row in the reminders table. The lead of
    // 15 minutes is kept, so the new start of 14:00 gives a notice at 13:45.
    ASSERT_TRUE(ReadRow(rec.GetLong(FID_AGENDA_REMINDER), row));
    EXPECT_EQ(row.GetDate(AlertsVol::kNotifyDate), Date(3, 22, 2024));
    EXPECT_EQ(row.GetTime(AlertsVol::kNotifyTime), TimeOf(13, 45));
}

TEST_F(ActivityOperationsTest, ACopyHasItsOwnUidLinkReminderAndSeries)
{
    const std::int32_t source = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(source, rec));
    // A series is known by the uid of its first activity, so this makes the source a series of
    // one. A copy that kept this number would belong to the source's series and be deleted
    // together with it.
    ASSERT_EQ(rec.SetLong(FID_AGENDA_RECURRING_UID, source), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);
    ASSERT_TRUE(SetActivityReminder(Alerts(), rec, 15, kLeadMinutes, true, QString(), false, TimeOf(8), 0, QString()));
    LinkInfo contact;
    contact.tableFile = DataDir() + QStringLiteral("/CONTACT.DB");
    contact.viewType = 0;
    contact.uid = 77;
    ASSERT_TRUE(Read(source, rec));
    ASSERT_EQ(CreateLink(contact, rec.GetLinkInfo(), true), 0);
    // Noted before the copy, because the record is reused for it and afterwards stands on the new
    // row.
    const std::int32_t sourceRow = rec.GetLong(FID_AGENDA_REMINDER);

    ASSERT_TRUE(ActivityOperations::MoveOrCopyActivity(Alerts(), rec, Date(3, 20, 2024), TimeOf(11), true, true));
    const std::int32_t copy = rec.GetUid();
    ASSERT_NE(copy, source);
    EXPECT_EQ(MomentOf(source).startDate, Date(3, 18, 2024));
    EXPECT_EQ(MomentOf(copy), (Moment{Date(3, 20, 2024), TimeOf(11), Date(3, 20, 2024), TimeOf(11, 30)}));
    AgendaRec copied(Agenda());
    ASSERT_TRUE(Read(copy, copied));
    // The copy's series number is its own uid and not the source's.
    EXPECT_EQ(copied.GetLong(FID_AGENDA_RECURRING_UID), copy);
    const std::int32_t copyRow = copied.GetLong(FID_AGENDA_REMINDER);
    EXPECT_NE(copyRow, 0);
    // The two activities must not share a reminder row, or re-timing or deleting the reminder of
    // one would change the other's.
    EXPECT_NE(copyRow, sourceRow);
    LinkInfo hook;
    // The copy is linked to its reminder row as well as to the contact; the hook found has to be
    // the contact.
    ASSERT_TRUE(FindHookOfChain(hook, copied.GetLinkInfo()));
    EXPECT_EQ(hook.uid, 77);
}

TEST_F(ActivityOperationsTest, ACopyWhoseReminderIsDeclinedNamesNoReminder)
{
    const std::int32_t source = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(source, rec));
    ASSERT_TRUE(SetActivityReminder(Alerts(), rec, 15, kLeadMinutes, true, QString(), false, TimeOf(8), 0, QString()));
    const std::int32_t sourceRow = rec.GetLong(FID_AGENDA_REMINDER);
    // Set only after the source has its reminder. The copy goes to 1 March, before the fixture's
    // present day, so its reminder would be due in the past and the question is asked.
    m_question.answer = false;
    ASSERT_TRUE(Read(source, rec));
    // Declining the reminder does not undo the copy: the call still succeeds, and the new activity
    // is simply left without one.
    ASSERT_TRUE(ActivityOperations::MoveOrCopyActivity(Alerts(), rec, Date(3, 1, 2024), TimeOf(11), true, true));
    AgendaRec copied(Agenda());
    ASSERT_TRUE(Read(rec.GetUid(), copied));
    EXPECT_EQ(copied.GetLong(FID_AGENDA_REMINDER), 0);
    // The copy starts out with the source's reminder number. Declining must clear that number in
    // the copy without deleting the row behind it, which still belongs to the source.
    EXPECT_EQ(OwnedRows(), std::vector<std::int32_t>{sourceRow});
}

TEST_F(ActivityOperationsTest, ThreeRowsMakeOneActivityLinkedToEach)
{
    (void)SetCalendarInt(kCalReminderForNewEvents, 1);
    ActivityOperations ops;
    // The first flag asks for a dialog per row and the second for a copy. With both off, the three
    // rows end up in a single activity whose description joins their names.
    ASSERT_TRUE(ops.DropRecordsOnCalendar(Agenda(), ContactRows({1, 2, 3}), Date(3, 20, 2024), TimeOf(9), false, false,
                                          Names({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}})));
    const std::vector<std::int32_t> made = Activities();
    ASSERT_EQ(made.size(), 1u);
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(made[0], rec));
    EXPECT_EQ(rec.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Ann, Bob, Cy"));
    EXPECT_EQ(rec.GetShort(FID_AGENDA_VIEW), 0);
    // The dropped activity lasts one slot, here the 30 minutes chosen in SetUp, so it runs from
    // 9:00 to 9:30.
    EXPECT_EQ(MomentOf(made[0]), (Moment{Date(3, 20, 2024), TimeOf(9), Date(3, 20, 2024), TimeOf(9, 30)}));
    EXPECT_NE(rec.GetLong(FID_AGENDA_REMINDER), 0);
    // Three contacts and the reminder row.
    EXPECT_EQ(LinksOfRecord(rec.GetLinkInfo()).size(), 4u);
    EXPECT_TRUE(ops.FailedRows().empty());
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

TEST_F(ActivityOperationsTest, ARowThatFailsIsNamedAndTheOthersAreLinked)
{
    ActivityOperations ops;
    // Uid 2 has no name in the table, so its description fails. The drop as a whole still succeeds
    // with the two rows left.
    ASSERT_TRUE(ops.DropRecordsOnCalendar(Agenda(), ContactRows({1, 2, 3}), Date(3, 20, 2024), TimeOf(9), false, false,
                                          Names({{1, "Ann"}, {3, "Cy"}})));
    EXPECT_EQ(ops.FailedRows(), std::vector<std::int32_t>{2});
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_TRUE(m_boxes.boxes[0].text.contains(QStringLiteral("1 of the 3")));
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(Activities().at(0), rec));
    EXPECT_EQ(rec.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Ann, Cy"));
    // Two contacts and no reminder row, since SetUp switched off reminders for new activities.
    EXPECT_EQ(LinksOfRecord(rec.GetLinkInfo()).size(), 2u);
}

TEST_F(ActivityOperationsTest, OneDialogPerRowUntilOneIsCancelled)
{
    // The second answer is the cancel. The two after it must stay unused: if the loop went on, Cy
    // and Di would appear among the descriptions and be saved.
    m_dialogs.answers = {true, false, true, true};
    ActivityOperations ops;
    ASSERT_TRUE(ops.DropRecordsOnCalendar(Agenda(), ContactRows({1, 2, 3, 4}), Date(3, 20, 2024), TimeOf(11), true,
                                          false, Names({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}, {4, "Di"}})));
    EXPECT_EQ(m_dialogs.descriptions, (std::vector<QString>{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(m_dialogs.links, (std::vector<std::int32_t>{1, 2}));
    // Ann's activity was saved before the cancel and is kept.
    EXPECT_EQ(Activities().size(), 1u);
}

TEST_F(ActivityOperationsTest, AnActivityDroppedFromItsCalendarMovesOrIsCopied)
{
    const std::int32_t uid = Add({});
    // The rows come from the very table they are dropped on. That is what makes the drop move or
    // copy the activity instead of creating a new one linked to it, and no describer is needed.
    RecordRows rows{.tablePath = Agenda().GetName(), .viewType = AgendaVol::kViewType, .uids = {uid}};
    ActivityOperations ops;
    ASSERT_TRUE(ops.DropRecordsOnCalendar(Agenda(), rows, Date(3, 21, 2024), TimeOf(13), false, false));
    EXPECT_EQ(MomentOf(uid).startDate, Date(3, 21, 2024));
    ASSERT_TRUE(ops.DropRecordsOnCalendar(Agenda(), rows, Date(3, 22, 2024), TimeOf(13), false, true));
    EXPECT_EQ(Activities().size(), 2u);
    // The copy went to the 22nd, so the original must still stand on the 21st, where the earlier
    // move had put it.
    EXPECT_EQ(MomentOf(uid).startDate, Date(3, 21, 2024));
}

TEST_F(ActivityOperationsTest, AnActivityMovedToAnotherCalendarTakesItsLinks)
{
    AgendaVol other(QStringLiteral("WORK"));
    ASSERT_TRUE(other.Open());
    const std::int32_t uid = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    LinkInfo contact;
    contact.tableFile = DataDir() + QStringLiteral("/CONTACT.DB");
    contact.uid = 77;
    ASSERT_EQ(CreateLink(contact, rec.GetLinkInfo(), true), 0);
    ASSERT_TRUE(ActivityOperations::CopyActivityToCalendar(rec, other.GetName(), true));
    EXPECT_TRUE(Activities().empty());
    // The activity was written through the calendar's name and not through this open table, so the
    // table is refreshed before it is read.
    ASSERT_EQ(other.Refresh(), kDbOk);
    AgendaRec moved(other);
    // Stops at the first row that can be read and has a description, passing over blank rows. If
    // there is none, the check of the description below fails.
    for (DbResult r = other.First(); r == kDbOk; r = other.Next())
        if (moved.Read() == kDbOk && !moved.GetString(FID_AGENDA_DESCRIPTION).isEmpty())
            break;
    ASSERT_EQ(moved.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Standup"));
    LinkInfo hook;
    ASSERT_TRUE(FindHookOfChain(hook, moved.GetLinkInfo()));
    EXPECT_EQ(hook.uid, 77);
    // Links left under the old record would point to an activity that no longer exists, so the
    // move has to take them along and not just duplicate them.
    EXPECT_TRUE(LinksOfRecord(rec.GetLinkInfo()).empty());
    EXPECT_EQ(other.Close(), kDbOk);
}

TEST_F(ActivityOperationsTest, AnActivityOfAnotherCalendarDroppedWithCtrlIsCopiedWithItsLinks)
{
    // The activity lives in this calendar and is dropped, Ctrl held, on another one's day.
    AgendaVol other(QStringLiteral("WORK"));
    ASSERT_TRUE(other.Open());
    const std::int32_t uid = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    LinkInfo contact;
    contact.tableFile = DataDir() + QStringLiteral("/CONTACT.DB");
    contact.uid = 78;
    ASSERT_EQ(CreateLink(contact, rec.GetLinkInfo(), true), 0);
    RecordRows rows{.tablePath = Agenda().GetName(), .viewType = AgendaVol::kViewType, .uids = {uid}};
    ActivityOperations ops;
    // The target is the other calendar while the rows name this one, so the copy crosses tables.
    // The source's uid means nothing in the target, and the new row has to be found by its
    // description.
    ASSERT_TRUE(ops.DropRecordsOnCalendar(other, rows, Date(3, 25, 2024), TimeOf(14), false, true));
    EXPECT_EQ(Activities(), std::vector<std::int32_t>{uid});   // the source stays
    ASSERT_EQ(other.Refresh(), kDbOk);
    AgendaRec copy(other);
    for (DbResult r = other.First(); r == kDbOk; r = other.Next())
        if (copy.Read() == kDbOk && !copy.GetString(FID_AGENDA_DESCRIPTION).isEmpty())
            break;
    ASSERT_EQ(copy.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Standup"));
    EXPECT_EQ(copy.GetDate(FID_AGENDA_START_DATE), Date(3, 25, 2024));
    LinkInfo hook;
    ASSERT_TRUE(FindHookOfChain(hook, copy.GetLinkInfo()));
    EXPECT_EQ(hook.uid, 78);
    ASSERT_TRUE(FindHookOfChain(hook, rec.GetLinkInfo()));   // and the source keeps its own
    EXPECT_EQ(hook.uid, 78);
    EXPECT_EQ(other.Close(), kDbOk);
}

TEST_F(ActivityOperationsTest, AMoveWhoseSourceCannotGoLeavesNoCopy)
{
    AgendaVol other(QStringLiteral("WORK"));
    ASSERT_TRUE(other.Open());
    const std::int32_t uid = Add({});
    // Another user holds the activity: its deletion is refused.
    AgendaVol holder(Agenda().GetName());
    ASSERT_TRUE(holder.Open());
    ASSERT_EQ(holder.FindUid(uid), 0);
    ASSERT_EQ(holder.LockRecord(DbLockType::Write), kDbOk);
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    // A move first writes the copy and then deletes the source. When the deletion is refused, the
    // copy has to be taken back, or the activity would stand in both calendars.
    EXPECT_FALSE(ActivityOperations::CopyActivityToCalendar(rec, other.GetName(), true));
    EXPECT_EQ(Activities(), std::vector<std::int32_t>{uid});
    ASSERT_EQ(other.Refresh(), kDbOk);
    AgendaRec left(other);
    // Blank or unreadable rows are accepted here; a row with a description would be the copy left
    // behind.
    for (DbResult r = other.First(); r == kDbOk; r = other.Next())
        EXPECT_TRUE(left.Read() != kDbOk || left.GetString(FID_AGENDA_DESCRIPTION).isEmpty());
    (void)holder.Close();
    EXPECT_EQ(other.Close(), kDbOk);
}

TEST_F(ActivityOperationsTest, ARemindersRowDeletedOrMovedTakesItsActivityAlong)
{
    const std::int32_t uid = Add({});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    ASSERT_TRUE(SetActivityReminder(Alerts(), rec, 15, kLeadMinutes, true, QString(), false, TimeOf(8), 0, QString()));
    const std::int32_t rowUid = rec.GetLong(FID_AGENDA_REMINDER);

    AlertsRec row(Alerts());
    ASSERT_TRUE(ReadRow(rowUid, row));
    ASSERT_EQ(row.SetDate(AlertsVol::kAlertDate, Date(3, 25, 2024)), kDbOk);
    ASSERT_EQ(row.SetTime(AlertsVol::kAlertTime, TimeOf(15)), kDbOk);
    // The alert date and time are the moment of the activity itself, not of the notice. Passing
    // the row on moves the activity there with its half hour kept: 15:00 to 15:30 on the 25th.
    EXPECT_EQ(UpdateOwnerOfReminder(row, false, true), kDbOk);
    ASSERT_EQ(Agenda().Refresh(), kDbOk);
    EXPECT_EQ(MomentOf(uid), (Moment{Date(3, 25, 2024), TimeOf(15), Date(3, 25, 2024), TimeOf(15, 30)}));

    ASSERT_TRUE(ReadRow(rowUid, row));
    // ReadRow has put the table on the row that is deleted here. The test makes no call for the
    // activity, so the deletion itself must clear the reminder field, which would otherwise name a
    // missing row.
    ASSERT_EQ(Alerts().DeleteRecord(), kDbOk);
    ASSERT_EQ(Agenda().Refresh(), kDbOk);
    ASSERT_TRUE(Read(uid, rec));
    EXPECT_EQ(rec.GetLong(FID_AGENDA_REMINDER), 0);
}

TEST_F(ActivityOperationsTest, QuickRemindersGiveTheDefaultAndOpenTheOthers)
{
    const std::int32_t plain = Add({.text = "Plain"});
    const std::int32_t reminded = Add({.text = "Reminded", .start = TimeOf(11), .end = TimeOf(12)});
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(reminded, rec));
    ASSERT_TRUE(SetActivityReminder(Alerts(), rec, 15, kLeadMinutes, true, QString(), false, TimeOf(8), 0, QString()));
    ActivityOperations ops;
    ASSERT_TRUE(ops.EditSelectedActivityReminders(Agenda(), {plain, reminded}, true));
    // The activity without a reminder gets the default one with no dialog; the one that already
    // has a reminder is opened for editing, so its settings are not overwritten.
    EXPECT_EQ(m_dialogs.edited, std::vector<std::int32_t>{reminded});
    ASSERT_TRUE(Read(plain, rec));
    EXPECT_NE(rec.GetLong(FID_AGENDA_REMINDER), 0);
}

}  // namespace
