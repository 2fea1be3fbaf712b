#pragma once
// The client's end of one conversation with a service. Each transaction
// waits for its answer in a nested event loop (the windows stay alive; a
// server in the same thread can answer), for at most its timeout; a timeout
// of 0 sends and does not wait. Answers carry the number of the message they
// answer, so a late answer is never taken for the next one. The object may
// be destroyed during a wait; the wait then answers Gone.
#include "platform/ipc/IpcFrameReader.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class IpcSocket;

enum class IpcResult {
    Ok,             // positive acknowledgement, or data
    Refused,        // negative acknowledgement, or the initiate was refused
    NoServer,       // nothing listens for the service
    Timeout,        // no answer in time
    NotConnected,   // no conversation
    TooLong,        // the message does not fit in a frame
    Broken,         // the connection failed, or the server spoke out of turn
    Gone,           // the client was destroyed during the wait
};

class IpcClient final : public QObject {
    Q_OBJECT
public:
    explicit IpcClient(QObject* parent = nullptr);
    ~IpcClient() override;

    // Connects to the service and initiates a conversation on the topic.
    IpcResult Connect(const QString& service, const QString& topic, int timeoutMs);
    IpcResult Execute(const QString& command, int timeoutMs);
    // On Ok, data holds the answer's bytes.
    IpcResult Request(std::uint16_t format, const QString& item, int timeoutMs, QByteArray* data);
    IpcResult Poke(const QString& item, std::uint16_t format, const QByteArray& data, int timeoutMs);
    // Asks the service's program to come to the front; Refused when it has
    // no window to show.
    IpcResult Activate(int timeoutMs);
    // Ends the conversation: the server is told and answers, or the
    // connection is closed after the timeout.
    void Terminate(int timeoutMs = 1000);
    bool IsConnected() const;

signals:
    // The server ended the conversation, or its connection broke.
    void ServerTerminated();

private:
    IpcResult Transact(IpcMessage message, int timeoutMs, IpcMessage* answer);
    void OnReadyRead();
    void OnDisconnected();
    void Lost();

    std::unique_ptr<IpcSocket> m_socket;
    IpcFrameReader m_reader;
    bool m_connected = false;
    bool m_ending = false;
    std::uint32_t m_nextTransaction = 1;
    std::uint32_t m_waitingFor = 0;
    std::optional<IpcMessage> m_answer;
    bool m_broken = false;
};
