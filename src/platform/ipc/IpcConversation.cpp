#include "platform/ipc/IpcConversation.h"

#include "platform/ipc/IpcPeer.h"
#include "platform/ipc/IpcServerHandler.h"

#include "platform/ipc/IpcSocket.h"

#include <algorithm>

IpcConversation::IpcConversation(std::unique_ptr<IpcSocket> socket, IpcServerHandler* handler, quint64 id,
                                 int frameTimeoutMs, std::function<bool()> hasRoom, QObject* parent)
    : QObject(parent), m_socket(std::move(socket)), m_handler(handler), m_id(id), m_hasRoom(std::move(hasRoom))
{
    // What is read but not yet taken stays at about one frame.
    m_socket->SetReadBufferSize(kMaxIpcPayload + 4);
    if (std::optional<IpcPeerCredentials> cred = GetIpcPeerCredentials(m_socket->Descriptor()))
        m_peerPid = cred->pid;
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(frameTimeoutMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &IpcConversation::Drop);
    connect(m_socket.get(), &IpcSocket::readyRead, this, &IpcConversation::OnReadyRead);
    connect(m_socket.get(), &IpcSocket::disconnected, this, &IpcConversation::Drop, Qt::QueuedConnection);
    m_frameTimer.start();   // the time to initiate
    if (m_socket->BytesAvailable() > 0)
        QTimer::singleShot(0, this, &IpcConversation::OnReadyRead);
}

IpcConversation::~IpcConversation()
{
    if (m_socket)
        m_socket->disconnect(this);
}

bool IpcConversation::IsOpen() const
{
    return m_state != State::Ended && m_socket && m_socket->GetState() == IpcSocket::State::Connected;
}

void IpcConversation::OnReadyRead()
{
    if (m_state == State::Ended || !TakeInput())
        return;
    // Handled after the signal has returned: a socket does not announce new
    // bytes to a slot it is still inside, so a handler running a dialog from
    // here would never hear of its client's next frames (its Terminate).
    if (!m_busy)
        QMetaObject::invokeMethod(this, &IpcConversation::ProcessMessages, Qt::QueuedConnection);
}

// Moves the received bytes into the queue while it has room; false when the
// stream failed and the connection was dropped.
bool IpcConversation::TakeInput()
{
    if (m_queue.size() >= kMaxQueuedMessages) {
        // Held back by us, not late: the frame's time starts again on reading.
        if (m_state == State::Connected)
            m_frameTimer.stop();
        return true;
    }
    const qsizetype queued = m_queue.size();
    IpcFrameReader::Status status = m_reader.Feed(m_socket->ReadAll(), m_queue);
    if (status != IpcFrameReader::Status::Ok) {
        Drop();
        return false;
    }
    // A Terminate waiting behind a busy handler ends what the handler shows.
    if (m_busy && std::any_of(m_queue.cbegin() + queued, m_queue.cend(),
                              [](const IpcMessage& m) { return m.type == IpcType::Terminate; }))
        NoteClientLeft();
    if (m_reader.HasPartialFrame()) {
        if (!m_frameTimer.isActive())
            m_frameTimer.start();
    } else if (m_state == State::Connected) {
        m_frameTimer.stop();
    }
    return true;
}

void IpcConversation::ProcessMessages()
{
    // One message at a time: while a handler runs a nested loop, further
    // messages of this client wait in the queue.
    if (m_busy)
        return;
    QPointer<IpcConversation> self(this);
    while (self && m_state != State::Ended) {
        if (m_queue.isEmpty()) {
            // Bytes held back while the queue was full are read now.
            if (m_socket->BytesAvailable() == 0 || !TakeInput() || m_queue.isEmpty())
                return;
            continue;
        }
        IpcMessage message = m_queue.takeFirst();
        m_busy = true;
        Dispatch(message);
        if (!self)
            return;
        m_busy = false;
        if (m_dropPending) {
            Drop();
            return;
        }
    }
}

