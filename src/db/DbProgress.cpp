/*
 * Supplies the silent behaviour of the progress interface: the wait and busy objects do nothing,
 * Cancel is never reported, and one static DbProgress serves as the seam's default.
 */
#include "db/DbProgress.h"

namespace {

class SilentWait final : public DbProgress::Wait {};

class SilentBusy final : public DbProgress::Busy {
public:
    void Step() override {}
    bool IsCancelled() override { return false; }
};

}  // namespace

std::unique_ptr<DbProgress::Wait> DbProgress::BeginWaitStatus(unsigned)
{
    return std::make_unique<SilentWait>();
}

std::unique_ptr<DbProgress::Busy> DbProgress::BeginBusy(const QString&)
{
    return std::make_unique<SilentBusy>();
}

template <> DbProgress& Seam<DbProgress>::Default()
{
    static DbProgress silent;
    return silent;
}
