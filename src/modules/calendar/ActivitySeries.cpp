#include "modules/calendar/ActivitySeries.h"

#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "db/DbProgress.h"
#include "db/LinkRemover.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/PassedReminderQuestion.h"
#include "modules/reminders/ReminderSchedule.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/Clock.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/Seam.h"
#include "util/Time.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The tables a series writes, each in a transaction of its own that this
// scope began (a table already inside one is the caller's to end). Without a
// Commit the destructor rolls every one back.
class SeriesTransaction {
public:
    explicit SeriesTransaction(std::initializer_list<Volume*> tables)
    {
        for (Volume* table : tables) {
            if (table && table->IsOpen() && table->BeginTransaction() == kDbOk)
                m_tables.push_back(table);
        }
    }
    ~SeriesTransaction()
    {
        for (Volume* table : m_tables)
            (void)table->RollbackTransaction();
    }
    SeriesTransaction(const SeriesTransaction&) = delete;
    SeriesTransaction& operator=(const SeriesTransaction&) = delete;

    // The last table given commits first; the first failure rolls back the
    // tables after it. A series being made gives the activities first (its
    // reminders and links commit before them), one being deleted gives them
    // last: either way a reminder row the failure leaves has no activity and
    // is passed over, and no activity names a row that is gone.
    // committed: told of each table as soon as its commit stands.
    bool Commit(const std::function<void(const Volume&)>& committed = {})
    {
        bool bDone = true;
        while (!m_tables.empty()) {
            Volume* table = m_tables.back();
            m_tables.pop_back();
            if (!bDone) {
                (void)table->RollbackTransaction();
                continue;
            }
            bDone = table->CommitTransaction() == kDbOk;
            if (!bDone)
                (void)table->RollbackTransaction();
            else if (committed)
                committed(*table);
        }
        return bDone;
    }

private:
    std::vector<Volume*> m_tables;
};

// The links of the records deleted while it is registered, kept by table and
// handed to the remover registered before it as one batch a table: the
// series' activities and reminder rows go in one transaction, and so do
// their links, once the records' deletion is committed.
class DeferredLinkRemoval final : public LinkRemover {
public:
    DeferredLinkRemoval() : m_next(Seam<LinkRemover>::Get()), m_scope(*this) {}
    void DeleteLinks(const QString& tablePath, std::uint16_t viewType, std::int32_t uid) override
    {
        BatchOf(tablePath, viewType).uids.push_back(uid);
    }
    void DeleteLinksOfRecords(const QString& tablePath, std::uint16_t viewType,
                              const std::vector<std::int32_t>& uids) override
    {
        std::vector<std::int32_t>& batch = BatchOf(tablePath, viewType).uids;
        batch.insert(batch.end(), uids.begin(), uids.end());
    }
    // The links of one table's records, once their deletion stands; a
    // deletion rolled back keeps its links.
    void Flush(const QString& tablePath)
    {
        for (Batch& batch : m_batches) {
            if (batch.tablePath != tablePath || batch.uids.empty())
                continue;
            m_next.DeleteLinksOfRecords(batch.tablePath, batch.viewType, batch.uids);
            batch.uids.clear();
        }
    }

private:
    struct Batch {
        QString tablePath;
        std::uint16_t viewType = 0;
        std::vector<std::int32_t> uids;
    };
    Batch& BatchOf(const QString& tablePath, std::uint16_t viewType)
    {
        for (Batch& batch : m_batches) {
            if (batch.tablePath == tablePath && batch.viewType == viewType)
                return batch;
        }
        return m_batches.emplace_back(Batch{tablePath, viewType, {}});
    }

    LinkRemover& m_next;
    std::vector<Batch> m_batches;
    SeamScope<LinkRemover> m_scope;
};

// The passed-reminder question once for the whole series: the first answer
// stands for every later occurrence.
class AskOnce final : public PassedReminderQuestion {
public:
    explicit AskOnce(PassedReminderQuestion& inner) : m_inner(inner) {}
    bool KeepPassedReminder() override
    {
        if (!m_answer)
            m_answer = m_inner.KeepPassedReminder();
        return *m_answer;
    }

private:
    PassedReminderQuestion& m_inner;
    std::optional<bool> m_answer;
};

LinkInfo HookOf(const AgendaRec& first, const LinkInfo* given)
{
    if (given)
        return *given;
    LinkInfo hook;
    if (!FindHookOfChain(hook, first.GetLinkInfo()))
        return LinkInfo();
    return hook;
}

