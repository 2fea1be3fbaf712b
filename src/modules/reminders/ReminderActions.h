#pragma once
// The actions of due reminders (_Action): 1 start a program, 2 send mail,
// 3 page. A program starts from the argument vector its command line splits
// into, never through a shell, and only when this installation's dialogs
// sealed the row; an unsealed program, and a page while no paging program
// is set up (ReminderPager), are shown in the notification window instead,
// with a note.
#include <QString>

class AlertsRec;

enum ReminderAction : int {
    kActionNone = 0,
    kActionRunProgram = 1,
    kActionSendMail = 2,
    kActionPage = 3,
};

// Whether the action pass carries out the row's action (any action but the
// ones the notification window shows instead).
bool IsActionPassRow(const AlertsRec& row);
// Whether the notification window shows the row: no action, or one shown
// instead, and not a row that has nothing left to tell.
bool IsPopupPassRow(const AlertsRec& row);
// A contact's call back or birthday that stays in the table once handled,
// silenced (no pop-up, no sound, no action): it is never handled again.
bool IsSilencedOwnerRow(const AlertsRec& row);
// Carries out the row's action; true when it was done.
[[nodiscard]] bool RunReminderAction(const AlertsRec& row);
// The note the notification window adds for an action shown instead; empty for none.
QString ShownActionNote(const AlertsRec& row);

// Plays the [Sounds] file of a sound name unless sounds are switched off; a
// sound that cannot be played gives the beep for this reminder, and the
// sounds stay on for the others.
void PlayReminderSound(const QString& soundName);
