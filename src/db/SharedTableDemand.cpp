#include "db/SharedTableDemand.h"

namespace {

class NothingToOpen final : public SharedTableDemand {
public:
    void NeedSharedTables() override {}
};

}  // namespace

template <> SharedTableDemand& Seam<SharedTableDemand>::Default()
{
    static NothingToOpen none;
    return none;
}

void NeedSharedTables() { Seam<SharedTableDemand>::Get().NeedSharedTables(); }
