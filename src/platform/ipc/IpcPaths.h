#pragma once
// Where the services' sockets live: one Unix-domain socket per service name
// in a directory only this user may enter: $XDG_RUNTIME_DIR/tessary, or,
// when that is not set or not a private directory of this user,
// /tmp/tessary-<uid>. Service names compare without case: the socket is
// named by the name in lower case, characters outside [a-z0-9._-] written
// as %XX of their UTF-8 bytes.
#include <QString>

#include <optional>
#include <sys/types.h>

// The directory, created with mode 0700 when missing; nullopt (and errno
// set) when it cannot be made or is not a directory of this user that
// others cannot enter.
std::optional<QString> IpcRuntimeDirectory();
// The socket file of a service; nullopt when there is no directory or the
// path would be too long for a socket address.
std::optional<QString> IpcSocketPath(const QString& service);
// The file name part for a service.
QString IpcSocketName(const QString& service);
// The decision on an existing directory: a real directory (not a link),
// owned by uid, with no rights for group or others.
bool IsPrivateDirectory(const QString& path, uid_t uid);
