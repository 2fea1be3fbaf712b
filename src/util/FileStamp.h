#pragma once
// A regular file's identity, size and times as stat(2) gives them: what a
// cache of something found in a file keys on, so that a file replaced,
// written or touched since is looked at again. A stamp whose times are not
// settled (SettledFileTimes.h) cannot show the file's next change and is
// not taken.
#include <QString>

#include <ctime>
#include <optional>

#include <sys/types.h>

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    // The stamp of the regular file at path; none when there is no such file.
    static std::optional<FileStamp> Of(const QString& path);
    // The same, and none also when the file's times lie too close to now to
    // show its next change or its file system is not this machine's.
    static std::optional<FileStamp> Settled(const QString& path);

    // Whether this stamp of the file at path can show its next change: its
    // times lie far enough from now, on a file system of this machine.
    bool IsSettled(const QString& path) const;

    bool operator==(const FileStamp& other) const;
};
