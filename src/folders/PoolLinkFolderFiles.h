#pragma once
// The folder pool's answer to where a folder kind's table of a file name
// lies now (for links whose stored file moved): registered by the shared
// start-up with the link remover.
#include "browser/links/LinkFolderFiles.h"

class PoolLinkFolderFiles final : public LinkFolderFiles {
public:
    // A stored file the folders layer refuses (outside the data directory) is passed over.
    std::optional<QString> FindFolderFile(std::int16_t viewType, const QString& fileName) override;
    // The uid of the kind's first folder whose table file has the path's
    // file name; 0 for none.
    static std::int32_t FindFolderUid(std::int16_t viewType, const QString& path);
};

// Registers the pool's answer while it lives (the shared links hold one
// while they are open).
class LinkFolderFilesScope {
public:
    LinkFolderFilesScope() : m_scope(m_pool) {}

private:
    PoolLinkFolderFiles m_pool;
    SeamScope<LinkFolderFiles> m_scope;
};
