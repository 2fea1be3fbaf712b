/*
 * Turns a BrowseState into a small block of 32-bit integers and back. Read loads the whole file,
 * then checks size, magic, version and tag count before it fills a state. Write puts the values in
 * the order Read expects, so its Put calls and the offsets in Read must change together. The tag
 * list passes through as raw bytes, its count and closing 0 included.
 */
#include "browser/view/BrowseState.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr char kMagic[4] = {'T', 'B', 'R', 'W'};
constexpr qsizetype kHeaderBytes = 4 + 4 * 4;   // magic, version, bar, two uids
constexpr qint64 kMaxFileBytes = 1 << 20;

void Put(QByteArray& bytes, std::int32_t value)
{
    uchar raw[4];
    qToLittleEndian<qint32>(value, raw);
    bytes.append(reinterpret_cast<const char*>(raw), 4);
}

std::int32_t Get(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

}  // namespace

std::optional<BrowseState> BrowseState::Read(const QString& path)
{
    // Most tables have no state yet: a missing file is answered by the open
    // alone, without the error text a QFile would make for it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    struct stat info {};
    // Only a regular file of at most 1 MiB is read, which bounds the buffer made from its size.
    bool bRead = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes;
    if (bRead) {
        bytes.resize(static_cast<qsizetype>(info.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
            // A read interrupted by a signal is tried again. A file that turns out shorter than
            // its stated size ends the loop, and the truncate below drops the unread rest.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    if (!bRead)
        return std::nullopt;
    // Header, then at least the tag count and the closing 0.
    if (bytes.size() < kHeaderBytes + 8 || bytes.size() % 4 != 0 || !bytes.startsWith(QByteArray(kMagic, 4)))
        return std::nullopt;
    if (static_cast<std::uint32_t>(Get(bytes, 4)) != kVersion)
        return std::nullopt;
    BrowseState state;
    // Only the low 16 bits count: 1 shows the bar, 0x10000 would hide it.
    state.bBarVisible = (Get(bytes, 8) & 0xFFFF) != 0;
    state.layoutUid = Get(bytes, 12);
    state.defaultLayoutUid = Get(bytes, 16);
    const std::int32_t count = Get(bytes, kHeaderBytes);
    // Three tags make a file of 40 bytes: 20 follow the header, which is 5 integers, so the count
    // may be at most 3, and 4 * (3 + 2) gives the 20 again.
    const qsizetype tagBytes = bytes.size() - kHeaderBytes;
    // The count must describe exactly what follows: N uids and the closing 0.
    if (count < 0 || count > tagBytes / 4 - 2 || tagBytes != 4 * (qsizetype(count) + 2) ||
        Get(bytes, bytes.size() - 4) != 0)
        return std::nullopt;
    state.tags = bytes.mid(kHeaderBytes);
    return state;
}

bool BrowseState::Write(const QString& path) const
{
    QByteArray bytes(kMagic, 4);
    Put(bytes, static_cast<std::int32_t>(kVersion));
    Put(bytes, bBarVisible ? 1 : 0);
    Put(bytes, layoutUid);
    Put(bytes, defaultLayoutUid);
    // Fewer than 8 bytes cannot hold a count and a closing 0, so an empty list is written instead,
    // giving the 28 bytes that Read takes as the smallest file.
    if (tags.size() >= 8)
        bytes.append(tags);
    else {
        Put(bytes, 0);
        Put(bytes, 0);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The bytes go to a temporary file until commit, so leaving early does not touch the old one.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
