#include "platform/ipc/IpcListener.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kBacklog = 50;

} // namespace

IpcListener::~IpcListener()
{
    Close();
}

IpcListener::Outcome IpcListener::Listen(const QString& path)
{
    Close();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    if (std::size_t(native.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return Outcome::Failed;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));

    m_lock = ::open((native + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lock < 0)
        return Outcome::Failed;
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        Close();
        errno = error;
        return error == EWOULDBLOCK ? Outcome::InUse : Outcome::Failed;
    }
    // The name is ours: a socket still there is a dead server's.
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || ::unlink(native.constData()) != 0) {
            const int error = S_ISSOCK(st.st_mode) ? errno : EEXIST;
            Close();
            errno = error;
            return Outcome::Failed;
        }
    }
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        Close();
        errno = error;
        return Outcome::Failed;
    }
    m_path = path;
    // The directory is private already; the socket is the user's alone too.
    if (::chmod(native.constData(), 0600) != 0 || ::listen(m_socket, kBacklog) != 0) {
        const int error = errno;
        Close();
        errno = error;
        return Outcome::Failed;
    }
    return Outcome::Listening;
}

int IpcListener::Accept()
{
    if (m_socket < 0) {
        errno = EBADF;
        return -1;
    }
    return ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

void IpcListener::Close()
{
    // The socket file goes before the lock, so that whoever takes the name
    // next never finds a live socket it did not make.
    if (m_socket >= 0) {
        if (!m_path.isEmpty())
            ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_socket);
        m_socket = -1;
    }
    m_path.clear();
    if (m_lock >= 0) {
        ::close(m_lock);   // releases the flock
        m_lock = -1;
    }
}
