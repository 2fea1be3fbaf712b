// A handler still busy for a client (a dialog shown for it) learns at once
// that the client has terminated or gone away, while the conversation tells
// the handler of the end only once it has returned.
#include "IpcTestSupport.h"
#include "platform/ipc/IpcServer.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Holds every request until its client leaves, as a picker shown for it would.
class WaitingService final : public IpcServerHandler {
public:
    bool AcceptInitiate(const QString&, const QString&) override { return true; }
    void OnExecute(IpcConversation& c, const QString&) override { c.Acknowledge(true); }
    void OnRequest(IpcConversation& c, std::uint16_t, const QString&) override
    {
        bool bSignalled = false;
        QObject::connect(&c, &IpcConversation::ClientLeft, [&bSignalled] { bSignalled = true; });
        sawLeave = SpinUntil([&] { return bSignalled && c.HasClientLeft(); }, 10000);
        terminatedWhileBusy = terminated;
    }
    void OnPoke(IpcConversation&, std::uint16_t, const QString&, const QByteArray&) override {}
    void OnTerminate(IpcConversation&) override { terminated = true; }

    bool sawLeave = false;
    bool terminated = false;
    bool terminatedWhileBusy = true;
};

IpcMessage RequestMessage()
{
    IpcMessage m;
    m.type = IpcType::Request;
    m.transaction = 2;
    m.format = 1;
    m.item = QStringLiteral("TYAPI Contacts");
    return m;
}

TEST(IpcClientLeft, ATerminateOrADisconnectDuringABusyHandlerIsToldAtOnce)
{
    for (const bool bTerminate : {true, false}) {
        SCOPED_TRACE(bTerminate ? "terminate" : "disconnect");
        ScopedRuntimeDir runtime;
        WaitingService service;
        IpcServer server(&service);
        ASSERT_TRUE(server.Listen(QStringLiteral("tessary")));
        auto client = std::make_unique<RawClient>(server.SocketPath());
        ASSERT_TRUE(client->Send(InitiateMessage()));
        ASSERT_TRUE(client->Send(RequestMessage()));
        QTimer::singleShot(200, [&] {
            if (bTerminate) {
                IpcMessage bye;
                bye.type = IpcType::Terminate;
                bye.transaction = 3;
                (void)client->Send(bye);
            } else {
                client.reset();
            }
        });
        ASSERT_TRUE(SpinUntil([&] { return service.sawLeave; }, 15000));
        EXPECT_FALSE(service.terminatedWhileBusy);   // the end is told after the handler returns
        EXPECT_TRUE(SpinUntil([&] { return service.terminated; }, 5000));
    }
}

}  // namespace
