/*
 * Runs the client's half of a conversation over one socket. Connect, Execute, Request, Poke,
 * Activate and Terminate build a message and hand it to Transact, which numbers and writes it and,
 * unless the timeout is 0, waits in a nested event loop. Meanwhile OnReadyRead feeds the reader
 * and stores the answer whose number matches m_waitingFor, and Lost marks the connection broken;
 * either wakes the loop. Connect must succeed before the other calls send anything.
 */
#include "platform/ipc/IpcClient.h"

#include "platform/ipc/IpcPaths.h"
#include "platform/ipc/IpcPeer.h"
#include "platform/ipc/IpcSocket.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int kConnectMs = 1000;
constexpr int kLoopAnswered = 1;

// What an acknowledged message came to; with no wait there is no answer to read.
IpcResult AckResult(IpcResult result, const IpcMessage& answer, int timeoutMs)
{
    // With a timeout of 0 nothing was read into answer, so its type must not be judged.
    if (result != IpcResult::Ok || timeoutMs == 0)
        return result;
    if (answer.type != IpcType::Ack)
        return IpcResult::Broken;
    return answer.IsPositiveAck() ? IpcResult::Ok : IpcResult::Refused;
}
}

IpcClient::IpcClient(QObject* parent) : QObject(parent) {}

IpcClient::~IpcClient()
{
    // Disconnected first, so that no signal raised by Abort reaches a client being destroyed.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->Abort();
    }
}

bool IpcClient::IsConnected() const
{
    return m_connected && m_socket && m_socket->GetState() == IpcSocket::State::Connected;
}

IpcResult IpcClient::Connect(const QString& service, const QString& topic, int timeoutMs)
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->Abort();
    }
    m_socket = std::make_unique<IpcSocket>();
    // A new reader, since a partial frame or a failure left from the old connection would spoil
    // the new stream.
    m_reader = IpcFrameReader();
    m_connected = false;
    m_broken = false;
    m_ending = false;

    std::optional<QString> path = IpcSocketPath(service);
    if (!path)
        return IpcResult::NoServer;
    if (!m_socket->ConnectTo(*path, kConnectMs))
        return IpcResult::NoServer;
    // The directory is private already; the server's user is checked anyway.
    if (!IsIpcPeerAllowed(m_socket->Descriptor())) {
        m_socket->Abort();
        return IpcResult::Broken;
    }
    connect(m_socket.get(), &IpcSocket::readyRead, this, &IpcClient::OnReadyRead);
    connect(m_socket.get(), &IpcSocket::disconnected, this, &IpcClient::OnDisconnected);

    IpcMessage initiate;
    initiate.type = IpcType::Initiate;
    initiate.service = service;
    initiate.topic = topic;
    IpcMessage answer;
    QPointer<IpcClient> self(this);
    // A timeout of 0 is raised to 1, because Transact would otherwise return Ok before there is an
    // answer to examine.
    IpcResult result = Transact(initiate, qMax(timeoutMs, 1), &answer);
    // The client was destroyed in the nested loop: no member may be touched from here on.
    if (!self)
        return IpcResult::Gone;
    if (result == IpcResult::Ok && answer.type == IpcType::Ack) {
        if (answer.IsPositiveAck()) {
            m_connected = true;
            return IpcResult::Ok;
        }
        // A refusal closes the socket as a failure does; the next Connect makes a new one.
        result = IpcResult::Refused;
    } else if (result == IpcResult::Ok) {
        result = IpcResult::Broken;
    }
    m_socket->disconnect(this);
    m_socket->Abort();
    return result;
}

IpcResult IpcClient::Execute(const QString& command, int timeoutMs)
{
    if (!IsConnected())
        return IpcResult::NotConnected;
    IpcMessage message;
    message.type = IpcType::Execute;
    message.command = command;
    IpcMessage answer;
    const IpcResult result = Transact(message, timeoutMs, &answer);
    return AckResult(result, answer, timeoutMs);
}

IpcResult IpcClient::Activate(int timeoutMs)
{
    if (!IsConnected())
        return IpcResult::NotConnected;
    IpcMessage message;
    message.type = IpcType::Activate;
    IpcMessage answer;
    const IpcResult result = Transact(message, timeoutMs, &answer);
    return AckResult(result, answer, timeoutMs);
}

IpcResult IpcClient::Request(std::uint16_t format, const QString& item, int timeoutMs, QByteArray* data)
{
    if (!IsConnected())
        return IpcResult::NotConnected;
    IpcMessage message;
    message.type = IpcType::Request;
    message.format = format;
    message.item = item;
    IpcMessage answer;
    // A request is pointless without its answer, so 0 becomes a wait of 1 ms.
    IpcResult result = Transact(message, qMax(timeoutMs, 1), &answer);
    if (result != IpcResult::Ok)
        return result;
    if (answer.type == IpcType::Data) {
        if (data)
            *data = answer.data;
        return IpcResult::Ok;
    }
    // A negative acknowledgement is a refusal; a positive one brings no data and counts as Broken,
    // like any other type.
    return answer.type == IpcType::Ack && !answer.IsPositiveAck() ? IpcResult::Refused : IpcResult::Broken;
}

