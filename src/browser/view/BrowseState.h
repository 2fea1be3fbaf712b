#pragma once
// The browse-state file NAME.BRW of a table in the State directory: whether
// the button bar shows, the current and default layout uids, and the tagged
// records. A small binary file of our own, written whole or not at all:
//   "TBRW", version (u32), bar visible, current layout uid (-1 none),
//   default layout uid, tag count N, N uids, 0
// every value a 32-bit little-endian integer. A file whose counts do not fit
// its size, or of another version, is not read.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct BrowseState {
    static constexpr std::uint32_t kVersion = 1;

    bool bBarVisible = true;
    std::int32_t layoutUid = -1;
    std::int32_t defaultLayoutUid = -1;
    QByteArray tags;   // the tag list as the grid writes it: count, uids, 0

    // None when the file is missing, damaged or of another version.
    static std::optional<BrowseState> Read(const QString& path);
    // false when the file could not be written; an old file then stays.
    [[nodiscard]] bool Write(const QString& path) const;
};
