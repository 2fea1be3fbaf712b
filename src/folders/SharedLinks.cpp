/*
 * Makes the LinksVol class available through the SharedLinks seam as its default object.
 */
#include "folders/SharedLinks.h"

#include "browser/LinkOps.h"
#include "browser/LinksVol.h"

namespace {

class BrowserLinks final : public SharedLinks {
public:
    std::unique_ptr<Volume> MakeLinksVolume() override { return std::make_unique<LinksVol>(); }
    bool OpenSharedLinks() override
    {
        // A deleted record's links go with it from now on.
        RegisterLinkRemover();
        return LinksVol::OpenShared();
    }
    void CloseSharedLinks() override { LinksVol::CloseShared(); }
};

}  // namespace

template <> SharedLinks& Seam<SharedLinks>::Default()
{
    // Built on the first call; the same object serves every later one.
    static BrowserLinks links;
    return links;
}
