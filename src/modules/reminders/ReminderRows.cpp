#include "modules/reminders/ReminderRows.h"

#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderOwners.h"
#include "modules/reminders/ReminderTypes.h"
#include "db/DbProgress.h"
#include "util/Clock.h"
#include "util/Date.h"
#include "util/ErrorReport.h"
#include "util/Time.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kDeletingRemindersId = 5195;   // "Deleting %ld recurring reminder(s)."

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 2, 0);

// How many rows of a series go in one write.
constexpr std::size_t kDeleteChunk = 256;

Date Today()
{
    const QDate today = ClockToday();
    return Date(today.month(), today.day(), today.year());
}

std::uint32_t SecondsNow() { return static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000); }

// Whether the event of the row lies ahead of the present; a row of today
// without a time counts as ahead.
bool IsEventAhead(const AlertsRec& row)
{
    const Date date = row.GetDate(AlertsVol::kAlertDate);
    const Date today = Today();
    if (date != today)
        return date > today;
    const Time time = row.GetTime(AlertsVol::kAlertTime);
    return time.IsNull() || time.GetSeconds() > SecondsNow();
}

}  // namespace

DueMoment DueMomentNow()
{
    const QDateTime now = ClockNow();
    const QDate today = now.date();
    return {Date(today.month(), today.day(), today.year()).GetDayNumber(),
            static_cast<std::uint32_t>(now.time().msecsSinceStartOfDay() / 1000)};
}

bool IsReminderDue(const Date& notifyDate, const Time& notifyTime, const DueMoment& now)
{
    const std::int32_t day = notifyDate.GetDayNumber();
    if (day != now.dayNumber)
        return day < now.dayNumber;
    return notifyTime.IsNull() || now.seconds >= notifyTime.GetSeconds();
}

bool IsReminderDue(const Date& notifyDate, const Time& notifyTime)
{
    return IsReminderDue(notifyDate, notifyTime, DueMomentNow());
}

bool IsReminderDue(const AlertsRec& row, const DueMoment& now)
{
    return IsReminderDue(row.GetDate(AlertsVol::kNotifyDate), row.GetTime(AlertsVol::kNotifyTime), now);
}

bool IsReminderDue(const AlertsRec& row) { return IsReminderDue(row, DueMomentNow()); }

bool IsPlaceholderRow(const AlertsRec& row)
{
    return row.GetOwnerType() == kOwnerContact && row.GetOwnerUid() <= 0
           && row.GetString(AlertsVol::kMessage).isEmpty();
}

bool SkipToUntimedRowsOfToday(AlertsVol& alerts, const AlertsRec& notDue, const DueMoment& now)
{
    const Date today(now.dayNumber);
    if (notDue.GetDate(AlertsVol::kNotifyDate) != today
        || notDue.GetTime(AlertsVol::kNotifyTime).IsNull())
        return false;
    AlertsRec key(alerts);
    key.Clear();
    Time untimed;
    untimed.SetNull();
    if (key.SetDate(AlertsVol::kNotifyDate, today) != kDbOk || key.SetTime(AlertsVol::kNotifyTime, untimed) != kDbOk)
        return false;
    return alerts.SeekKey(key, 2, DbSearchCond::GreaterEqual) == 0;
}

std::vector<std::int32_t> CollectDueReminders(AlertsVol& alerts)
{
    std::vector<std::int32_t> due;
    if (!alerts.IsPrimaryKey() && alerts.SwitchToIndex(0) != kDbOk)
        return due;
    AlertsRec row(alerts);
    bool bSkipped = false;
    const DueMoment now = DueMomentNow();
    for (DbResult r = alerts.First(); r == kDbOk; r = alerts.Next()) {
        if (row.Read() != kDbOk)
            break;
        if (!IsReminderDue(row, now)) {
            if (bSkipped || !SkipToUntimedRowsOfToday(alerts, row, now))
                break;
            bSkipped = true;
            if (row.Read() != kDbOk || !IsReminderDue(row, now))
                break;
        }
        if (row.GetUid() != 0 && !IsPlaceholderRow(row))
            due.push_back(row.GetUid());
    }
    return due;
}

DbResult RetireReminder(AlertsVol& alerts)
{
    if (!alerts.IsPrimaryKey())
        ReportError(kSite | __LINE__, "IsPrimaryKey()");
    AlertsRec row(alerts);
    if (const DbResult r = row.Read(); r != kDbOk)
        return r;
    const int type = row.GetType();
    const int owner = row.GetOwnerType();
    const std::int32_t ownerUid = row.GetOwnerUid();
    if (!IsContactCallBack(type, owner, ownerUid) && !IsContactBirthday(type, owner, ownerUid))
        return alerts.DeleteRecord();
    DbResult r = row.SilenceReminder();
    if (r == kDbOk)
        r = row.Modify();
    if (r != kDbOk)
        return r;
    // Past the last row the cursor stands at the end; the scan's next read
    // tells it so.
    (void)alerts.Next();
    return kDbOk;
}

int DeleteRecurringReminders(std::int32_t seriesUid, bool bOnlyUpcoming)
{
    if (seriesUid == 0)
        return 0;
    AlertsVol alerts;
    if (!alerts.Open(AlertsVol::kRecurringUid))
        return 0;
    // The series' rows in one statement over the series field, then deleted
    // as sets, a chunk in one write. Cancel is looked at before each row is
    // taken, as it was when the rows went one by one.
    std::vector<DbRecord> members;
    int deleted = 0;
    if (alerts.SelectRecords({{AlertsVol::kRecurringUid, DbMatch::Equal, QString::number(seriesUid)}}, members) == kDbOk
        && !members.empty()) {
        const auto busy = Seam<DbProgress>::Get().BeginBusy(LoadResString(kDeletingRemindersId));
        AlertsRec row(alerts);
        std::vector<std::int32_t> chunk;
        std::vector<std::size_t> taken;   // the member of each uid of the chunk
        std::vector<std::int32_t> gone;
        bool bStopped = false;
        for (std::size_t at = 0; at < members.size() && !bStopped;) {
            chunk.clear();
            taken.clear();
            for (; at < members.size() && chunk.size() < kDeleteChunk; ++at) {
                std::swap(row.GetBuffer(), members[at]);
                const bool bTake = row.GetRecurringUid() == seriesUid && (!bOnlyUpcoming || IsEventAhead(row));
                const std::int32_t uid = row.GetUid();
                std::swap(row.GetBuffer(), members[at]);
                if (!bTake || uid == 0)
                    continue;
                if (busy->IsCancelled()) {
                    bStopped = true;
                    break;
                }
                chunk.push_back(uid);
                taken.push_back(at);
                busy->Step();
            }
            if (chunk.empty())
                break;
            // Stops at a row another user holds (reported inside); those before it stay gone.
            bStopped = alerts.DeleteRecordsByUid(chunk, &gone) != kDbOk || bStopped;
            // gone keeps the chunk's order. Each row that went first, then its
            // owner's bookkeeping, as the table's own deletion does.
            for (std::size_t i = 0, g = 0; i < chunk.size() && g < gone.size(); ++i) {
                if (chunk[i] != gone[g])
                    continue;
                ++g;
                std::swap(row.GetBuffer(), members[taken[i]]);
                (void)UpdateOwnerOfReminder(row, true, false);   // a missing owner is skipped
                std::swap(row.GetBuffer(), members[taken[i]]);
            }
            deleted += static_cast<int>(gone.size());
        }
    }
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    return deleted;
}
