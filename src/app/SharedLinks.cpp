#include "app/SharedLinks.h"

#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "folders/PoolLinkFolderFiles.h"

#include <optional>

namespace {

class BrowserLinks final : public SharedLinks {
public:
    std::unique_ptr<Volume> MakeLinksVolume() override { return std::make_unique<LinksVol>(); }
    void FollowLinks() override
    {
        // A deleted record's links go with it, and links into a folder whose
        // table was given a new file find it.
        if (!m_remover)
            m_remover.emplace();
        if (!m_folderFiles)
            m_folderFiles.emplace();
    }
    bool OpenSharedLinks() override
    {
        FollowLinks();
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
