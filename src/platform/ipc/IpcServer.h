#pragma once
// A service's listening end: the socket of the service name in the private
// runtime directory. Each accepted connection whose peer is a process of
// the same user becomes an IpcConversation; any other peer is closed at once
// without a word. A socket file left by a server that is gone is replaced; a
// server that still answers keeps its name.
#include <QObject>
#include <QString>

#include <memory>

class IpcConversation;
class IpcServerHandler;
class QLocalServer;

class IpcServer final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultFrameTimeoutMs = 5000;

    explicit IpcServer(IpcServerHandler* handler, QObject* parent = nullptr);
    ~IpcServer() override;

    // Starts listening for the service; false (with ErrorText) when the
    // directory is not usable or another server holds the name.
    bool Listen(const QString& service);
    void Close();
    bool IsListening() const;
    QString SocketPath() const { return m_path; }
    QString ErrorText() const { return m_error; }

    // How long a begun frame (and the initiate) may take to arrive.
    void SetFrameTimeout(int ms) { m_frameTimeoutMs = ms; }
    int ConversationCount() const;
    int RefusedPeerCount() const { return m_refused; }

private:
    void OnNewConnection();

    IpcServerHandler* m_handler;
    std::unique_ptr<QLocalServer> m_server;
    QString m_path;
    QString m_error;
    int m_frameTimeoutMs = kDefaultFrameTimeoutMs;
    quint64 m_nextId = 1;
    int m_refused = 0;
};
