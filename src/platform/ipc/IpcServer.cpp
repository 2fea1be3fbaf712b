/*
 * Runs the listening end of a service on the Qt event loop. Listen claims the name and sets a
 * notifier on the listening socket; each time it fires, the waiting connections are accepted,
 * checked for their user and wrapped in conversations. The conversations are direct children of
 * the server, and that child list is the only record of them: counting, the limit and Close all
 * search it.
 */
#include "platform/ipc/IpcServer.h"

#include "platform/ipc/IpcConversation.h"
#include "platform/ipc/IpcListener.h"
#include "platform/ipc/IpcPaths.h"
#include "platform/ipc/IpcPeer.h"

#include "platform/ipc/IpcSocket.h"
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <unistd.h>

IpcServer::IpcServer(IpcServerHandler* handler, QObject* parent) : QObject(parent), m_handler(handler)
{
    m_acceptRetry.setSingleShot(true);
    m_acceptRetry.setInterval(kAcceptRetryMs);
    // The notifier is enabled before the accept, because OnAcceptable disables it again and
    // restarts the timer if descriptors are still short; the other order would undo that.
    connect(&m_acceptRetry, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
        OnAcceptable();
    });
}

IpcServer::~IpcServer()
{
    Close();
}

bool IpcServer::Listen(const QString& service)
{
    // The former service ends first, even if the new one then cannot be served.
    Close();
    std::optional<QString> path = IpcSocketPath(service);
    if (!path) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    auto listener = std::make_unique<IpcListener>();
    switch (listener->Listen(*path)) {
    case IpcListener::Outcome::Listening:
        break;
    case IpcListener::Outcome::InUse:
        m_error = QStringLiteral("The service \"%1\" is already served.").arg(service);
        return false;
    case IpcListener::Outcome::Failed:
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The listener is kept only once it listens; on the failures above it is destroyed and
    // IsListening stays false.
    m_listener = std::move(listener);
    m_notifier = std::make_unique<QSocketNotifier>(m_listener->Descriptor(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &IpcServer::OnAcceptable);
    m_path = *path;
    m_error.clear();
    return true;
}

// The listener goes before the conversations are told, so a handler that calls Close again from
// there returns at the first check. The loop works on a local list of guarded pointers and uses no
// member, since the handler may delete conversations or the server itself.
void IpcServer::Close()
{
    if (!m_listener)
        return;
    m_acceptRetry.stop();
    m_notifier.reset();
    m_listener.reset();
    m_path.clear();
    QList<QPointer<IpcConversation>> open;
    for (IpcConversation* conversation : findChildren<IpcConversation*>(Qt::FindDirectChildrenOnly))
        open.append(conversation);
    // The handler may end more of them (or the server) while it is told.
    for (const QPointer<IpcConversation>& conversation : open) {
        if (conversation)
            conversation->Shutdown();
        delete conversation.data();
    }
}

bool IpcServer::IsListening() const
{
    return m_listener != nullptr;
}

int IpcServer::ConversationCount() const
{
    int count = 0;
    // An ended conversation remains a child until its deferred deletion runs, so the open ones
    // must be picked out.
    for (IpcConversation* conversation : findChildren<IpcConversation*>(Qt::FindDirectChildrenOnly))
        if (conversation->IsOpen())
            ++count;
    return count;
}

// Counts only initiated conversations; a connection that has not yet initiated takes no place.
// With 63 initiated there is room for one more, with 64 there is none.
bool IpcServer::HasRoom() const
{
    int initiated = 0;
    for (IpcConversation* conversation : findChildren<IpcConversation*>(Qt::FindDirectChildrenOnly))
        if (conversation->IsInitiated())
            ++initiated;
    return initiated < kMaxConversations;
}

void IpcServer::OnAcceptable()
{
    // Takes connections until none waits. The listener is tested again on each round.
    while (m_listener) {
        const int descriptor = m_listener->Accept();
        if (descriptor >= 0) {
            Admit(descriptor);
            continue;
        }
        // These errors concern one interrupted call or one failed connection, so the next is tried
        // at once.
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
            continue;
        // The notifier would fire without pause while a connection waits that cannot be taken, so
        // it rests until the retry timer runs.
        if (errno != EAGAIN && errno != EWOULDBLOCK && m_notifier) {
            // Out of descriptors or memory: the waiting connections stay in
            // the backlog until conversations have ended.
            m_notifier->setEnabled(false);
            m_acceptRetry.start();
        }
        return;
    }
}

// Owns the descriptor from here on: it is either closed or handed to the IpcSocket.
void IpcServer::Admit(int descriptor)
{
    if (!IsIpcPeerAllowed(descriptor)) {
        ++m_refused;
        ::close(descriptor);
        return;
    }
    auto socket = std::make_unique<IpcSocket>();
    socket->Adopt(descriptor);
    auto* conversation = new IpcConversation(std::move(socket), m_handler, m_nextId++, m_frameTimeoutMs,
                                             [this] { return HasRoom(); }, this);
    // The conversation is still emitting its signal here, so it is deleted later from the event
    // loop.
    connect(conversation, &IpcConversation::Closed, this, [](IpcConversation* ended) { ended->deleteLater(); });
}
