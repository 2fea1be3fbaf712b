#include "modules/reminders/ReminderSchedule.h"

#include "browser/LinkOps.h"
#include "db/DbProgress.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/PassedReminderQuestion.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/Date.h"
#include "util/Time.h"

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

    const auto busy = Seam<DbProgress>::Get().BeginBusy(first.GetType() == kReminderBirthday
                                                          ? QStringLiteral("Scheduling %ld recurring birthday(s).")
                                                          : QStringLiteral("Scheduling %ld recurring reminder(s)."));
    const int unit = first.GetShort(AlertsVol::kLeadUnit);
    const std::int16_t lead = first.GetShort(AlertsVol::kLeadTime);
    const Time eventTime = first.GetTime(AlertsVol::kAlertTime);
    for (const Date& date : dates) {
        if (busy->IsCancelled())
            return false;
        if (!SetReminderTimes(first, unit, lead, date, eventTime))
            return false;
        const int inserted = first.Insert(true);
        if (inserted == -1)
            continue;   // a duplicate of a row already there
        if (inserted != 0)
            return false;
        if (hook.uid != 0 && CreateLink(hook, first.GetLinkInfo(), true) != 0)
            return false;
        busy->Step();
    }
    return true;
}