void IpcConversation::Dispatch(const IpcMessage& message)
{
    QPointer<IpcConversation> self(this);
    if (m_state == State::Waiting) {
        if (message.type != IpcType::Initiate) {
            Drop();
            return;
        }
        bool accepted = m_hasRoom() && m_handler->AcceptInitiate(message.service, message.topic);
        if (!self)
            return;
        IpcMessage ack;
        ack.type = IpcType::Ack;
        ack.transaction = message.transaction;
        ack.status = accepted ? kIpcAckPositive : 0;
        Send(ack);
        if (!accepted) {
            m_state = State::Ended;
            m_told = true;
            m_socket->DisconnectFromServer();
            return;
        }
        m_topic = message.topic;
        m_state = State::Connected;
        m_initiated = true;
        if (!m_reader.HasPartialFrame())
            m_frameTimer.stop();
        return;
    }

    switch (message.type) {
    case IpcType::Execute:
    case IpcType::Request:
    case IpcType::Poke:
    case IpcType::Activate: {
        m_answering = message.transaction;
        m_answered = false;
        QString item = message.type == IpcType::Execute ? QString() : message.item;
        if (message.type == IpcType::Poke && std::uint64_t(message.data.size()) > kMaxIpcData) {
            Acknowledge(false, item);   // more than a message may carry
            return;
        }
        if (message.type == IpcType::Execute)
            m_handler->OnExecute(*this, message.command);
        else if (message.type == IpcType::Request)
            m_handler->OnRequest(*this, message.format, message.item);
        else if (message.type == IpcType::Activate)
            m_handler->OnActivate(*this);
        else
            m_handler->OnPoke(*this, message.format, message.item, message.data);
        if (self && !m_answered && m_state == State::Connected)
            Acknowledge(false, item);
        return;
    }
    case IpcType::Terminate: {
        EndConversation();
        if (!self)
            return;
        IpcMessage bye;
        bye.type = IpcType::Terminate;
        bye.transaction = message.transaction;
        Send(bye);
        m_state = State::Ended;
        m_socket->DisconnectFromServer();
        return;
    }
    default:   // a second initiate, or a client sending answers
        Drop();
        return;
    }
}

void IpcConversation::Acknowledge(bool positive, const QString& item)
{
    if (m_answered || m_state != State::Connected)
        return;
    IpcMessage ack;
    ack.type = IpcType::Ack;
    ack.transaction = m_answering;
    ack.status = positive ? kIpcAckPositive : 0;
    ack.item = item;
    m_answered = true;
    Send(ack);
}

bool IpcConversation::SendData(std::uint16_t format, const QString& item, const QByteArray& data)
{
    if (m_answered || m_state != State::Connected)
        return false;
    IpcMessage reply;
    reply.type = IpcType::Data;
    reply.transaction = m_answering;
    reply.format = format;
    reply.item = item;
    reply.data = data;
    std::optional<QByteArray> frame = EncodeIpcFrame(reply);
    if (!frame || !IsOpen())
        return false;
    m_answered = true;
    return Write(*frame);
}

void IpcConversation::Terminate()
{
    if (m_state != State::Connected)
        return;
    IpcMessage bye;
    bye.type = IpcType::Terminate;
    Send(bye);
    m_state = State::Ended;
    m_told = true;   // the server ends it: no need to tell the handler
    m_socket->DisconnectFromServer();
}

void IpcConversation::Shutdown()
{
    QPointer<IpcConversation> self(this);
    m_frameTimer.stop();
    m_queue.clear();
    if (m_state == State::Connected) {
        IpcMessage bye;
        bye.type = IpcType::Terminate;
        Send(bye);
    }
    m_state = State::Ended;
    EndConversation();
    if (self && m_socket->GetState() != IpcSocket::State::Unconnected)
        m_socket->DisconnectFromServer();
}

void IpcConversation::Send(const IpcMessage& message)
{
    if (std::optional<QByteArray> frame = EncodeIpcFrame(message))
        Write(*frame);
}

bool IpcConversation::Write(const QByteArray& frame)
{
    if (!IsOpen())
        return false;
    if (m_socket->BytesToWrite() + frame.size() > kMaxUnsentBytes) {
        Drop();   // it does not read its answers
        return false;
    }
    m_socket->Write(frame);
    return true;
}

void IpcConversation::EndConversation()
{
    if (m_told)
        return;
    m_told = true;
    if (m_initiated)
        m_handler->OnTerminate(*this);
}

void IpcConversation::NoteClientLeft()
{
    if (m_clientLeft)
        return;
    m_clientLeft = true;
    emit ClientLeft();
}

void IpcConversation::Drop()
{
    m_frameTimer.stop();
    m_queue.clear();
    m_state = State::Ended;
    if (m_socket->GetState() != IpcSocket::State::Unconnected)
        m_socket->Abort();
    // A handler still running for this client learns of the end, and the
    // object goes away, only once it has returned.
    if (m_busy) {
        m_dropPending = true;
        NoteClientLeft();
        return;
    }
    m_dropPending = false;
    QPointer<IpcConversation> self(this);
    EndConversation();
    if (!self || m_closed)
        return;
    m_closed = true;
    emit Closed(this);
}