Volume* LinksTableFor(bool bNeeded)
{
    return bNeeded && GetCreateLinks() != 0 ? LinksVol::GetHookLinksVol() : nullptr;
}

// The due moment of an occurrence once an earlier one's lies ahead: a later
// day is due later still (the lead is the same), so nobody is asked; the
// fields are those SetReminderTimes sets.
bool StoreDueMoment(AlertsRec& row, int unit, std::int16_t lead, const Date& date, const Time& time)
{
    const Time held = row.GetTime(AlertsVol::kNotifyTime);
    ReminderMoment due = ComputeReminderTimes(date, time, unit, lead, held);
    if (time.IsNull() && held.IsNull() && !row.IsBlank(AlertsVol::kNotifyTime))
        due.notifyTime = held;
    return row.SetDate(AlertsVol::kAlertDate, date) == kDbOk && row.SetTime(AlertsVol::kAlertTime, time) == kDbOk
           && row.SetShort(AlertsVol::kLeadTime, due.leadTime) == kDbOk
           && row.SetShort(AlertsVol::kLeadUnit, due.leadUnit) == kDbOk
           && row.SetDate(AlertsVol::kNotifyDate, due.notifyDate) == kDbOk
           && row.SetTime(AlertsVol::kNotifyTime, due.notifyTime) == kDbOk;
}

// The occurrences after the first, inside the caller's transaction.
bool MakeOccurrences(int code, int span, int weekday, AgendaRec& first, AlertsVol* alerts, const LinkInfo& hook)
{
    Volume* agenda = first.GetVolume();
    if (!agenda)
        return false;
    const std::int32_t reminder = first.GetLong(FID_AGENDA_REMINDER);
    std::optional<AlertsRec> tmpl;
    if (reminder != 0) {
        // Without the reminders table the occurrences could not get their rows.
        if (!alerts || !alerts->IsOpen() || alerts->FindUid(reminder) != 0)
            return false;
        tmpl.emplace(*alerts);
        if (tmpl->Read() != kDbOk)
            return false;
    }
    const Date start = first.GetDate(FID_AGENDA_START_DATE);
    const Time startTime = first.GetTime(FID_AGENDA_START_TIME);
    // Every step of the expansion moves forward and stops before the span's end.
    const std::vector<Date> dates = ExpandSeries(start, code, weekday, span);
    if (dates.empty())
        return true;

    AskOnce question(Seam<PassedReminderQuestion>::Get());
    SeamScope<PassedReminderQuestion> once(question);
    const auto busy = Seam<DbProgress>::Get().BeginBusy(QStringLiteral("Scheduling %ld recurring activity(s)."));
    const QString file = agenda->GetName();
    const std::int16_t unit = tmpl ? tmpl->GetShort(AlertsVol::kLeadUnit) : 0;
    const std::int16_t lead = tmpl ? tmpl->GetShort(AlertsVol::kLeadTime) : 0;

    AgendaRec occurrence(*agenda);
    occurrence.Assign(first);
    std::vector<LinkInfo> chains;
    std::vector<std::pair<LinkInfo, LinkInfo>> ownRows;   // each occurrence and its reminder row
    bool bAhead = false;   // an earlier occurrence's reminder lies ahead
    for (const Date& date : dates) {
        if (busy->IsCancelled())
            return false;
        if (occurrence.SetDate(FID_AGENDA_START_DATE, date) != kDbOk
            || occurrence.SetDate(FID_AGENDA_END_DATE, date) != kDbOk
            || occurrence.SetLong(FID_AGENDA_REMINDER, 0) != kDbOk || occurrence.SetUid(0) != kDbOk)
            return false;
        // The duplicate test first: a dropped occurrence must leave no row behind.
        if (const int answer = agenda->CheckDuplicate(occurrence); answer == 0)
            continue;   // a duplicate of an activity already there
        else if (answer == 2)
            return false;
        // The occurrence's id is reserved first, so that its reminder row,
        // written before it, names it and the occurrence is written once.
        if (!occurrence.AssignNewUid())
            return false;
        const std::int32_t reserved = occurrence.GetUid();
        if (tmpl) {
            if (!IsReminderMomentInRange(date, startTime, unit, lead))
                return false;
            if (bAhead) {
                if (!StoreDueMoment(*tmpl, unit, lead, date, startTime))
                    return false;
            } else {
                if (!SetReminderTimes(*tmpl, unit, lead, date, startTime))
                    return false;
                bAhead = IsNotifyMomentAhead(tmpl->GetDate(AlertsVol::kNotifyDate),
                                             tmpl->GetTime(AlertsVol::kNotifyTime));
            }
            if (tmpl->SetLong(AlertsVol::kObjectUid, reserved) != kDbOk || tmpl->SetFileName(file) != kDbOk
                || tmpl->SetString(AlertsVol::kMessage, occurrence.GetString(FID_AGENDA_DESCRIPTION)) != kDbOk
                || tmpl->Insert(false) != 0)
                return false;
            if (occurrence.SetLong(FID_AGENDA_REMINDER, tmpl->GetUid()) != kDbOk)
                return false;
        }
        if (occurrence.InsertWithOwnUid(false) != 0)
            return false;
        // An id found taken was replaced by the insert: the row follows it.
        if (tmpl && occurrence.GetUid() != reserved
            && (alerts->FindUid(tmpl->GetUid()) != 0
                || tmpl->SetLong(AlertsVol::kObjectUid, occurrence.GetUid()) != kDbOk || tmpl->Modify() != kDbOk))
            return false;
        const LinkInfo made = occurrence.GetLinkInfo();
        if (hook.uid != 0)
            chains.push_back(made);
        if (tmpl)
            ownRows.emplace_back(made, tmpl->GetLinkInfo());
        busy->Step();
    }
    // Every record was made just now: no link of theirs can exist yet.
    return CreateLinksOfNewPairs(ownRows) == 0 && (chains.empty() || CreateLinksOfHook(hook, chains, true) == 0);
}

