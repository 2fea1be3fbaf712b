#pragma once
// What a reminder's "Send Message to Pager" action needs of the paging
// program, which lives above the reminders and registers itself; the
// default has none (the page is shown in the notification window instead).
#include "util/Seam.h"

#include <QString>

class ReminderPager {
public:
    virtual ~ReminderPager() = default;
    virtual bool IsConfigured() = 0;
    // One page: "service,PIN" as the reminder holds them, and the message;
    // true when it was sent.
    virtual bool SendPage(const QString& serviceAndPin, const QString& message) = 0;
};

template <> ReminderPager& Seam<ReminderPager>::Default();
