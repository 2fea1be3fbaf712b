/*
 * Takes a file's identity, size and times in one stat call and judges whether those times are old
 * enough to reveal a later write.
 */
#include "util/FileStamp.h"

#include "util/SettledFileTimes.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::Of(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

std::optional<FileStamp> FileStamp::Settled(const QString& path)
{
    // The stamp comes first and the clock is read after it, so the times are measured against a
    // moment no earlier than the stat.
    const std::optional<FileStamp> stamp = Of(path);
    if (!stamp || !stamp->IsSettled(path))
        return std::nullopt;
    return stamp;
}

bool FileStamp::IsSettled(const QString& path) const
{
    // The file system's clock, not the program's: file times are its.
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    return SettledBefore(modified, now) && SettledBefore(changed, now) && OnLocalFileSystem(QFile::encodeName(path));
}

bool FileStamp::operator==(const FileStamp& other) const
{
    // The change time still moves when a writer puts the old modification time back.
    return device == other.device && inode == other.inode && size == other.size
           && SameTime(modified, other.modified) && SameTime(changed, other.changed);
}
