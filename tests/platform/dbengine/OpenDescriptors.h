#pragma once
// What this process holds open: the files its descriptors name.
#include <QDir>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <climits>

// The names (relative to dir, which must be canonical) of the files in dir
// this process has descriptors on, sorted; a deleted one ends " (deleted)".
inline QStringList DescriptorsIn(const QString& dir)
{
    QStringList targets;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[PATH_MAX];
        const QByteArray link = fds.filePath(fd).toLocal8Bit();
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        const QString text = QString::fromLocal8Bit(target, static_cast<int>(n));
        if (text.startsWith(dir + QLatin1Char('/')))
            targets << text.mid(dir.size() + 1);
    }
    targets.sort();
    return targets;
}
