/*
 * The default listener for lock waits is one static object that ignores both calls.
 */
#include "platform/dbengine/DbLockWait.h"

namespace {

class SilentLockWait final : public DbLockWait {
public:
    void WaitBegins() override {}
    void WaitEnds() override {}
};

}   // namespace

template <> DbLockWait& Seam<DbLockWait>::Default()
{
    static SilentLockWait silent;
    return silent;
}
