#pragma once
// The server's end of one conversation: one accepted connection of a peer of
// the same user. It cuts the stream into messages, keeps the conversation's
// order (initiate first, then execute, request and poke, then terminate),
// hands each message to the handler and carries its answer back.
//
// A frame that has begun must be complete within the frame timeout, and a
// client must initiate within the same time; a frame too long, a malformed
// one or a message out of order drops the connection at once.
//
// What a client may make the server hold is bounded: while kMaxQueuedMessages
// of its messages wait for a busy handler, no more are read (the client's
// writes wait in the socket meanwhile, and the frame timeout does not run);
// a client whose unsent answers would pass kMaxUnsentBytes does not read
// them, and is dropped.
#include "platform/ipc/IpcFrameReader.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class IpcServerHandler;
class IpcSocket;

class IpcConversation final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxQueuedMessages = 32;
    static constexpr qint64 kMaxUnsentBytes = 1024 * 1024;

    // hasRoom answers whether the server takes another conversation; an
    // initiate is refused when it does not.
    IpcConversation(std::unique_ptr<IpcSocket> socket, IpcServerHandler* handler, quint64 id,
                    int frameTimeoutMs, std::function<bool()> hasRoom, QObject* parent);
    ~IpcConversation() override;

    // A number that names this conversation for as long as the server runs.
    quint64 Id() const { return m_id; }
    pid_t PeerPid() const { return m_peerPid; }
    QString Topic() const { return m_topic; }
    bool IsOpen() const;
    // The initiate was accepted and the conversation has not ended.
    bool IsInitiated() const { return m_initiated && m_state == State::Connected; }
    // The client has sent its Terminate or gone away while a handler was
    // still running for it; ClientLeft says so at that moment, so that a
    // dialog shown for the client can end (the handler is told of the end
    // only once it has returned).
    bool HasClientLeft() const { return m_clientLeft; }

    // Answers the message being handled: a positive or negative
    // acknowledgement for the item, or the data of a request.
    void Acknowledge(bool positive, const QString& item = QString());
    bool SendData(std::uint16_t format, const QString& item, const QByteArray& data);
    // Ends the conversation from the server's side.
    void Terminate();
    // The server closes: the client is told as by Terminate, and the
    // handler as when a client goes away.
    void Shutdown();

signals:
    // The connection is gone; the server deletes the object afterwards.
    void Closed(IpcConversation* conversation);
    void ClientLeft();

private:
    enum class State { Waiting, Connected, Ended };
    void OnReadyRead();
    bool TakeInput();
    void ProcessMessages();
    void Dispatch(const IpcMessage& message);
    void Send(const IpcMessage& message);
    bool Write(const QByteArray& frame);
    void Drop();
    void EndConversation();
    void NoteClientLeft();

    std::unique_ptr<IpcSocket> m_socket;
    IpcServerHandler* m_handler;
    quint64 m_id;
    std::function<bool()> m_hasRoom;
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
    bool m_clientLeft = false;
};
