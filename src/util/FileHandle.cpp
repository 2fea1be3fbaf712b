/*
 * Wraps one file descriptor: Open translates the style bits into open flags and a whole-file lock,
 * and the other methods work on the descriptor through GetHandle. Using a closed handle there
 * raises the internal-error report, which throws. Read and Write loop until the full count is
 * moved, so callers need not handle partial transfers themselves.
 */
#include "util/FileHandle.h"

#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

int OpenFlags(unsigned style)
{
    int flags = O_RDONLY;
    switch (style & OF_ACCESSMASK) {
    case OF_WRITE: flags = O_WRONLY; break;
    case OF_READWRITE: flags = O_RDWR; break;
    default: break;
    }
    if (style & OF_CREATE) {
        // OF_READ is 0 and cannot be told from no access mode at all, so creating with it opens
        // for reading and writing.
        if (flags == O_RDONLY)
            flags = O_RDWR;
        flags |= O_CREAT | O_TRUNC;
    }
    return flags;
}

std::optional<FileLockKind> ShareLock(unsigned style)
{
    switch (style & OF_SHAREMASK) {
    case OF_SHARE_EXCLUSIVE:
    case OF_SHARE_DENY_READ: return FileLockKind::Exclusive;
    case OF_SHARE_DENY_WRITE: return FileLockKind::Shared;
    default: return std::nullopt;
    }
}

} // namespace

bool FileHandle::Open(const QString& path, unsigned style, bool bReport)
{
    if (IsOpen()) {
        ::close(m_fd);
        m_fd = -1;
    }
    int error = 0;
    // A failure gives -1, which is also the closed state, so IsOpen stays right without further
    // work.
    m_fd = OpenFileRetrying(path, OpenFlags(style), ShareLock(style), error);
    if (m_fd >= 0)
        return true;
    if (bReport)
        ReportError(MakeErrorCode(kLibUtil, 25, 271),
                    "Unable to open file \"%s\" (Code:%u).  Make sure that no other program holds it locked "
                    "and that its file system supports file locking.\n",
                    qUtf8Printable(path), static_cast<unsigned>(error));
    return false;
}

bool FileHandle::Close()
{
    // Not an error, since the destructor also comes here after an explicit Close.
    if (!IsOpen())
        return false;
    ::close(m_fd);
    m_fd = -1;
    return true;
}

int FileHandle::GetHandle() const
{
    if (!IsOpen())
        ReportError(MakeErrorCode(kLibUtil, 25, 297), "IsOpen()");
    return m_fd;
}

std::int64_t FileHandle::Read(void* buffer, std::int64_t count)
{
    auto* out = static_cast<char*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(GetHandle(), out + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes already read win over the error: if 60 of 100 arrive before a failure, the result
        // is 60, not -1.
        if (n < 0)
            return done ? done : -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

bool FileHandle::Write(const void* buffer, std::int64_t count)
{
    const auto* in = static_cast<const char*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(GetHandle(), in + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could spin without progress. Bytes written
        // earlier stay in the file.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool FileHandle::Seek(std::int64_t offset, int origin)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return false;
    // Compared with -1 because lseek returns the new offset, and 0 is a valid one.
    return ::lseek(GetHandle(), offset, kWhence[origin]) != -1;
}

std::int64_t FileHandle::GetLength()
{
    // Fails on files that cannot seek, such as pipes, before the position has been moved.
    const off_t here = ::lseek(GetHandle(), 0, SEEK_CUR);
    if (here == -1)
        return -1;
    const off_t end = ::lseek(m_fd, 0, SEEK_END);
    ::lseek(m_fd, here, SEEK_SET);
    return end;
}
