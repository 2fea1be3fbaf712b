#include "app/SharedLinks.h"

#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "folders/PoolLinkFolderFiles.h"

namespace {

class BrowserLinks final : public SharedLinks {
public:
    std::unique_ptr<Volume> MakeLinksVolume() override { return std::make_unique<LinksVol>(); }
    bool OpenSharedLinks() override
    {
        // A deleted record's links go with it from now on.
        RegisterLinkRemover();
        // Links into a folder whose table was given a new file find it.
        RegisterLinkFolderFiles();
        return LinksVol::OpenShared();
    }
    void CloseSharedLinks() override { LinksVol::CloseShared(); }
};

}  // namespace

template <> SharedLinks& Seam<SharedLinks>::Default()
{
    static BrowserLinks links;
    return links;
}
