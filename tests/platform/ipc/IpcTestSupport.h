#pragma once
// Shared pieces of the protocol tests: a private runtime directory, a
// recording service, and a loop runner.
#include "platform/ipc/IpcConversation.h"
#include "platform/ipc/IpcServerHandler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <functional>

// Runs the event loop until the condition holds or the time is over.
inline bool SpinUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return done();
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
// unless their item is "Refuse"; the execute "[Slow]" keeps the client
// waiting for slowMs before it answers.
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
    }
    void OnPoke(IpcConversation& conversation, std::uint16_t format, const QString& item,
                const QByteArray& data) override
    {
        pokes.append(item + u'=' + QString::fromUtf8(data));
        if (item != QLatin1String("Refuse"))
            conversation.Acknowledge(true, item);
    }
    void OnTerminate(IpcConversation& conversation) override { ++terminates; }

    QStringList initiates, executes, requests, pokes;
    int terminates = 0;
    int slowMs = 300;
    quint64 lastConversation = 0;
};
