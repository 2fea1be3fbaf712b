/*
 * Works out the socket file of a service: a private directory is found or made, the service name
 * is turned into a plain file name, and the joined path is checked against the size of a socket
 * address. Failures of the directory or the length come back as nullopt with errno set.
 */
#include "platform/ipc/IpcPaths.h"

#include <QFile>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Makes the directory when missing and answers whether it is ours alone.
bool MakePrivateDirectory(const QString& path)
{
    QByteArray native = QFile::encodeName(path);
    // An existing directory is no failure here; whether it may be used is decided by the check
    // below, which a new one passes through too.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    if (!IsPrivateDirectory(path, ::getuid())) {
        errno = EACCES;
        return false;
    }
    return true;
}

} // namespace

bool IsPrivateDirectory(const QString& path, uid_t uid)
{
    // lstat does not follow a link, so a link to a private directory is refused as not being a
    // directory.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // A single right for group or others is enough to refuse: 0750 & 077 leaves 050.
    return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
}

std::optional<QString> IpcRuntimeDirectory()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith(u'/') && IsPrivateDirectory(runtime, ::getuid())) {
        QString dir = runtime + QStringLiteral("/tessary");
        if (MakePrivateDirectory(dir))
            return dir;
    }
    // Also reached when the subdirectory of a good runtime directory cannot be used; errno then
    // tells of this second attempt.
    QString fallback = QStringLiteral("/tmp/tessary-%1").arg(::getuid());
    if (MakePrivateDirectory(fallback))
        return fallback;
    return std::nullopt;
}

QString IpcSocketName(const QString& service)
{
    QString name;
    // Lower case comes before the escaping, so "My App" and "my app" both become my%20app.sock.
    const QByteArray utf8 = service.toLower().toUtf8();
    for (char c : utf8) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (plain)
            name += QLatin1Char(c);
        else
            name += QStringLiteral("%%1").arg(unsigned(std::uint8_t(c)), 2, 16, QLatin1Char('0')).toUpper();
    }
    // "." and ".." are not names of a file of ours.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("%2E") + name;
    return name + QStringLiteral(".sock");
}

std::optional<QString> IpcSocketPath(const QString& service)
{
    std::optional<QString> dir = IpcRuntimeDirectory();
    if (!dir)
        return std::nullopt;
    QString path = *dir + u'/' + IpcSocketName(service);
    // A path that fills sun_path exactly is refused too, which leaves room for the closing zero
    // byte.
    if (QFile::encodeName(path).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return path;
}
