#pragma once
// Who is at the other end of a local socket, and whether they may talk to
// us: only processes of the same user, as the kernel reports them.
#include <optional>
#include <sys/types.h>

struct IpcPeerCredentials {
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The credentials of a connected Unix-domain socket (SO_PEERCRED).
std::optional<IpcPeerCredentials> GetIpcPeerCredentials(int socketDescriptor);
// The decision: the peer's user is our own.
bool IsIpcPeerAllowed(uid_t peerUid, uid_t ownUid);
// Both together for a socket: false when the credentials cannot be read.
bool IsIpcPeerAllowed(int socketDescriptor);
