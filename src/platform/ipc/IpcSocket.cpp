/*
 * Moves bytes between two buffers and a non-blocking stream socket, driven by a read and a write
 * notifier. Incoming bytes gather in m_in until ReadAll takes them; outgoing ones are sent at once
 * as far as possible, and the rest waits in m_out for the write notifier. UpdateNotifiers derives
 * from the buffers and the state which notifier is on, so it has to run after these change. An end
 * that is to be announced goes through Ended, a silent one through Close alone.
 */
#include "platform/ipc/IpcSocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr qsizetype kReadChunk = 64 * 1024;
constexpr int kConnectRetryMs = 5;

}  // namespace

IpcSocket::IpcSocket(QObject* parent) : QObject(parent) {}

IpcSocket::~IpcSocket() { Close(); }

bool IpcSocket::ConnectTo(const QString& path, int timeoutMs)
{
    Abort();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    // A name as long as sun_path is refused as well; the address starts zeroed, so a shorter one
    // keeps its closing zero.
    if (native.isEmpty() || std::size_t(native.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A local connect completes at once or fails; EAGAIN is a full backlog.
    const QDeadlineTimer deadline(timeoutMs);
    // Blocks the calling thread between tries. The deadline is looked at only after a failed
    // connect, so a timeout of 0 still makes one attempt.
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || deadline.hasExpired()) {
            ::close(fd);
            return false;
        }
        QThread::msleep(kConnectRetryMs);
    }
    Adopt(fd);
    return true;
}

void IpcSocket::Adopt(int descriptor)
{
    Abort();
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK))
        (void)::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
    (void)::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    m_fd = descriptor;
    m_state = State::Connected;
    m_peerClosed = false;
    m_readNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &IpcSocket::OnReadable);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &IpcSocket::OnWritable);
    UpdateNotifiers();
}

void IpcSocket::Write(const QByteArray& bytes)
{
    if (m_state != State::Connected || bytes.isEmpty())
        return;
    if (m_outSent == m_out.size()) {
        m_out.clear();
        m_outSent = 0;
    }
    m_out += bytes;
    if (!SendQueued()) {
        // Told from the event loop, as every end is: the writer goes on
        // with the socket it had.
        if (m_readNotifier)
            m_readNotifier->setEnabled(false);
        if (m_writeNotifier)
            m_writeNotifier->setEnabled(false);
        // Keeps UpdateNotifiers from switching the read notifier on again before the queued Ended
        // runs. If the socket has been closed by then, Ended emits nothing.
        m_peerClosed = true;
        QMetaObject::invokeMethod(this, [this] { Ended(); }, Qt::QueuedConnection);
        return;
    }
    UpdateNotifiers();
}

QByteArray IpcSocket::ReadAll()
{
    // The buffer is emptied before the notifiers are updated, so a read notifier held off by the
    // limit comes on again.
    QByteArray bytes = std::exchange(m_in, QByteArray());
    UpdateNotifiers();
    return bytes;
}

void IpcSocket::DisconnectFromServer()
{
    if (m_state != State::Connected)
        return;
    // With nothing queued, the disconnected signal is emitted from within this call.
    if (BytesToWrite() == 0) {
        Ended();
        return;
    }
    // From here Write ignores new bytes, while OnWritable sends the queued ones and ends the
    // socket after the last. Reading goes on meanwhile.
    m_state = State::Closing;
    UpdateNotifiers();
}

void IpcSocket::Abort() { Close(); }

void IpcSocket::OnReadable()
{
    if (m_fd < 0)
        return;
    bool bRead = false;
    bool bEnd = false;
    // With a limit of 100000 and an empty buffer, the first read may take 65536 bytes and the next
    // at most 34464; then the loop stops. An end of the stream behind those bytes is noticed only
    // once ReadAll has made room.
    while (m_readLimit == 0 || m_in.size() < m_readLimit) {
        const qsizetype room = m_readLimit == 0 ? kReadChunk : std::min<qsizetype>(kReadChunk, m_readLimit - m_in.size());
        const qsizetype before = m_in.size();
        m_in.resize(before + room);
        const ssize_t n = ::recv(m_fd, m_in.data() + before, std::size_t(room), 0);
        // Cuts the buffer back to what really came; a result of -1 counts as nothing.
        m_in.resize(before + std::max<qsizetype>(n, 0));
        if (n > 0) {
            bRead = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        bEnd = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // A receiver of readyRead may delete this socket, so no member may be touched after the signal
    // until the guard is checked. The bytes are announced before the end, so the last ones are not
    // lost on the receiver.
    QPointer<IpcSocket> self(this);
    if (bRead)
        emit readyRead();
    if (!self)
        return;
    if (bEnd) {
        m_peerClosed = true;
        Ended();
        return;
    }
    UpdateNotifiers();
}

void IpcSocket::OnWritable()
{
    if (m_fd < 0)
        return;
    if (!SendQueued()) {
        Ended();
        return;
    }
    if (m_state == State::Closing && BytesToWrite() == 0) {
        Ended();
        return;
    }
    UpdateNotifiers();
}

bool IpcSocket::SendQueued()
{
    while (m_outSent < m_out.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; otherwise SIGPIPE could
        // end the process.
        const ssize_t n = ::send(m_fd, m_out.constData() + m_outSent, std::size_t(m_out.size() - m_outSent),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            m_outSent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A full socket is no failure: if 6000 of 10000 bytes were taken, m_outSent is 6000 and
        // the other 4000 wait for the write notifier.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    m_out.clear();
    m_outSent = 0;
    return true;
}

void IpcSocket::UpdateNotifiers()
{
    // With the buffer at its limit the unread bytes would make the notifier fire again and again,
    // so it is off until there is room.
    if (m_readNotifier)
        m_readNotifier->setEnabled(m_fd >= 0 && !m_peerClosed && (m_readLimit == 0 || m_in.size() < m_readLimit));
    // A socket can nearly always be written to, so this notifier is on only while bytes are
    // queued.
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(m_fd >= 0 && BytesToWrite() > 0);
}

// Leaves m_in alone: what arrived before the end can still be fetched with ReadAll.
void IpcSocket::Close()
{
    // A notifier whose own signal is running (this socket closed from
    // within its readyRead, or ended by it) is deleted later.
    for (std::unique_ptr<QSocketNotifier>* notifier : {&m_readNotifier, &m_writeNotifier}) {
        if (!*notifier)
            continue;
        (*notifier)->setEnabled(false);
        (*notifier)->disconnect(this);
        if (sender() == notifier->get())
            notifier->release()->deleteLater();
        else
            notifier->reset();
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_state = State::Unconnected;
    m_out.clear();
    m_outSent = 0;
}

// The state is noted before Close resets it, so a socket already closed is not announced again.
// The signal comes last and callers return right after, because a receiver may delete the socket.
void IpcSocket::Ended()
{
    const bool bWasOpen = m_state != State::Unconnected;
    Close();
    if (bWasOpen)
        emit disconnected();
}
