/*
 * Drives a serial device through termios. Open() takes the device with an exclusive lock, switches
 * off the terminal's own processing and only then stores the descriptor in m_fd, which the other
 * methods test before they touch the line. The descriptor is non-blocking: Read() returns at once
 * with what is there, while Write() waits with poll() up to a time limit.
 */
#include "platform/serial/TermiosSerialPort.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Limit for a whole Write() call, not for each part of it.
constexpr int kWriteTimeoutMs = 2000;

struct BaudSpeed { int baud; speed_t speed; };
constexpr BaudSpeed kBaudSpeeds[] = {
    {110, B110}, {300, B300}, {600, B600}, {1200, B1200}, {2400, B2400},
    {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200},
};

// Only the speeds in the table are supported; any other gives nullopt, which SetBaudRate() reports
// as false.
std::optional<speed_t> SpeedOf(int baud)
{
    for (const BaudSpeed& entry : kBaudSpeeds)
        if (entry.baud == baud)
            return entry.speed;
    return std::nullopt;
}

} // namespace

TermiosSerialPort::~TermiosSerialPort()
{
    Close();
}

int TermiosSerialPort::OpenErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT: case ENODEV: case ENXIO: case ENOTDIR: case ENOTTY: case EISDIR:
        return IE_BADID;
    case EBUSY: case EACCES: case EPERM: case EROFS:
        return IE_HARDWARE;
    // flock() sets this error when another holder has the lock.
    case EWOULDBLOCK:
        return IE_OPEN;
    case ENOMEM: case EMFILE: case ENFILE:
        return IE_MEMORY;
    default:
        return IE_UNKNOWN;
    }
}

// Closes a device that is already open first, so after a failure the port is closed, whatever it
// was before. Each failure past the open closes fd itself, since m_fd does not hold it yet.
int TermiosSerialPort::Open(const QString& devicePath)
{
    Close();
    // Non-blocking, so that neither the open nor a read waits for a carrier.
    int fd = ::open(QFile::encodeName(devicePath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenErrorFromErrno(errno);
    if (::isatty(fd) == 0) {
        ::close(fd);
        return IE_BADID;
    }
    // One holder at a time: a second program (or a second Modem) is refused.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return IE_OPEN;
    }
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0) {
        // Kept because close() may overwrite errno.
        int error = errno;
        ::close(fd);
        return OpenErrorFromErrno(error);
    }
    // Bytes must pass unchanged both ways: no CR or LF translation, no echo, no line editing, no
    // signals and no XON/XOFF. Character size, parity and speed stay as the device had them.
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // CLOCAL ignores the carrier line and CREAD turns the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    // With both at 0 a read does not wait for a first byte or a timer.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        return IE_DEFAULT;
    }
    m_fd = fd;
    return 0;
}

void TermiosSerialPort::Close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);   // also drops the lock
    m_fd = -1;
}

bool TermiosSerialPort::SetBaudRate(int baud)
{
    std::optional<speed_t> speed = SpeedOf(baud);
    // The current settings are read first, so that only the speed in them changes.
    termios tio {};
    if (m_fd < 0 || !speed || ::tcgetattr(m_fd, &tio) != 0)
        return false;
    if (::cfsetispeed(&tio, *speed) != 0 || ::cfsetospeed(&tio, *speed) != 0)
        return false;
    return ::tcsetattr(m_fd, TCSANOW, &tio) == 0;
}

bool TermiosSerialPort::SetDtr(bool raised)
{
    if (m_fd < 0)
        return false;
    int bits = TIOCM_DTR;
    return ::ioctl(m_fd, raised ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

void TermiosSerialPort::Flush(SerialQueue queue)
{
    if (m_fd >= 0)
        ::tcflush(m_fd, queue == SerialQueue::Transmit ? TCOFLUSH : TCIFLUSH);
}

bool TermiosSerialPort::Write(const QByteArray& bytes)
{
    if (m_fd < 0)
        return false;
    QDeadlineTimer deadline(kWriteTimeoutMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        // Looked at only when the line takes nothing, so a write that keeps moving is not cut off.
        if (deadline.hasExpired())
            return false;
        // Waits at most 100 ms at a time, then tries the write again.
        pollfd pfd {m_fd, POLLOUT, 0};
        ::poll(&pfd, 1, int(qMin<qint64>(deadline.remainingTime(), 100)));
    }
    return true;
}

std::optional<QByteArray> TermiosSerialPort::Read(int maxBytes)
{
    if (m_fd < 0 || maxBytes <= 0)
        return std::nullopt;
    QByteArray buffer(maxBytes, Qt::Uninitialized);
    for (;;) {
        ssize_t n = ::read(m_fd, buffer.data(), size_t(maxBytes));
        if (n >= 0) {
            // A read of 0 bytes gives an empty array, the same answer as EAGAIN below; nullopt is
            // kept for failures and for a closed port or a maxBytes below 1.
            buffer.truncate(n);
            return buffer;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return QByteArray();
        return std::nullopt;
    }
}
