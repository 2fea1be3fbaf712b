#pragma once
// A service's listening end: the socket of the service name in the private
// runtime directory. Each accepted connection whose peer is a process of
// the same user becomes an IpcConversation; any other peer is closed at once
// without a word. The name is held by a lock (IpcListener): a socket file
// left by a server that is gone is replaced; a server that is running keeps
// its name.
//
// At most kMaxConversations conversations are initiated at once; a further
// initiate is refused. Running out of descriptors never ends the service:
// the connections wait in the socket's backlog and the accept is tried again
// every kAcceptRetryMs.
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class IpcConversation;
class IpcListener;
class IpcServerHandler;
class QSocketNotifier;

class IpcServer final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultFrameTimeoutMs = 5000;
    static constexpr int kMaxConversations = 64;
    static constexpr int kAcceptRetryMs = 100;

    // The handler must outlive the server: closing (and so destroying) the
    // server tells it of the conversations that end.
    explicit IpcServer(IpcServerHandler* handler, QObject* parent = nullptr);
    ~IpcServer() override;

    // Starts listening for the service; false (with ErrorText) when the
    // directory is not usable or another server holds the name.
    bool Listen(const QString& service);
    // Stops listening; every conversation still open ends, and the handler
    // is told of each as when its client goes away.
    void Close();
    bool IsListening() const;
    QString SocketPath() const { return m_path; }
    QString ErrorText() const { return m_error; }

    // How long a begun frame (and the initiate) may take to arrive.
    void SetFrameTimeout(int ms) { m_frameTimeoutMs = ms; }
    int ConversationCount() const;
    int RefusedPeerCount() const { return m_refused; }

private:
    void OnAcceptable();
    void Admit(int descriptor);
    bool HasRoom() const;

    IpcServerHandler* m_handler;
    std::unique_ptr<IpcListener> m_listener;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_acceptRetry;
    QString m_path;
    QString m_error;
    int m_frameTimeoutMs = kDefaultFrameTimeoutMs;
    quint64 m_nextId = 1;
    int m_refused = 0;
};
