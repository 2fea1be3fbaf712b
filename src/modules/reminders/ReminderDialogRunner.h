#pragma once
// The stand-alone Reminder dialog on one ALERTS row, for the modules that
// cannot reach the calendar where the dialog lives (the contact dialog's
// Reminder... buttons). The calendar registers the dialog; the default shows
// nothing and answers that nothing changed.
#include "util/Seam.h"

#include <cstdint>

class QWidget;

class ReminderDialogRunner {
public:
    virtual ~ReminderDialogRunner() = default;
    // Runs the dialog on the row of the uid; true when it was closed with OK.
    virtual bool Run(QWidget* parent, std::int32_t uid) = 0;
};

template <>
ReminderDialogRunner& Seam<ReminderDialogRunner>::Default();
