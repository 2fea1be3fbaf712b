/*
 * Supplies the default runner, which opens no window and answers false for any uid.
 */
#include "modules/reminders/ReminderDialogRunner.h"

namespace {

class NoReminderDialog final : public ReminderDialogRunner {
public:
    bool Run(QWidget*, std::int32_t) override { return false; }
};

}   // namespace

template <>
ReminderDialogRunner& Seam<ReminderDialogRunner>::Default()
{
    static NoReminderDialog none;
    return none;
}
