#pragma once
// Shared pieces of the protocol tests: a private runtime directory, a
// recording service, a loop runner, a raw client that speaks only when told,
// and the line-by-line talk with a child test process.
#include "platform/ipc/IpcConversation.h"
#include "platform/ipc/IpcMessage.h"
#include "platform/ipc/IpcServerHandler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Runs the event loop until the condition holds or the time is over.
inline bool SpinUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// The socket address of a path (the runtime paths are short enough).
inline sockaddr_un UnixAddress(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), std::min(sizeof address.sun_path - 1, size_t(native.size())));
    return address;
}

// A connection on a plain descriptor: it reads nothing unless asked, so the
// server's answers pile up as they would for a client that never reads.
class RawClient {
public:
    explicit RawClient(const QString& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = UnixAddress(path);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool IsConnected() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // Writes all of it (blocking).
    bool Send(const QByteArray& bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }
    bool Send(const IpcMessage& message) { return Send(EncodeIpcFrame(message).value()); }

private:
    int m_fd;
};

inline IpcMessage InitiateMessage(const QString& topic = QStringLiteral("system"))
{
    IpcMessage m;
    m.type = IpcType::Initiate;
    m.transaction = 1;
    m.service = QStringLiteral("tessary");
    m.topic = topic;
    return m;
}

// The next line a child test process says (GoogleTest's own lines passed
// over), or "(silence)" after the time.
inline QString Hear(QProcess& child, int ms = 30000)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        while (!child.canReadLine()) {
            if (deadline.hasExpired() || !child.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
                return QStringLiteral("(silence: %1)").arg(QString::fromLocal8Bit(child.readAllStandardError()));
        }
        const QString line = QString::fromLocal8Bit(child.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'[') && !line.startsWith(QLatin1String("Note: ")))
            return line;
    }
}

// Points XDG_RUNTIME_DIR at a fresh private directory while it lives.
class ScopedRuntimeDir {
public:
    ScopedRuntimeDir() : m_old(qgetenv("XDG_RUNTIME_DIR"))
    {
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }
    ~ScopedRuntimeDir() { qputenv("XDG_RUNTIME_DIR", m_old); }
    QString Path() const { return m_dir.path(); }
private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// A service that records what it is given and answers by a simple rule:
// topic "system" (any case) is accepted; executes beginning with '[' are
// acknowledged; the item "Name" answers "Tessary"; pokes are acknowledged
// unless their item is "Refuse"; the item "Big" answers 64 KB; the execute
// "[Slow]" keeps the client waiting for slowMs before it answers.
class RecordingService final : public IpcServerHandler {
public:
    bool AcceptInitiate(const QString& service, const QString& topic) override
    {
        initiates.append(service + u'|' + topic);
        return topic.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0;
    }
    void OnExecute(IpcConversation& conversation, const QString& command) override
    {
        executes.append(command);
        lastConversation = conversation.Id();
        if (command == QLatin1String("[Slow]")) {
            QEventLoop loop;
            QTimer::singleShot(slowMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (command == QLatin1String("[Bye]")) {
            conversation.Terminate();
            return;
        }
        if (command.startsWith(u'['))
            conversation.Acknowledge(true);
    }
    void OnRequest(IpcConversation& conversation, std::uint16_t format, const QString& item) override
    {
        requests.append(QStringLiteral("%1|%2").arg(format).arg(item));
        if (format == 1 && item.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            conversation.SendData(1, item, QByteArray("Tessary", 8));
        if (item == QLatin1String("Big"))
            conversation.SendData(format, item, QByteArray(kMaxIpcData, 'b'));
    }
    void OnPoke(IpcConversation& conversation, std::uint16_t format, const QString& item,
                const QByteArray& data) override
    {
        pokes.append(item + u'=' + QString::fromUtf8(data));
        if (item != QLatin1String("Refuse"))
            conversation.Acknowledge(true, item);
    }
    void OnTerminate(IpcConversation&) override { ++terminates; }
    void OnActivate(IpcConversation& conversation) override
    {
        ++activations;
        if (hasWindow)
            conversation.Acknowledge(true);
    }

    QStringList initiates, executes, requests, pokes;
    int terminates = 0;
    int activations = 0;
    bool hasWindow = false;
    int slowMs = 300;
    quint64 lastConversation = 0;
};
