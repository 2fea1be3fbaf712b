/*
 * Rewrites the rows of one birthday series from a single source row. The table is opened on the
 * _Recurring Uid index, so the rows of a series lie together and the loop ends at the first row
 * with another uid. The source's values are read once before the loop; only the two years change
 * from row to row.
 */
#include "modules/reminders/BirthdaySeries.h"

#include "db/DbProgress.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/Time.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kUpdatingBirthdaysId = 5194;   // "Updating %ld recurring birthday(s)."

constexpr unsigned kIdsBirthdayNotFound = 5154;

Date InYear(Date date, int year)
{
    date.SetYear(year);
    return date;
}

}   // namespace

bool UpdateBirthdaySeries(const AlertsRec& source)
{
    AlertsVol alerts;
    if (!alerts.Open(AlertsVol::kRecurringUid))
        return false;
    const std::int32_t seriesUid = source.GetRecurringUid();
    // _Recurring Uid is a text field, so the number is sought as text. A uid of 0 means no series
    // and is reported like one that is not found.
    if (seriesUid == 0 || alerts.SeekText(AlertsVol::kRecurringUid, QString::number(seriesUid), false) != 0) {
        (void)WarningBox(kIdsBirthdayNotFound, static_cast<long>(seriesUid));
        (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
        return true;
    }
    const auto busy = Seam<DbProgress>::Get().BeginBusy(LoadResString(kUpdatingBirthdaysId));
    const Date alertDate = source.GetDate(AlertsVol::kAlertDate);
    const Date notifyDate = source.GetDate(AlertsVol::kNotifyDate);
    const Time alertTime = source.GetTime(AlertsVol::kAlertTime);
    const Time notifyTime = source.GetTime(AlertsVol::kNotifyTime);
    // Two counters, because the notice may fall in the year before the event: an alert on 2
    // January 2027 notified on 30 December 2026 is followed by 2 January 2028 and 30 December
    // 2027.
    int alertYear = alertDate.GetYear();
    int notifyYear = notifyDate.GetYear();
    bool bDone = true;
    AlertsRec row(alerts);
    while (!busy->IsCancelled()) {
        if (row.Read() != kDbOk || row.GetRecurringUid() != seriesUid)
            break;
        // All fields are set before any result is checked, and one refusal keeps the row from
        // being written. The action, its text and its seal must be copied together, since the seal
        // is computed from the other two.
        const DbResult results[] = {
            row.SetDate(AlertsVol::kAlertDate, InYear(alertDate, alertYear)),
            row.SetTime(AlertsVol::kAlertTime, alertTime),
            row.SetDate(AlertsVol::kNotifyDate, InYear(notifyDate, notifyYear)),
            row.SetTime(AlertsVol::kNotifyTime, notifyTime),
            row.SetShort(AlertsVol::kShowPopup, source.GetShort(AlertsVol::kShowPopup)),
            row.SetString(AlertsVol::kSoundName, source.GetString(AlertsVol::kSoundName)),
            row.SetShort(AlertsVol::kAction, source.GetShort(AlertsVol::kAction)),
            row.SetString(AlertsVol::kActionInfo, source.GetString(AlertsVol::kActionInfo)),
            row.SetString(AlertsVol::kUserName, source.GetString(AlertsVol::kUserName)),   // the action's seal
            row.SetShort(AlertsVol::kLeadTime, source.GetShort(AlertsVol::kLeadTime)),
            row.SetShort(AlertsVol::kLeadUnit, source.GetShort(AlertsVol::kLeadUnit)),
        };
        bool bSet = true;
        for (const DbResult r : results)
            bSet = bSet && r == kDbOk;
        if (!bSet || row.Modify() != kDbOk) {
            bDone = false;
            break;
        }
        busy->Step();
        ++alertYear;
        ++notifyYear;
        if (alerts.Next() != kDbOk)
            break;
    }
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    return bDone;
}
