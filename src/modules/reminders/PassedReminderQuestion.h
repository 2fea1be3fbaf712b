#pragma once
// Whether to keep a reminder whose due moment has already passed. The
// default asks with PassedReminderDlg; tests register their answer.
#include "util/Seam.h"

class PassedReminderQuestion {
public:
    virtual ~PassedReminderQuestion() = default;
    // true: keep the reminder (Yes).
    [[nodiscard]] virtual bool KeepPassedReminder() = 0;
};

template <>
PassedReminderQuestion& Seam<PassedReminderQuestion>::Default();
