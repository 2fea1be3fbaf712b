#pragma once
// Opening the record a reminder belongs to, after Go To in its notification.
// The record modules (contacts, to-dos, the calendar) live above this one and
// register the opener; the default opens nothing.
#include "util/Seam.h"

class LinkInfo;

class ReminderRecordOpener {
public:
    virtual ~ReminderRecordOpener() = default;
    // Opens the record named; false when it cannot.
    [[nodiscard]] virtual bool OpenRecord(const LinkInfo& record) = 0;
};

template <>
ReminderRecordOpener& Seam<ReminderRecordOpener>::Default();
