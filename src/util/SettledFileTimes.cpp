/*
 * Answers two questions for stat-based caches: whether a change is old enough, and whether the
 * file system is local.
 */
#include "util/SettledFileTimes.h"

#include <algorithm>
#include <iterator>

#include <sys/statfs.h>

namespace {

constexpr unsigned long kLocalFileSystems[] = {
    0xEF53,       // ext2, ext3, ext4
    0x58465342,   // xfs
    0x9123683E,   // btrfs
    0x01021994,   // tmpfs
    0xF2F52010,   // f2fs
    0x2FC12FC1,   // zfs
};

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}   // namespace

bool SettledBefore(const timespec& changed, const timespec& seen)
{
    // Strictly more than the step: seen at 5.0 s, a change at 4.9 s is not yet settled.
    return Nanoseconds(changed) < Nanoseconds(seen) - kFileTimeStepNs;
}

bool OnLocalFileSystem(const QByteArray& path)
{
    // A path that statfs cannot read counts as not local.
    struct statfs fs {};
    return ::statfs(path.constData(), &fs) == 0
           && std::find(std::begin(kLocalFileSystems), std::end(kLocalFileSystems),
                        static_cast<unsigned long>(fs.f_type))
                  != std::end(kLocalFileSystems);
}