// Back on the first activity, its buffer read again.
void StandOn(AgendaRec& first, std::int32_t uid)
{
    if (Volume* agenda = first.GetVolume(); agenda && uid != 0 && agenda->FindUid(uid) == 0)
        (void)first.Read();
}

}  // namespace

bool GenerateRecurringActivities(int code, int span, int weekday, AgendaRec& first, AlertsVol* alerts,
                                 const LinkInfo* givenHook)
{
    const std::int32_t uid = first.GetUid();
    if (code == kRecurOneTime || uid == 0)
        return true;
    const LinkInfo hook = HookOf(first, givenHook);
    const bool bReminders = first.GetLong(FID_AGENDA_REMINDER) != 0;
    bool bDone = false;
    {
        SeriesTransaction transaction({first.GetVolume(), bReminders ? alerts : nullptr, LinksTableFor(true)});
        bDone = MakeOccurrences(code, span, weekday, first, alerts, hook) && transaction.Commit();
    }
    StandOn(first, uid);
    return bDone;
}

bool SaveActivitySeries(AgendaRec& first, int code, int span, int weekday, AlertsVol* alerts, const LinkInfo* givenHook)
{
    const std::int32_t uid = first.GetUid();
    if (code == kRecurOneTime || uid == 0)
        return true;
    if (first.GetLong(FID_AGENDA_RECURRING_UID) != 0)
        return true;   // made already, by an earlier save of this activity
    const LinkInfo hook = HookOf(first, givenHook);
    const bool bReminders = first.GetLong(FID_AGENDA_REMINDER) != 0;
    bool bDone = false;
    {
        SeriesTransaction transaction({first.GetVolume(), bReminders ? alerts : nullptr, LinksTableFor(true)});
        bDone = first.SetShort(FID_AGENDA_RECURRING, static_cast<std::int16_t>(code)) == kDbOk
                && first.SetShort(FID_AGENDA_DURATION, static_cast<std::int16_t>(span)) == kDbOk
                && first.SetShort(FID_AGENDA_DAY_OF_WEEK, static_cast<std::int16_t>(weekday)) == kDbOk
                && first.SetLong(FID_AGENDA_RECURRING_UID, uid) == kDbOk && first.Modify() == kDbOk
                && MakeOccurrences(code, span, weekday, first, alerts, hook) && transaction.Commit();
    }
    // A rolled-back series leaves the first activity as it was stored before.
    StandOn(first, uid);
    return bDone;
}

