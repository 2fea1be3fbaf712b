/*
 * Reads from the kernel which user is at the other end of a local socket and admits the peer only
 * when that is this process's real user; unreadable credentials mean refusal.
 */
#include "platform/ipc/IpcPeer.h"

#include <sys/socket.h>
#include <unistd.h>

std::optional<IpcPeerCredentials> GetIpcPeerCredentials(int socketDescriptor)
{
    ucred cred {};
    socklen_t length = sizeof cred;
    if (socketDescriptor < 0 || ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0
        || length != sizeof cred)
        return std::nullopt;
    return IpcPeerCredentials {cred.pid, cred.uid, cred.gid};
}

bool IsIpcPeerAllowed(uid_t peerUid, uid_t ownUid)
{
    return peerUid == ownUid;
}

bool IsIpcPeerAllowed(int socketDescriptor)
{
    std::optional<IpcPeerCredentials> cred = GetIpcPeerCredentials(socketDescriptor);
    return cred && IsIpcPeerAllowed(cred->uid, ::getuid());
}
