#pragma once
// Whether a file's times can be trusted to show its next change: what a
// cache keyed on a file's stat (its identity, size and times) asks before it
// keeps anything. File system times step with the kernel's clock tick (a few
// milliseconds), so a file changed this close to the look could change again
// under the same times; and a network file system may show another
// machine's change late, with times of another clock.
#include <QByteArray>

#include <cstdint>
#include <ctime>

// The step that a file's times must lie behind the look.
inline constexpr std::int64_t kFileTimeStepNs = 100'000'000;

// Whether two file times are the same to the nanosecond.
inline bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Whether a change at changed lies at least a step before seen, both by the
// file system's clock (CLOCK_REALTIME).
bool SettledBefore(const timespec& changed, const timespec& seen);

// Whether the file system of path is one whose times are set and read on
// this machine (ext2-4, xfs, btrfs, tmpfs, f2fs, zfs).
bool OnLocalFileSystem(const QByteArray& path);
