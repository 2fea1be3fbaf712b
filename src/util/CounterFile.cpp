#include "util/CounterFile.h"

#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/FileLock.h"

#include <QFile>
#include <QFileInfo>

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

// Makes the missing file whole: written and synced under a temporary name,
// then linked into place, so that nobody ever finds it empty or half-written
// (a death or a full disk leaves only the temporary file). 1 made, 0 another
// caller made it first, -1 failure with errno.
int CreateWhole(const QString& path, std::uint32_t next)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temp = name + ".new" + QByteArray::number(::getpid());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    const std::array<unsigned char, kCounterSize> bytes = {
        static_cast<unsigned char>(next), static_cast<unsigned char>(next >> 8),
        static_cast<unsigned char>(next >> 16), static_cast<unsigned char>(next >> 24)};
    bool written = ::pwrite(fd, bytes.data(), kCounterSize, 0) == kCounterSize && ::fdatasync(fd) == 0;
    int error = written ? 0 : errno;
    if (!CloseChecked(fd) && written) {
        written = false;
        error = errno;
    }
    int made = -1;
    if (written) {
        Seam<CounterFileSteps>::Get().BeforeNaming(path);
        if (::link(temp.constData(), name.constData()) == 0) {
            made = 1;
        } else {
            error = errno;
            made = error == EEXIST ? 0 : -1;
        }
    }
    ::unlink(temp.constData());
    if (made == 1) {
        const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    errno = error;
    return made;
}

// Whether the descriptor's file is still the one the path names.
bool StillNamed(int fd, const QString& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

class GoOnAtOnce final : public CounterFileSteps {
public:
    void BeforeNaming(const QString&) override {}
};

} // namespace

template <> CounterFileSteps& Seam<CounterFileSteps>::Default()
{
    static GoOnAtOnce goOn;
    return goOn;
}

bool AddToCounterFile(const QString& path, std::uint32_t& value, std::uint32_t amount, bool bReport,
                      CounterSync sync)
{
    int error = 0;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        if (::access(QFile::encodeName(path).constData(), F_OK) != 0 && errno == ENOENT) {
            const int made = CreateWhole(path, value + amount);
            if (made > 0)
                return true;   // the numbering starts now, with the caller's value
            if (made < 0 && errno != ENOENT)
                return Fail(bReport, 271,
                            "Unable to open file \"%s\" (Code:%u).  Make sure that no other program holds it "
                            "locked and that its file system supports file locking.\n",
                            path, errno);
        }
        fd = OpenFileRetrying(path, O_RDWR, FileLockKind::Exclusive, error);
        if (fd >= 0 && !StillNamed(fd, path) && attempt < 3) {
            // Replaced while this caller waited for the lock: use the new file.
            ::close(fd);
            fd = -1;
            continue;
        }
        if (fd < 0 && (error != ENOENT || attempt >= 3))
            return Fail(bReport, 271,
                        "Unable to open file \"%s\" (Code:%u).  Make sure that no other program holds it "
                        "locked and that its file system supports file locking.\n",
                        path, error);
    }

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

bool ReplaceCounterFile(const QString& path, std::uint32_t next)
{
    int error = 0;
    const int fd = OpenFileRetrying(path, O_RDWR, FileLockKind::Exclusive, error);
    if (fd < 0)
        return error == ENOENT && CreateWhole(path, next) >= 0;
    struct stat info {};
    // Another caller replaced it while this one waited: nothing to mend.
    if (!StillNamed(fd, path) || (::fstat(fd, &info) == 0 && info.st_size >= kCounterSize)) {
        ::close(fd);
        return true;
    }
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temp = name + ".new" + QByteArray::number(::getpid());
    const int out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool done = out >= 0;
    if (done) {
        const std::array<unsigned char, kCounterSize> bytes = {static_cast<unsigned char>(next), static_cast<unsigned char>(next >> 8),
                                                               static_cast<unsigned char>(next >> 16), static_cast<unsigned char>(next >> 24)};
        done = ::pwrite(out, bytes.data(), kCounterSize, 0) == kCounterSize && ::fdatasync(out) == 0;
        done = CloseChecked(out) && done;
        if (done)
            Seam<CounterFileSteps>::Get().BeforeNaming(path);
        // Renamed while the damaged file is locked, so that nobody reads it meanwhile.
        done = done && ::rename(temp.constData(), name.constData()) == 0;
        if (!done)
            ::unlink(temp.constData());
    }
    ::close(fd);
    return done;
}
