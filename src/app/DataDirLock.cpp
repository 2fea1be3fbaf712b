/*
 * Opens the lock file, creating it when needed, and locks the whole of it without waiting; the
 * open descriptor stands for the lock, and closing it lets go.
 */
#include "app/DataDirLock.h"

#include "util/FileLock.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

DataDirLock::~DataDirLock() { Unlock(); }

QString DataDirLock::LockFilePath(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral(".DATADIR.LCK"));
}

DataDirLock::Result DataDirLock::LockShared(const QString& directory) { return Lock(directory, false); }

DataDirLock::Result DataDirLock::LockExclusive(const QString& directory) { return Lock(directory, true); }

DataDirLock::Result DataDirLock::Lock(const QString& directory, bool bExclusive)
{
    // A lock already held is given up first, so a failed call leaves none, and going from shared
    // to exclusive passes through a moment without any.
    Unlock();
    int error = 0;
    const int fd = OpenFileRetrying(LockFilePath(directory), O_RDWR | O_CREAT, std::nullopt, error);
    if (fd < 0)
        return Result::Unavailable;
    if (!LockWholeFile(fd, bExclusive ? FileLockKind::Exclusive : FileLockKind::Shared,
                       std::chrono::milliseconds(0))) {
        ::close(fd);
        return Result::Busy;
    }
    m_fd = fd;
    return Result::Locked;
}

void DataDirLock::Unlock()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
