/*
 * Holds one descriptor on a lock file and sets, drops or queries one-byte locks through it. Open
 * records the file's device and inode, which StillNamed later compares with what the path names
 * now. Both SetLock forms end in one retry loop, paced by the caller's deadline.
 */
#include "platform/dbengine/DbLockFile.h"

#include "platform/dbengine/DbWaitDeadline.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

DbLockFile::DbLockFile(DbLockFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_device(other.m_device), m_inode(other.m_inode)
{
}

DbLockFile& DbLockFile::operator=(DbLockFile&& other) noexcept
{
    if (this != &other) {
        // Closes the descriptor held so far, and with it its locks, before taking over the
        // other's.
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_device = other.m_device;
        m_inode = other.m_inode;
    }
    return *this;
}

bool DbLockFile::Open(const QString& path)
{
    Close();
    const QByteArray native = path.toLocal8Bit();
    m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A file that may not be written is opened for reading only; that descriptor can take shared
    // locks, but an exclusive one fails at once, since fcntl requires write access for it.
    if (m_fd < 0 && (errno == EACCES || errno == EROFS))
        m_fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    struct stat open {};
    if (::fstat(m_fd, &open) != 0) {
        // Close may overwrite errno, which the caller reads after a false.
        const int error = errno;
        Close();
        errno = error;
        return false;
    }
    m_device = open.st_dev;
    m_inode = open.st_ino;
    return true;
}

bool DbLockFile::StillNamed(const QString& path) const
{
    struct stat named {};
    if (m_fd < 0 || ::stat(path.toLocal8Bit().constData(), &named) != 0)
        return false;
    return m_device == named.st_dev && m_inode == named.st_ino;
}

void DbLockFile::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

namespace {

short LockType(DbLockFile::Kind kind)
{
    switch (kind) {
    case DbLockFile::Kind::Shared: return F_RDLCK;
    case DbLockFile::Kind::Exclusive: return F_WRLCK;
    case DbLockFile::Kind::None: break;
    }
    return F_UNLCK;
}

struct flock ByteRange(std::int64_t byte, short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(byte);
    fl.l_len = 1;
    // Open-file-description locks require a zero pid; fcntl refuses the call otherwise.
    fl.l_pid = 0;
    return fl;
}

}   // namespace

bool DbLockFile::SetLock(std::int64_t byte, Kind kind, DbWaitDeadline* wait)
{
    if (m_fd < 0)
        return false;
    for (int attempt = 0;; ++attempt) {
        struct flock fl = ByteRange(byte, LockType(kind));
        if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0)
            return true;
        // A signal is no conflict, so the call is repeated without a pause or a look at the
        // deadline.
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return false;
        if (!wait || !wait->Pause(attempt))
            return false;
    }
}

bool DbLockFile::SetLock(std::int64_t byte, Kind kind, std::chrono::milliseconds timeout)
{
    DbWaitDeadline wait(timeout, false);
    // A zero or negative timeout passes no deadline, so a conflict is answered after one try.
    return SetLock(byte, kind, timeout.count() > 0 ? &wait : nullptr);
}

bool DbLockFile::ReleaseAll()
{
    if (m_fd < 0)
        return false;
    struct flock fl = ByteRange(0, F_UNLCK);
    fl.l_len = 0;   // to the end of the file and past it: the record locks too
    for (;;) {
        if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool DbLockFile::OthersHold(std::int64_t byte, Kind kind) const
{
    if (m_fd < 0 || kind == Kind::None)
        return false;
    struct flock fl = ByteRange(byte, LockType(kind));
    if (::fcntl(m_fd, F_OFD_GETLK, &fl) != 0)
        return false;
    // F_OFD_GETLK overwrites fl with a conflicting lock, or sets only its type to F_UNLCK when the
    // lock could be placed.
    return fl.l_type != F_UNLCK;
}
