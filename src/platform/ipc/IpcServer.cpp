#include "platform/ipc/IpcServer.h"

#include "platform/ipc/IpcConversation.h"
#include "platform/ipc/IpcPaths.h"
#include "platform/ipc/IpcPeer.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// A socket file that nobody answers on any more.
bool IsStaleSocket(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return false;
    QLocalSocket probe;
    probe.connectToServer(path);
    bool alive = probe.waitForConnected(1000);
    probe.abort();
    return !alive;
}

} // namespace

IpcServer::IpcServer(IpcServerHandler* handler, QObject* parent) : QObject(parent), m_handler(handler) {}

IpcServer::~IpcServer()
{
    Close();
}

bool IpcServer::Listen(const QString& service)
{
    Close();
    std::optional<QString> path = IpcSocketPath(service);
    if (!path) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (QFile::exists(*path)) {
        if (!IsStaleSocket(*path)) {
            m_error = QStringLiteral("The service \"%1\" is already served.").arg(service);
            return false;
        }
        QFile::remove(*path);
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &IpcServer::OnNewConnection);
    if (!m_server->listen(*path)) {
        m_error = m_server->errorString();
        m_server.reset();
        return false;
    }
    m_path = *path;
    m_error.clear();
    return true;
}

void IpcServer::Close()
{
    if (!m_server)
        return;
    m_server->close();   // removes the socket file
    m_server.reset();
    for (IpcConversation* conversation : findChildren<IpcConversation*>(Qt::FindDirectChildrenOnly))
        delete conversation;
    m_path.clear();
}

bool IpcServer::IsListening() const
{
    return m_server && m_server->isListening();
}

int IpcServer::ConversationCount() const
{
    int count = 0;
    for (IpcConversation* conversation : findChildren<IpcConversation*>(Qt::FindDirectChildrenOnly))
        if (conversation->IsOpen())
            ++count;
    return count;
}

void IpcServer::OnNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        std::unique_ptr<QLocalSocket> socket(m_server->nextPendingConnection());
        socket->setParent(nullptr);
        if (!IsIpcPeerAllowed(int(socket->socketDescriptor()))) {
            ++m_refused;
            socket->abort();
            continue;
        }
        auto* conversation = new IpcConversation(std::move(socket), m_handler, m_nextId++, m_frameTimeoutMs, this);
        connect(conversation, &IpcConversation::Closed, this,
                [](IpcConversation* ended) { ended->deleteLater(); });
    }
}
