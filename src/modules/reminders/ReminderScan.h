#pragma once
// The reminder scan, run by the scan timer on the program's one thread. The
// action pass carries out the actions of the due reminders; the pop-up pass
// shows the notification window for each due reminder without one, one after
// the other. Both walk the ALERTS table in its due-moment order from its
// start and stop at the first row not yet due. A handled reminder is retired.
// Nothing runs while a ReminderScanLock is held or another program of the
// user has the scan's turn (ReminderScanTurn); a pass already running (a tick
// inside a notification's loop) is not entered again.
class AlertsRec;
class AlertsVol;

// One scan: the action pass, then the pop-up pass unless all pop-ups are off.
void RunReminderScan();
// The action pass alone.
void RunReminderActions();

// Writes the snoozed row (its new due moment already in its buffer) and
// stands on the row that followed it; false when it was the last or that row
// is gone.
[[nodiscard]] bool SnoozeReminder(AlertsVol& alerts, AlertsRec& row);
// Snoozes the row and every further due row to the row's due moment.
void SnoozeAllReminders(AlertsVol& alerts, AlertsRec& row);
