#include "modules/reminders/ReminderSchedule.h"

#include "browser/links/LinkOps.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/LinksVol.h"
#include "db/DbProgress.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/PassedReminderQuestion.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/dbengine/DbCursor.h"
#include "util/Date.h"
#include "util/Time.h"
#include "util/ResString.h"

namespace {

enum : unsigned {
    kSchedulingRemindersId = 5192,   // "Scheduling %ld recurring reminder(s)."
    kSchedulingBirthdaysId = 5193,   // "Scheduling %ld recurring birthday(s)."
};

// A series is written in batches, each one transaction over its rows and
// their links, the links of a batch made together: a row then costs little
// more than a plain insert, and other users wait for one batch at most. A
// batch whose links or commit fail fails the series; the rows of the batches
// before it stay.
class SeriesBatch {
public:
    static constexpr std::size_t kRows = 32;

    SeriesBatch(Volume& alerts, const LinkInfo& hook)
        : m_alerts(alerts), m_hook(hook),
          m_links(hook.uid != 0 && GetCreateLinks() != 0 ? LinksVol::GetHookLinksVol() : nullptr)
    {
        Begin();
    }
    // A batch still open when the series ends early (an abandoned command) is kept.
    ~SeriesBatch() { (void)End(); }
    SeriesBatch(const SeriesBatch&) = delete;
    SeriesBatch& operator=(const SeriesBatch&) = delete;

    // The row just inserted; a full batch is written out.
    bool Add(const LinkInfo& row)
    {
        if (m_hook.uid != 0)
            m_chains.push_back(row);
        if (++m_rows % kRows != 0)
            return true;
        const bool bWritten = End();
        Begin();
        return bWritten;
    }
    // Links and commits what the batch holds.
    [[nodiscard]] bool End()
    {
        // The rows were inserted just now: no link of theirs can exist yet.
        bool bWritten = m_chains.empty() || CreateLinksOfHook(m_hook, m_chains, true) == 0;
        m_chains.clear();
        if (m_bLinks)
            bWritten = Commit(*m_links) && bWritten;
        if (m_bAlerts)
            bWritten = Commit(m_alerts) && bWritten;
        m_bLinks = m_bAlerts = false;
        return bWritten;
    }

private:
    // A commit that failed (shown inside) may leave its transaction open: it
    // is rolled back, so no later write of the table joins the lost batch.
    static bool Commit(Volume& table)
    {
        if (table.CommitTransaction() == kDbOk)
            return true;
        (void)table.GetCursor().RollbackTransaction();   // none left open: nothing to do
        return false;
    }
    void Begin()
    {
        m_bAlerts = m_alerts.BeginTransaction() == kDbOk;
        m_bLinks = m_links != nullptr && m_links->BeginTransaction() == kDbOk;
    }

    Volume& m_alerts;
    const LinkInfo& m_hook;
    Volume* m_links;
    std::vector<LinkInfo> m_chains;
    bool m_bAlerts = false;
    bool m_bLinks = false;
    std::size_t m_rows = 0;
};

}   // namespace

bool SetReminderTimes(AlertsRec& row, int leadUnit, std::int16_t leadTime, const Date& eventDate,
                      const Time& eventTime)
{
    const Time held = row.GetTime(AlertsVol::kNotifyTime);
    ReminderMoment due = ComputeReminderTimes(eventDate, eventTime, leadUnit, leadTime, held);
    // Only a blank Notify Time reads as now; a row that holds no time (a
    // birthday, a call back) keeps none.
    if (eventTime.IsNull() && held.IsNull() && !row.IsBlank(AlertsVol::kNotifyTime))
        due.notifyTime = held;
    const DbResult results[] = {
        row.SetDate(AlertsVol::kAlertDate, eventDate),
        row.SetTime(AlertsVol::kAlertTime, eventTime),
        row.SetShort(AlertsVol::kLeadTime, due.leadTime),
        row.SetShort(AlertsVol::kLeadUnit, due.leadUnit),
        row.SetDate(AlertsVol::kNotifyDate, due.notifyDate),
        row.SetTime(AlertsVol::kNotifyTime, due.notifyTime),
    };
    for (const DbResult r : results) {
        if (r != kDbOk)
            return false;
    }
    if (row.GetType() == kReminderBirthday || GetDisableReminderWarning()
        || IsNotifyMomentAhead(due.notifyDate, due.notifyTime))
        return true;
    return Seam<PassedReminderQuestion>::Get().KeepPassedReminder();
}

bool GenerateRecurringReminders(AlertsRec& first, const LinkInfo* givenHook)
{
    const int code = first.GetShort(AlertsVol::kRecurring);
    if (code == kRecurOneTime || first.GetUid() == 0)
        return true;
    LinkInfo hook;
    if (givenHook != nullptr)
        hook = *givenHook;
    else if (!FindHookOfChain(hook, first.GetLinkInfo()))
        hook = LinkInfo();

    const Date start = first.GetDate(AlertsVol::kAlertDate);
    const auto dayOfWeek = static_cast<std::uint16_t>(first.GetShort(AlertsVol::kDayOfWeek));
    const int weekday = dayOfWeek & 0xFF;
    const int span = dayOfWeek >> 8;
    // Every step of the expansion moves forward and stops before the span's end.
    const std::vector<Date> dates = ExpandSeries(start, code, weekday, span);

    const auto busy = Seam<DbProgress>::Get().BeginBusy(
        LoadResString(first.GetType() == kReminderBirthday ? kSchedulingBirthdaysId : kSchedulingRemindersId));
    const int unit = first.GetShort(AlertsVol::kLeadUnit);
    const std::int16_t lead = first.GetShort(AlertsVol::kLeadTime);
    const Time eventTime = first.GetTime(AlertsVol::kAlertTime);
    if (dates.empty() || first.GetVolume() == nullptr)
        return true;
    SeriesBatch batch(*first.GetVolume(), hook);
    for (const Date& date : dates) {
        // Whatever ends the series, the rows made so far keep their links.
        if (busy->IsCancelled() || !SetReminderTimes(first, unit, lead, date, eventTime)) {
            // The series stops here either way; the rows made so far stay when their batch commits.
            (void)batch.End();
            return false;
        }
        const int inserted = first.Insert(true);
        if (inserted == -1)
            continue;   // a duplicate of a row already there
        if (inserted != 0) {
            (void)batch.End();   // as above: the series is not whole
            return false;
        }
        busy->Step();
        if (!batch.Add(first.GetLinkInfo()))
            return false;
    }
    return batch.End();
}
