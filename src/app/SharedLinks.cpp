#include "app/SharedLinks.h"

#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "folders/PoolLinkFolderFiles.h"

#include <optional>

namespace {

class BrowserLinks final : public SharedLinks {
public:
    std::unique_ptr<Volume> MakeLinksVolume() override { return std::make_unique<LinksVol>(); }
    bool OpenSharedLinks() override
    {
        // While the links are open a deleted record's links go with it, and
        // links into a folder whose table was given a new file find it.
        m_remover.emplace();
        m_folderFiles.emplace();
        return LinksVol::OpenShared();
    }
    void CloseSharedLinks() override
    {
        LinksVol::CloseShared();
        m_folderFiles.reset();
        m_remover.reset();
    }

private:
    std::optional<LinkRemoverScope> m_remover;
    std::optional<LinkFolderFilesScope> m_folderFiles;
};

}  // namespace

template <> SharedLinks& Seam<SharedLinks>::Default()
{
    static BrowserLinks links;
    return links;
}
