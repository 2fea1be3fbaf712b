#pragma once
// Where ResolveLinkFile looks for the table of a folder kind whose stored
// file is not where it was: the folders layer answers from its folder pool
// (registered at the shared start-up); the default knows no folder.
#include "util/Seam.h"

#include <QString>

#include <cstdint>
#include <optional>

class LinkFolderFiles {
public:
    virtual ~LinkFolderFiles() = default;
    // The whole path of the kind's first folder whose table file has the
    // name (without directory and extension, without regard to case); an
    // empty text when no folder has it; none when the pool does not open.
    virtual std::optional<QString> FindFolderFile(std::int16_t viewType, const QString& fileName) = 0;
};

template <> LinkFolderFiles& Seam<LinkFolderFiles>::Default();
