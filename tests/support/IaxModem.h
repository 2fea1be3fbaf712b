#pragma once
// A real AT interpreter for the tests that talk to a modem: Debian's
// iaxmodem on a pseudo-terminal, and a raw question to whatever holds a line.
#include "platform/serial/TermiosSerialPort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

// A real AT interpreter: one iaxmodem, its configuration in a temporary
// directory, talking IAX on 127.0.0.1 only. Without an exchange the call
// it places goes to itself and is refused, which the modem reports after
// the echo of the dial command as NO DIALTONE. Killed at the end.
class IaxModem {
public:
    static bool Installed() { return !QStandardPaths::findExecutable(QStringLiteral("iaxmodem")).isEmpty(); }

    bool Start()
    {
        if (!m_dir.isValid())
            return false;
        const int port = FreeUdpPort();
        if (port <= 0)
            return false;
        const QString config = m_dir.filePath(QStringLiteral("modem"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("device %1\nowner %2\nmode 600\nport %3\nrefresh 0\n"
                                  "server 127.0.0.1:%3\npeername tessary\nsecret test\ncodec slinear\n")
                       .arg(Device(), OwnerText())
                       .arg(port)
                       .toLocal8Bit());
        file.close();
        // It reads only /etc/iaxmodem/<name>: the name leads from there to the temporary file.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("iaxmodem"), {QDir(QStringLiteral("/etc/iaxmodem")).relativeFilePath(config)});
        if (!m_process.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(5000);
        while (!QFileInfo::exists(Device()) && !deadline.hasExpired() && m_process.state() == QProcess::Running)
            QThread::msleep(20);
        return QFileInfo::exists(Device());
    }

    ~IaxModem()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    QString Device() const { return m_dir.filePath(QStringLiteral("ttyIAX")); }
    QString Log() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    static int FreeUdpPort()
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (fd < 0)
            return -1;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = -1;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

    static QString OwnerText()
    {
        const passwd* user = ::getpwuid(::getuid());
        const group* team = ::getgrgid(::getgid());
        return user && team ? QStringLiteral("%1:%2").arg(QString::fromLocal8Bit(user->pw_name),
                                                        QString::fromLocal8Bit(team->gr_name))
                            : QStringLiteral("root:root");
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};

// What the line answers to one command, up to its final OK or ERROR (bounded).
inline QByteArray AskRaw(const QString& device, const QByteArray& command)
{
    TermiosSerialPort port;
    if (port.Open(device) != 0)
        return {};
    QThread::msleep(300);   // what an earlier user left unread goes first
    port.Flush(SerialQueue::Receive);
    if (!port.Write(command + '\r'))
        return {};
    QByteArray got;
    QDeadlineTimer deadline(3000);
    const auto answered = [&] {
        const QByteArray after = got.mid(got.indexOf(command) + 1);
        return got.contains(command) && (after.contains("OK\r\n") || after.contains("ERROR\r\n"));
    };
    while (!answered() && !deadline.hasExpired()) {
        got += port.Read(63).value_or(QByteArray());
        QThread::msleep(10);
    }
    return got;
}
