/*
 * Supplies the opener used while none is registered; it answers false whatever record it is given.
 */
#include "modules/reminders/ReminderRecordOpener.h"

namespace {

class NoRecordOpener final : public ReminderRecordOpener {
public:
    bool OpenRecord(const LinkInfo&) override { return false; }
};

}   // namespace

template <>
ReminderRecordOpener& Seam<ReminderRecordOpener>::Default()
{
    static NoRecordOpener opener;
    return opener;
}
