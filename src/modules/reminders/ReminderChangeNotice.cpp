/*
 * Supplies the default notice, which does nothing, and reports changes made outside a scan pass
 * with bPopups false.
 */
#include "modules/reminders/ReminderChangeNotice.h"

namespace {

class NoNotice final : public ReminderChangeNotice {
public:
    void RemindersChanged(bool) override {}
};

}   // namespace

template <>
ReminderChangeNotice& Seam<ReminderChangeNotice>::Default()
{
    static NoNotice notice;
    return notice;
}

void NotifyAlertsChanged() { Seam<ReminderChangeNotice>::Get().RemindersChanged(false); }
