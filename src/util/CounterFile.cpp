#include "util/CounterFile.h"

#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

constexpr int kCounterSize = 4;

// Closes the descriptor; answers false when the close itself reported an error.
bool CloseChecked(int fd) { return ::close(fd) == 0; }

bool Fail(bool bReport, unsigned line, const char* format, const QString& path, int error)
{
    if (bReport)
        ReportError(MakeErrorCode(kLibUtil, 25, line), format, qUtf8Printable(path), static_cast<unsigned>(error));
    return false;
}

} // namespace

bool AddToCounterFile(const QString& path, std::uint32_t& value, std::uint32_t amount, bool bReport,
                      CounterSync sync)
{
    // Opening with O_CREAT but without O_TRUNC lets two programs that both find
    // no file meet on the same new file; whoever locks it first starts the count.
    int error = 0;
    const int fd = OpenFileRetrying(path, O_RDWR | O_CREAT, FileLockKind::Exclusive, error);
    if (fd < 0)
        return Fail(bReport, 271,
                    "Unable to open file \"%s\" (Code:%u).  Make sure that your autoexec.bat contains: "
                    "SHARE.EXE /L:500 /F:5100.\n",
                    path, error);

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        ::close(fd);
        return Fail(bReport, 530, "Unable to read counter file \"%s\" (Code:%u).", path, error);
    }

    std::uint32_t start = value;
    std::array<unsigned char, kCounterSize> bytes {};
    if (info.st_size > 0) {
        // A file shorter than the counter is damaged: handing out numbers from
        // a half-read value could repeat numbers already in use.
        if (info.st_size < kCounterSize || ::pread(fd, bytes.data(), kCounterSize, 0) != kCounterSize) {
            error = info.st_size < kCounterSize ? EIO : errno;
            ::close(fd);
            return Fail(bReport, 545, "Unable to read counter file \"%s\" (Code:%u).", path, error);
        }
        start = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
              | std::uint32_t(bytes[3]) << 24;
    }

    const std::uint32_t next = start + amount;
    bytes = {static_cast<unsigned char>(next), static_cast<unsigned char>(next >> 8),
             static_cast<unsigned char>(next >> 16), static_cast<unsigned char>(next >> 24)};
    // The block belongs to the caller only once the new number is on disk.
    if (::pwrite(fd, bytes.data(), kCounterSize, 0) != kCounterSize
        || (sync == CounterSync::Now && ::fdatasync(fd) != 0)) {
        error = errno;
        ::close(fd);
        return Fail(bReport, 560, "Unable to write counter file \"%s\" (Code:%u).", path, error);
    }
    if (!CloseChecked(fd))
        return Fail(bReport, 566, "Unable to write counter file \"%s\" (Code:%u).", path, errno);
    value = start;
    return true;
}

bool SyncCounterFile(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fdatasync(fd) == 0;
    return CloseChecked(fd) && synced;
}
