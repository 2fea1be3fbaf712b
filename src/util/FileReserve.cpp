/*
 * Raises the soft limit on open descriptors to the hard one and measures the room left under it.
 * FillReserves has to run before the two checks if they are to see the raised limit. Nothing is
 * remembered in between: each check reads the limit and counts the open descriptors afresh.
 */
#include "util/FileReserve.h"

#include "util/MessageBox.h"

#include <QDir>

#include <sys/resource.h>

#include <fstream>

namespace {

// The kernel's ceiling for a descriptor number, the limit when the hard one is unlimited.
rlim_t KernelFileCeiling()
{
    std::ifstream in("/proc/sys/fs/nr_open");
    unsigned long long n = 0;
    if (in >> n && n > 0)
        return static_cast<rlim_t>(n);
    return 1024 * 1024;
}

std::int64_t OpenDescriptorCount()
{
    // Each entry but "." and ".." is one open descriptor, one of them the listing's own.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists())
        return 0;
    // QDir::System is needed because links to sockets and pipes have no file behind them, and QDir
    // would otherwise leave them out of the count.
    return fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

bool EnoughFree(const char* message)
{
    if (FreeFileHandles() >= kMinFreeFileHandles)
        return true;
    ErrorBox("%s", message);
    return false;
}

} // namespace

bool FillReserves()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    rlim_t target = limit.rlim_max;
    if (target == RLIM_INFINITY)
        target = KernelFileCeiling();
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur >= target)
        return true;
    limit.rlim_cur = target;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

std::int64_t FreeFileHandles()
{
    rlimit limit {};
    // A limit that cannot be read counts as no room, so both checks then fail.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    // Half of INT64_MAX stands for no limit. With a limit of 1024 and 30 entries, 994 are free.
    const std::int64_t max = limit.rlim_cur == RLIM_INFINITY ? INT64_MAX / 2
                                                              : static_cast<std::int64_t>(limit.rlim_cur);
    return max - OpenDescriptorCount();
}

bool CheckFileHandlesReserved()
{
    return EnoughFree("Unable to reserve files.  Make sure that the open-file limit (ulimit -n) allows at least "
                      "100 more files.\n");
}

bool CheckTextStreamsReserved()
{
    return EnoughFree("Unable to reserve text files.  Make sure that the open-file limit (ulimit -n) allows at "
                      "least 100 more files.\n");
}
