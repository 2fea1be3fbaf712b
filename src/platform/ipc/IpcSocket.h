#pragma once
// One end of a stream connection on a local socket, on a non-blocking
// descriptor that the event loop watches: what is written is queued and sent
// as the peer takes it, what arrives is read into a buffer. The program's
// own, so that its start loads no network library.
//
// States: Connected, then Closing while a graceful close still has bytes to
// send, then Unconnected. Disconnected is emitted once, when a connected
// socket ends: the peer closed it or failed, or a graceful close has sent
// everything. Abort ends it at once, without the signal and without sending
// what is queued.
//
// A read buffer with a limit stops reading from the socket while it holds
// that many bytes: the peer's writes then wait in the socket until ReadAll.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

class IpcSocket final : public QObject {
    Q_OBJECT
public:
    enum class State { Unconnected, Connected, Closing };

    explicit IpcSocket(QObject* parent = nullptr);
    ~IpcSocket() override;
    IpcSocket(const IpcSocket&) = delete;
    IpcSocket& operator=(const IpcSocket&) = delete;

    // Connects to the listening socket at path, trying again while its
    // backlog is full, for at most timeoutMs; false when nobody listens there.
    bool ConnectTo(const QString& path, int timeoutMs);
    // Takes over a connected descriptor, which it then owns.
    void Adopt(int descriptor);

    State GetState() const { return m_state; }
    int Descriptor() const { return m_fd; }

    // Queues the bytes and sends what the socket takes at once.
    void Write(const QByteArray& bytes);
    qint64 BytesToWrite() const { return m_out.size() - m_outSent; }
    qint64 BytesAvailable() const { return m_in.size(); }
    // Everything read so far; reading goes on if the buffer's limit held it.
    QByteArray ReadAll();
    // 0: no limit.
    void SetReadBufferSize(qint64 bytes) { m_readLimit = bytes; }

    // Sends what is queued, then closes (Closing until then).
    void DisconnectFromServer();
    void Abort();

signals:
    void readyRead();
    void disconnected();

private:
    void OnReadable();
    void OnWritable();
    // Sends queued bytes while the socket takes them; false when it failed.
    bool SendQueued();
    void UpdateNotifiers();
    void Close();
    // Closes and tells of the end.
    void Ended();

    int m_fd = -1;
    State m_state = State::Unconnected;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    QByteArray m_in;
    QByteArray m_out;
    qsizetype m_outSent = 0;
    qint64 m_readLimit = 0;
    bool m_peerClosed = false;
};
