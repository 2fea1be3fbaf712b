#pragma once
// What a service does with its conversations. The transport calls these one
// message at a time on the thread that owns the server; a handler may run a
// nested event loop (a dialog) before it answers. Each of OnExecute,
// OnRequest, OnPoke and OnActivate answers the message through the conversation
// (Acknowledge or SendData); one that returns without an answer has it
// answered with a negative acknowledgement.
#include <QByteArray>
#include <QString>

#include <cstdint>

class IpcConversation;

class IpcServerHandler {
public:
    virtual ~IpcServerHandler() = default;

    // May a conversation on this topic begin? The service is the one the
    // client asked for (the socket has already matched it without case).
    virtual bool AcceptInitiate(const QString& service, const QString& topic) = 0;
    virtual void OnExecute(IpcConversation& conversation, const QString& command) = 0;
    virtual void OnRequest(IpcConversation& conversation, std::uint16_t format, const QString& item) = 0;
    virtual void OnPoke(IpcConversation& conversation, std::uint16_t format, const QString& item,
                        const QByteArray& data) = 0;
    // Asked to bring the service's program to the front; a handler that does
    // not answer refuses.
    virtual void OnActivate(IpcConversation& conversation) {}
    // The conversation ends: the client terminated it or went away.
    virtual void OnTerminate(IpcConversation& conversation) = 0;
};
