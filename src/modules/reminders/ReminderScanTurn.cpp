/*
 * Takes the file lock for the program's first holder and counts later holders on the same
 * descriptor, which the last one closes.
 */
#include "modules/reminders/ReminderScanTurn.h"

#include "util/Directories.h"
#include "util/FileLock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

ReminderScanTurn::ReminderScanTurn()
{
    if (s_holders == 0) {
        const QString dir = GetPrivateDir();
        if (dir.isEmpty())
            return;
        const QByteArray path = QFile::encodeName(QDir(dir).filePath(QStringLiteral("ALERTS.SCN")));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        if (!LockWholeFile(fd, FileLockKind::Exclusive, std::chrono::milliseconds(0))) {
            ::close(fd);
            return;
        }
        s_fd = fd;
    }
    // Reached only with the lock just taken or kept by an outer turn; each early return above
    // leaves both the count and m_bHeld untouched.
    ++s_holders;
    m_bHeld = true;
}

ReminderScanTurn::~ReminderScanTurn()
{
    if (!m_bHeld || --s_holders > 0)
        return;
    ::close(s_fd);   // the lock goes with the descriptor
    s_fd = -1;
}
