#include "folders/SharedLinks.h"

#include "db/Volume.h"

namespace {

class PlainLinks final : public SharedLinks {
public:
    std::unique_ptr<Volume> MakeLinksVolume() override { return std::make_unique<Volume>(QStringLiteral("LINKS")); }
    void CloseSharedLinks() override {}
};

}  // namespace

template <> SharedLinks& Seam<SharedLinks>::Default()
{
    static PlainLinks links;
    return links;
}
