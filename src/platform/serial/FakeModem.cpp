/*
 * Plays a modem on the master side of a pseudo-terminal. The constructor opens both sides and
 * watches the master with a notifier; OnReadable() collects the bytes and cuts them into lines,
 * and Answer() looks for a rule and sends its chunks through SendNow(). Later chunks wait on
 * timers, so they go out only while the event loop runs.
 */
#include "platform/serial/FakeModem.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

FakeModem::FakeModem()
{
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname(master) == nullptr) {
        ::close(master);
        return;
    }
    m_slavePath = QString::fromLocal8Bit(::ptsname(master));
    m_slaveKeeper = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // In raw mode the terminal neither echoes the modem's replies back to it nor alters line ends
    // on the way.
    if (m_slaveKeeper >= 0) {
        termios tio {};
        if (::tcgetattr(m_slaveKeeper, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_slaveKeeper, TCSANOW, &tio);
        }
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Set only when every required step has succeeded, so IsReady() stays false after an early
    // return.
    m_master = master;
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FakeModem::OnReadable);
}

FakeModem::~FakeModem()
{
    // The notifier must go before the descriptor it watches is closed.
    m_notifier.reset();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
}

void FakeModem::AddReply(const QByteArray& prefix, const QList<QByteArray>& chunks, int gapMs)
{
    m_rules.append({prefix.toUpper(), chunks, gapMs});
}

void FakeModem::SendNow(const QByteArray& bytes)
{
    if (m_master < 0)
        return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0 && errno != EINTR && errno != EAGAIN)
            return;
        if (n > 0)
            done += n;
    }
}

void FakeModem::OnReadable()
{
    char buffer[256];
    for (;;) {
        ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        m_received.append(buffer, n);
        m_pending.append(buffer, n);
    }
    // A line may arrive in pieces; what follows the last CR stays in m_pending for the next call.
    qsizetype cr;
    while ((cr = m_pending.indexOf('\r')) >= 0) {
        QByteArray line = m_pending.left(cr);
        m_pending.remove(0, cr + 1);
        m_lines.append(line);
        Answer(line);
    }
}

void FakeModem::Answer(const QByteArray& line)
{
    QByteArray upper = line.toUpper();
    // Rules are tried in the order they were added, so a longer prefix must be added before a
    // shorter one that also fits: "AT" placed first would answer "ATZ" too.
    for (const Rule& rule : m_rules) {
        if (!upper.startsWith(rule.prefix))
            continue;
        int delay = 0;
        QPointer<FakeModem> self(this);
        for (const QByteArray& chunk : rule.chunks) {
            if (delay == 0)
                SendNow(chunk);
            else
                QTimer::singleShot(delay, this, [self, chunk] { if (self) self->SendNow(chunk); });
            // With a gap of 100, three chunks go out at 0, 100 and 200 ms.
            delay += rule.gapMs;
        }
        return;
    }
}
