/*
 * Passes a request for a shared table to whichever opener the seam holds.
 */
#include "db/SharedTableDemand.h"

namespace {

class NothingToOpen final : public SharedTableDemand {
public:
    void NeedSharedTable(SharedTable) override {}
};

}  // namespace

template <> SharedTableDemand& Seam<SharedTableDemand>::Default()
{
    // Static because the returned reference must outlive the call.
    static NothingToOpen none;
    return none;
}

void NeedSharedTable(SharedTable table) { Seam<SharedTableDemand>::Get().NeedSharedTable(table); }
