#include "util/FileLock.h"

#include <fcntl.h>

#include <cerrno>
#include <thread>

namespace {

bool TryLock(int fd, short type, int& error)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;   // to the end, however long the file grows
    lock.l_pid = 0;   // required for open-file-description locks
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    error = errno;
    return false;
}

} // namespace

bool LockWholeFile(int fd, FileLockKind kind, std::chrono::milliseconds timeout)
{
    const short type = kind == FileLockKind::Exclusive ? F_WRLCK : F_RDLCK;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int error = 0;
        if (TryLock(fd, type, error))
            return true;
        const bool conflict = error == EAGAIN || error == EACCES || error == EINTR;
        if (!conflict || std::chrono::steady_clock::now() >= deadline) {
            errno = error;
            return false;
        }
        std::this_thread::sleep_for(kFileRetrySleep);
    }
}

void UnlockWholeFile(int fd)
{
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

#include <QFile>

#include <unistd.h>

namespace {

bool MayClear(int error)
{
    switch (error) {
    case EAGAIN: case EINTR: case EMFILE: case ENFILE: case ENOMEM: case EBUSY: case ETXTBSY:
        return true;
    default:
        return false;
    }
}

int TryOpen(const QByteArray& name, int flags, std::optional<FileLockKind> lock, int& error)
{
    const int fd = ::open(name.constData(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (lock) {
        // A descriptor open for reading only can hold only a shared lock.
        const bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
        const FileLockKind kind = readOnly ? FileLockKind::Shared : *lock;
        if (!LockWholeFile(fd, kind, std::chrono::milliseconds(0))) {
            error = errno == EACCES ? EAGAIN : errno;
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

} // namespace

int OpenFileRetrying(const QString& path, int flags, std::optional<FileLockKind> lock, int& error,
                     std::chrono::milliseconds timeout)
{
    const QByteArray name = QFile::encodeName(path);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool lastTry = false;
    for (;;) {
        error = 0;
        const int fd = TryOpen(name, flags, lock, error);
        if (fd >= 0)
            return fd;
        if (!MayClear(error) || lastTry)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline)
            lastTry = true;
        else
            std::this_thread::sleep_for(kFileRetrySleep);
    }
}
