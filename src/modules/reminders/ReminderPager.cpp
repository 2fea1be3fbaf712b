/*
 * Supplies the pager used while none is registered: it reports itself unconfigured and each page
 * unsent.
 */
#include "modules/reminders/ReminderPager.h"

namespace {

class NoPager final : public ReminderPager {
public:
    bool IsConfigured() override { return false; }
    bool SendPage(const QString&, const QString&) override { return false; }
};

}  // namespace

template <> ReminderPager& Seam<ReminderPager>::Default()
{
    static NoPager none;
    return none;
}