namespace {

// How many activities go in one write between two looks at Cancel.
constexpr std::size_t kDeleteChunk = 256;

// The series' activities that go, with their reminder rows (0: none), in the
// order of the table's series index.
struct SeriesMembers {
    std::vector<std::int32_t> uids;
    std::vector<std::int32_t> reminders;
};

// Read in one statement over the series index: all of them, or only those
// still ahead of now (today without a time counts as ahead).
bool ReadSeriesMembers(AgendaVol& series, std::int32_t seriesUid, bool bOnlyUpcoming, SeriesMembers& members)
{
    std::vector<DbRecord> rows;
    if (series.SelectRecords({{FID_AGENDA_RECURRING_UID, DbMatch::Equal, std::int64_t{seriesUid}}}, rows) != kDbOk)
        return false;
    const QDateTime now = ClockNow();
    const Date today(now.date().month(), now.date().day(), now.date().year());
    const auto seconds = static_cast<std::uint32_t>(now.time().msecsSinceStartOfDay() / 1000);
    AgendaRec activity(series);
    for (DbRecord& row : rows) {
        std::swap(activity.GetBuffer(), row);
        const Date day = activity.GetDate(FID_AGENDA_START_DATE);
        const Time time = activity.GetTime(FID_AGENDA_START_TIME);
        const bool bAhead = day > today || (day == today && (time.IsNull() || time.GetSeconds() > seconds));
        if (!bOnlyUpcoming || bAhead) {
            members.uids.push_back(activity.GetUid());
            members.reminders.push_back(std::max<std::int32_t>(activity.GetLong(FID_AGENDA_REMINDER), 0));
        }
        std::swap(activity.GetBuffer(), row);
    }
    return true;
}

// Deletes the members as AgendaVol's DeleteRecord would one by one (each
// activity with its reminder row and links), but as sets: a chunk of
// activities in one write, then their reminder rows in one, every link in one
// batch a table once the deletion stands. The activities and the reminder
// rows are each one transaction: what was deleted before a Cancel or a
// failure (a record another user holds) is committed, as it would be row by
// row. The number of activities deleted.
int DeleteSeriesMembers(AgendaVol& series, const SeriesMembers& members)
{
    const auto busy = Seam<DbProgress>::Get().BeginBusy(QStringLiteral("Deleting %ld recurring activity(s)."));
    AlertsVol alerts;
    const bool bReminders = std::any_of(members.reminders.begin(), members.reminders.end(),
                                        [](std::int32_t uid) { return uid > 0; });
    const bool bAlerts = bReminders && alerts.Open();
    int deleted = 0;
    bool bActivitiesGone = false;
    {
        DeferredLinkRemoval links;
        SeriesTransaction transaction({bAlerts ? &alerts : nullptr, &series});
        std::vector<std::int32_t> gone;
        std::vector<std::int32_t> rows;
        for (std::size_t at = 0; at < members.uids.size() && !busy->IsCancelled(); at += kDeleteChunk) {
            const std::size_t end = std::min(at + kDeleteChunk, members.uids.size());
            const std::vector<std::int32_t> chunk(members.uids.begin() + static_cast<std::ptrdiff_t>(at),
                                                  members.uids.begin() + static_cast<std::ptrdiff_t>(end));
            const DbResult result = series.DeleteRecordsByUid(chunk, &gone);
            // gone keeps the chunk's order: the reminder rows of those that went.
            rows.clear();
            for (std::size_t i = at, g = 0; i < end && g < gone.size(); ++i) {
                if (members.uids[i] != gone[g])
                    continue;
                ++g;
                if (members.reminders[i] > 0)
                    rows.push_back(members.reminders[i]);
            }
            // The activities are going away: their rows need no owner bookkeeping.
            if (bAlerts && !rows.empty())
                (void)alerts.DeleteRecordsByUid(rows);   // a row that stays has no owner and is passed over
            for (std::size_t i = 0; i < gone.size(); ++i)
                busy->Step();
            deleted += static_cast<int>(gone.size());
            if (result != kDbOk)
                break;
        }
        // Each table's links go once its deletion stands (a failure is reported inside).
        (void)transaction.Commit([&](const Volume& table) {
            links.Flush(table.GetName());
            bActivitiesGone = bActivitiesGone || &table == &series;
        });
    }
    if (bAlerts)
        (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    // A failed commit of the activities deleted none of them.
    return bActivitiesGone ? deleted : 0;
}

}   // namespace

int DeleteRecurringActivities(Volume& table, std::int32_t seriesUid, bool bOnlyUpcoming)
{
    if (seriesUid == 0)
        return 0;
    AgendaVol series(table.GetName());
    if (!series.Open(FID_AGENDA_RECURRING_UID))
        return 0;
    int deleted = 0;
    if (series.SeekLong(FID_AGENDA_RECURRING_UID, seriesUid, false) != 0) {
        (void)ErrorBox("Unable to locate recurring activity %ld.", static_cast<long>(seriesUid));
    } else {
        SeriesMembers members;
        if (ReadSeriesMembers(series, seriesUid, bOnlyUpcoming, members))
            deleted = DeleteSeriesMembers(series, members);
    }
    (void)series.Close();   // a short-lived cursor; a failure is reported inside
    return deleted;
}
