#include "modules/reminders/ReminderScan.h"

#include "framework/base/WaitCursor.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderActions.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/ReminderNotifyDlg.h"
#include "modules/reminders/ReminderRecordOpener.h"
#include "modules/reminders/ReminderRows.h"
#include "modules/reminders/ReminderScanLock.h"
#include "modules/reminders/ReminderScanTurn.h"
#include "modules/reminders/ReminderSettings.h"

#include <QApplication>

#include <utility>

namespace {

bool s_bPopupPassRunning = false;
bool s_bActionPassRunning = false;

// Sets a running flag for a pass's lifetime.
class PassFlag {
public:
    explicit PassFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~PassFlag() { m_flag = false; }
    PassFlag(const PassFlag&) = delete;
    PassFlag& operator=(const PassFlag&) = delete;

private:
    bool& m_flag;
};

// Retires the current row; false when the pass is to end (the table held only
// this row, or the retirement failed and would only fail again).
bool RetireAndGoOn(AlertsVol& alerts, DbResult* result = nullptr)
{
    const bool bOnlyRow = alerts.GetRecordCount() == 1;
    const DbResult r = RetireReminder(alerts);
    if (result != nullptr)
        *result = r;
    return r == kDbOk && !bOnlyRow;
}

// Where a pass's walk goes after a row it handled.
enum class Step { Next, Stay, Stop };

// Walks the due rows in due order from the first; rows the pass does not
// take are stepped over, each row it takes rings its sound and is handled.
// Stay reads the row the table now stands on (a retired row's successor).
template <class Handle>
void WalkDueRows(AlertsVol& alerts, AlertsRec& row, bool (*takes)(const AlertsRec&), Handle handle)
{
    bool bSkipped = false;
    DueMoment now = DueMomentNow();
    for (DbResult r = alerts.First(); r == kDbOk;) {
        if (row.Read() != kDbOk)
            return;
        if (!IsReminderDue(row, now)) {
            if (bSkipped || !SkipToUntimedRowsOfToday(alerts, row, now))
                return;
            bSkipped = true;
            continue;
        }
        if (IsPlaceholderRow(row) || !takes(row)) {
            r = alerts.Next();
            continue;
        }
        PlayReminderSound(row.GetString(AlertsVol::kSoundName));
        const Step step = handle();
        now = DueMomentNow();   // a notification or an action took its time
        switch (step) {
        case Step::Next: r = alerts.Next(); break;
        case Step::Stay: break;
        case Step::Stop: return;
        }
    }
}

}   // namespace

void RunReminderActions()
{
    if (s_bActionPassRunning)
        return;
    const ReminderScanTurn turn;
    if (!turn.IsHeld())
        return;   // another program of the user is scanning
    AlertsVol alerts;
    if (!alerts.Open())
        return;
    PassFlag running(s_bActionPassRunning);
    int done = 0;
    AlertsRec row(alerts);
    WalkDueRows(alerts, row, IsActionPassRow, [&] {
        if (!RunReminderAction(row))
            return Step::Next;   // tried again at the next scan
        ++done;
        return RetireAndGoOn(alerts) ? Step::Stay : Step::Stop;
    });
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    if (done != 0)
        Seam<ReminderChangeNotice>::Get().RemindersChanged(false);
}

bool SnoozeReminder(AlertsVol& alerts, AlertsRec& row)
{
    const bool bLast = alerts.GetSeqNo() >= alerts.GetRecordCount();
    std::int32_t nextUid = 0;
    if (!bLast) {
        if (alerts.Next() != kDbOk)
            return false;
        nextUid = alerts.ReadCurrentUid();
        if (alerts.Prior() != kDbOk)
            return false;
    }
    if (row.Modify() != kDbOk || bLast)
        return false;
    return nextUid != 0 && alerts.FindUid(nextUid) == 0;
}

void SnoozeAllReminders(AlertsVol& alerts, AlertsRec& row)
{
    const Date date = row.GetDate(AlertsVol::kNotifyDate);
    const Time time = row.GetTime(AlertsVol::kNotifyTime);
    while (SnoozeReminder(alerts, row)) {
        if (row.Read() != kDbOk || !IsReminderDue(row))
            return;
        if (row.SetDate(AlertsVol::kNotifyDate, date) != kDbOk || row.SetTime(AlertsVol::kNotifyTime, time) != kDbOk)
            return;
    }
}

void RunReminderScan()
{
    if (ReminderScanLock::IsHeld())
        return;
    const ReminderScanTurn turn;
    if (!turn.IsHeld())
        return;   // another program of the user is scanning
    RunReminderActions();
    if (s_bPopupPassRunning || GetDisableAllReminders())
        return;
    AlertsVol alerts;
    if (!alerts.Open())
        return;
    PassFlag running(s_bPopupPassRunning);
    int shown = 0;
    AlertsRec row(alerts);
    WalkDueRows(alerts, row, IsPopupPassRow, [&] {
        const QString note = ShownActionNote(row);
        if (row.GetShort(AlertsVol::kShowPopup) == 0 && note.isEmpty()) {
            // Its sound was its notice: once rung it is handled, or it would
            // ring at every scan.
            DbResult retired = kDbOk;
            const bool bGoOn = RetireAndGoOn(alerts, &retired);
            if (retired == kDbOk)
                ++shown;   // handled as if shown
            if (bGoOn)
                return Step::Stay;
            return retired == kDbOk ? Step::Stop : Step::Next;
        }
        ++shown;
        ReminderNotifyDlg dlg(QApplication::activeWindow(), row, note);
        (void)dlg.Execute();   // the result code tells how it ended
        WaitCursor wait;
        const int result = dlg.GetResultCode();
        if (result == ReminderNotifyDlg::kDismissed) {
            const LinkInfo goTo = dlg.GetGoToLink();
            DbResult retired = kDbOk;
            const bool bGoOn = RetireAndGoOn(alerts, &retired);
            if (retired == kDbOk && goTo.uid != 0)
                (void)Seam<ReminderRecordOpener>::Get().OpenRecord(goTo);
            // After a failed retirement the same row is shown again.
            return !bGoOn && retired == kDbOk ? Step::Stop : Step::Stay;
        }
        if (result == ReminderNotifyDlg::kSnoozed)
            return SnoozeReminder(alerts, row) ? Step::Stay : Step::Stop;
        if (result == ReminderNotifyDlg::kAllSnoozed)
            SnoozeAllReminders(alerts, row);
        return Step::Stop;
    });
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    if (shown != 0)
        Seam<ReminderChangeNotice>::Get().RemindersChanged(true);
}
