#pragma once
// A contact's two kinds of reminders in the ALERTS table: the call back on
// its Call Back Date (its uid in Call Back Scheduled) and the birthday series,
// one row a year for ten years (the first row's uid, also the series uid, in
// Display Birthday). Each row names the contact as its owner and is linked
// to it. The contact dialog runs the after-save steps; copies get their own
// reminders through ContactCopyReminders.
#include "util/Date.h"

class AlertsVol;
class ContactRec;

// Both need the contact as the current record of its table: they write the
// new uid into it. False at the first failure.
[[nodiscard]] bool ScheduleCallBack(ContactRec& contact, AlertsVol& alerts);
[[nodiscard]] bool ScheduleBirthdays(ContactRec& contact, AlertsVol& alerts);

// The call-back box of the contact dialog as it was saved.
struct CallBackChoice {
    bool bEnabled = true;
    bool bChecked = false;
    Date date = Date();         // in the combo
    Date loadedDate = Date();   // when the dialog opened
};

// The Personal page's "Display on Calendar" as it was saved.
struct BirthdayChoice {
    bool bEnabled = true;
    bool bChecked = false;
    Date birthday = Date();         // in the combo
    Date loadedBirthday = Date();   // when the dialog opened
};

// After a contact was saved: schedules, moves or deletes its call back; false
// fails the save. bChanged tells that a reminder changed.
[[nodiscard]] bool SaveContactCallBack(ContactRec& contact, const CallBackChoice& choice, bool& bChanged);
// After a contact was saved: makes, moves or deletes its birthday series.
[[nodiscard]] bool SaveContactBirthday(ContactRec& contact, const BirthdayChoice& choice, bool& bChanged);