IpcResult IpcClient::Poke(const QString& item, std::uint16_t format, const QByteArray& data, int timeoutMs)
{
    if (!IsConnected())
        return IpcResult::NotConnected;
    IpcMessage message;
    message.type = IpcType::Poke;
    message.format = format;
    message.item = item;
    message.data = data;
    IpcMessage answer;
    const IpcResult result = Transact(message, timeoutMs, &answer);
    return AckResult(result, answer, timeoutMs);
}

void IpcClient::Terminate(int timeoutMs)
{
    if (!m_socket)
        return;
    if (IsConnected()) {
        // Keeps Lost from emitting ServerTerminated for an end this side asked for.
        m_ending = true;
        IpcMessage message;
        message.type = IpcType::Terminate;
        IpcMessage answer;
        QPointer<IpcClient> self(this);
        // The result is ignored: answered, timed out or broken, the connection is closed below.
        Transact(message, qMax(timeoutMs, 1), &answer);
        if (!self)
            return;
    }
    m_connected = false;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->Abort();
    }
}

IpcResult IpcClient::Transact(IpcMessage message, int timeoutMs, IpcMessage* answer)
{
    // Tests the socket and not m_connected, which is still false while Connect sends its Initiate.
    if (!m_socket || m_socket->GetState() != IpcSocket::State::Connected || m_broken)
        return IpcResult::Broken;
    // Number 0 is skipped on wrapping (4294967295 is followed by 1), since 0 means no wait in
    // m_waitingFor and marks a Terminate the server sends by itself.
    message.transaction = m_nextTransaction++;
    if (m_nextTransaction == 0)
        m_nextTransaction = 1;
    std::optional<QByteArray> frame = EncodeIpcFrame(message);
    if (!frame)
        return IpcResult::TooLong;
    m_socket->Write(*frame);
    // Ok here means only that the frame was handed to the socket; an answer that comes later
    // matches no wait and is discarded.
    if (timeoutMs == 0)
        return IpcResult::Ok;

    m_waitingFor = message.transaction;
    m_answer.reset();
    QPointer<IpcClient> self(this);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(0); });
    auto check = [&] {
        if (!self || m_answer || m_broken)
            loop.exit(kLoopAnswered);
    };
    // The loop and the timers are locals, so they outlive the client and the wait can still end.
    connect(this, &IpcClient::destroyed, &loop, [&loop] { loop.exit(kLoopAnswered); });
    QTimer poll;   // answers already read before the loop ran
    connect(&poll, &QTimer::timeout, &loop, check);
    poll.setSingleShot(true);
    poll.start(0);
    QMetaObject::Connection answered = connect(this, &IpcClient::ServerTerminated, &loop, check);
    // Queued, so that check runs after OnReadyRead has stored the answer or marked the connection
    // broken.
    QMetaObject::Connection read = m_socket ? connect(m_socket.get(), &IpcSocket::readyRead, &loop, check,
                                                      Qt::QueuedConnection)
                                            : QMetaObject::Connection();
    QMetaObject::Connection lost = m_socket ? connect(m_socket.get(), &IpcSocket::disconnected, &loop, check,
                                                      Qt::QueuedConnection)
                                            : QMetaObject::Connection();
    timer.start(timeoutMs);
    loop.exec();
    if (!self)
        return IpcResult::Gone;
    disconnect(answered);
    disconnect(read);
    disconnect(lost);
    m_waitingFor = 0;
    // Looked at before m_broken: a server that answers and closes at once, as when it refuses an
    // initiate, has still answered.
    if (m_answer) {
        *answer = std::move(*m_answer);
        m_answer.reset();
        // A Terminate is a proper answer only to a Terminate.
        if (answer->type == IpcType::Terminate && message.type != IpcType::Terminate)
            return IpcResult::Broken;
        return IpcResult::Ok;
    }
    if (m_broken)
        return IpcResult::Broken;
    return IpcResult::Timeout;
}

void IpcClient::OnReadyRead()
{
    if (!m_socket)
        return;
    QList<IpcMessage> messages;
    // After a stream error, messages completed earlier in the same batch are dropped too, and a
    // waiting call answers Broken.
    if (m_reader.Feed(m_socket->ReadAll(), messages) != IpcFrameReader::Status::Ok) {
        Lost();
        return;
    }
    for (IpcMessage& message : messages) {
        // Number 0 tells the server's own Terminate from its reply to ours, which carries our
        // number and is stored as the answer.
        if (message.type == IpcType::Terminate && message.transaction == 0) {
            // The server ends the conversation.
            Lost();
            return;
        }
        if (m_waitingFor != 0 && message.transaction == m_waitingFor)
            m_answer = std::move(message);
        // Anything else is the late answer of a transaction that has given up.
    }
}

void IpcClient::OnDisconnected()
{
    Lost();
}

void IpcClient::Lost()
{
    // Read before the flags change, so the signal is emitted once per conversation, and not for a
    // failure during Connect, which reports it by its result. The flags are set before the signal
    // because the waiting loop's check reads m_broken.
    bool wasConnected = m_connected && !m_ending;
    m_broken = true;
    m_connected = false;
    if (wasConnected)
        emit ServerTerminated();
}
