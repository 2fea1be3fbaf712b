#include "folders/SharedLinks.h"

#include "db/Volume.h"

namespace {

class PlainLinks final : public SharedLinks {
public:
    // Only the links layer knows LINKS's layout: without it the import skips LINKS.
    std::unique_ptr<Volume> MakeLinksVolume() override { return nullptr; }
    bool OpenSharedLinks() override { return true; }
    void CloseSharedLinks() override {}
};

}  // namespace

template <> SharedLinks& Seam<SharedLinks>::Default()
{
    static PlainLinks links;
    return links;
}
