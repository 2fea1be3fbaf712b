#pragma once
// The listening socket of one service and the claim on its name.
//
// The name belongs to whoever holds the lock file beside the socket
// (<socket>.lock, an exclusive flock) for as long as its socket listens, so
// two servers starting at once cannot both take it, and a socket file found
// while the lock is ours was left by a server that is gone. The lock file
// stays when the server closes: removing it could let two servers lock two
// different files of one name.
#include <QString>

class IpcListener {
public:
    enum class Outcome { Listening, InUse, Failed };

    IpcListener() = default;
    // Removes the socket file, then gives the name up.
    ~IpcListener();
    IpcListener(const IpcListener&) = delete;
    IpcListener& operator=(const IpcListener&) = delete;

    // Takes the name and listens on the path; on Failed, errno tells why.
    Outcome Listen(const QString& path);
    // The listening descriptor (non-blocking), -1 when not listening.
    int Descriptor() const { return m_socket; }
    // The next waiting connection, non-blocking and closed on exec, which the
    // caller then owns; -1 with errno set when none can be taken (EAGAIN:
    // none waits; EMFILE, ENFILE: out of descriptors, try again later).
    int Accept();

private:
    void Close();

    QString m_path;
    int m_socket = -1;
    int m_lock = -1;
};
