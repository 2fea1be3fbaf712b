#pragma once
// The Phone Book's views read their contacts again after the reminders'
// pop-up pass, which silences call backs and birthdays.
#include "modules/reminders/ReminderChangeNotice.h"

class ContactReminderNotice final : public ReminderChangeNotice {
public:
    void RemindersChanged(bool bPopups) override;
};
