#pragma once
// The server's end of one conversation: one accepted connection of a peer of
// the same user. It cuts the stream into messages, keeps the conversation's
// order (initiate first, then execute, request and poke, then terminate),
// hands each message to the handler and carries its answer back.
//
// A frame that has begun must be complete within the frame timeout, and a
// client must initiate within the same time; a frame too long, a malformed
// one or a message out of order drops the connection at once.
#include "platform/ipc/IpcFrameReader.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <memory>

class IpcServerHandler;
class QLocalSocket;

class IpcConversation final : public QObject {
    Q_OBJECT
public:
    IpcConversation(std::unique_ptr<QLocalSocket> socket, IpcServerHandler* handler, quint64 id,
                    int frameTimeoutMs, QObject* parent);
    ~IpcConversation() override;

    // A number that names this conversation for as long as the server runs.
    quint64 Id() const { return m_id; }
    pid_t PeerPid() const { return m_peerPid; }
    QString Topic() const { return m_topic; }
    bool IsOpen() const;

    // Answers the message being handled: a positive or negative
    // acknowledgement for the item, or the data of a request.
    void Acknowledge(bool positive, const QString& item = QString());
    bool SendData(std::uint16_t format, const QString& item, const QByteArray& data);
    // Ends the conversation from the server's side.
    void Terminate();

signals:
    // The connection is gone; the server deletes the object afterwards.
    void Closed(IpcConversation* conversation);

private:
    enum class State { Waiting, Connected, Ended };
    void OnReadyRead();
    void ProcessMessages();
    void Dispatch(const IpcMessage& message);
    void Send(const IpcMessage& message);
    void Drop();
    void EndConversation();

    std::unique_ptr<QLocalSocket> m_socket;
    IpcServerHandler* m_handler;
    quint64 m_id;
    pid_t m_peerPid = 0;
    QString m_topic;
    State m_state = State::Waiting;
    IpcFrameReader m_reader;
    QList<IpcMessage> m_queue;
    QTimer m_frameTimer;
    bool m_busy = false;            // a handler is running (maybe in a nested loop)
    std::uint32_t m_answering = 0;  // transaction being answered
    bool m_answered = false;
    bool m_told = false;            // OnTerminate has run (or is not due)
    bool m_initiated = false;
    bool m_dropPending = false;
    bool m_closed = false;
};
