/*
 * Opens a file through a descriptor from OpenFileRetrying and hands it to a QFile, which then does
 * the buffered reading and writing of UTF-8 lines. OpenFlags turns the Qt mode into POSIX flags,
 * because creating and truncating happen at that first open.
 */
#include "util/TextFile.h"

#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

int OpenFlags(QIODevice::OpenMode mode)
{
    const bool read = mode & QIODevice::ReadOnly;
    const bool write = mode & (QIODevice::WriteOnly | QIODevice::Append);
    int flags = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    if (write) {
        if (!(mode & QIODevice::ExistingOnly))
            flags |= O_CREAT;
        if (mode & QIODevice::NewOnly)
            flags |= O_CREAT | O_EXCL;
        // WriteOnly alone empties the file, while ReadWrite keeps its content unless Truncate is
        // given; Append wins over both.
        if (mode & QIODevice::Append)
            flags |= O_APPEND;
        else if ((mode & QIODevice::Truncate) || !read)
            flags |= O_TRUNC;
    }
    return flags;
}

} // namespace

bool TextFile::OpenWithRetry(const QString& path, QIODevice::OpenMode mode, bool bReport)
{
    Close();
    int error = 0;
    const int fd = OpenFileRetrying(path, OpenFlags(mode), std::nullopt, error);
    if (fd >= 0) {
        m_file.setFileName(path);
        // These flags have done their work in OpenFlags; the QFile only adopts the open
        // descriptor.
        const QIODevice::OpenMode kept = mode & ~(QIODevice::NewOnly | QIODevice::ExistingOnly | QIODevice::Truncate);
        if (m_file.open(fd, kept, QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
    }
    if (bReport)
        ReportError(MakeErrorCode(kLibUtil, 25, 475),
                    "Unable to open file \"%s\".  Make sure that no other program holds it locked and "
                    "that its file system supports file locking.\n",
                    qUtf8Printable(path));
    return false;
}

void TextFile::Close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool TextFile::ReadString(QString& line)
{
    if (!m_file.isOpen() || m_file.atEnd())
        return false;
    QByteArray bytes = m_file.readLine();
    // Strips every trailing CR and LF, so "a\r\n" gives "a" and a blank line gives empty text with
    // true.
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    line = QString::fromUtf8(bytes);
    return true;
}

bool TextFile::WriteString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return m_file.isOpen() && m_file.write(bytes) == bytes.size();
}
