// The server's hold on its name, its descriptors and its conversations:
// two processes racing for one name, a process short of descriptors, the
// cap on conversations and a close that ends them.
#include "IpcTestSupport.h"
#include "platform/ipc/IpcClient.h"
#include "platform/ipc/IpcPaths.h"
#include "platform/ipc/IpcServer.h"
#include "util/ChildProcess.h"

#include <QLocalSocket>

#include <iostream>
#include <string>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

constexpr int kRaceRounds = 20;
constexpr int kDescriptorLimit = 64;
constexpr int kCrowd = 70;

} // namespace

// The child: at each "go" on its input it tries to take the service's name
// and says how that went; at "close" it gives the name up; at the end of its
// input it stops.
TEST(IpcServerChild, DISABLED_TakeTheName)
{
    RecordingService service;
    IpcServer server(&service);
    std::cout << "READY" << std::endl;
    for (std::string order; std::getline(std::cin, order);) {
        if (order == "go") {
            const bool listening = server.Listen(QStringLiteral("Tessary"));
            std::cout << "LISTEN " << (listening ? "ok" : server.ErrorText().toStdString()) << std::endl;
        } else if (order == "close") {
            server.Close();
            std::cout << "CLOSED" << std::endl;
        }
    }
}

TEST(IpcServerRace, OfTwoServersStartingAtOnceExactlyOneListens)
{
    ScopedRuntimeDir runtime;
    QProcessEnvironment orders;
    orders.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.Path());
    const QString name = QStringLiteral("IpcServerChild.DISABLED_TakeTheName");
    std::unique_ptr<QProcess> children[] = {StartChildTest(name, orders), StartChildTest(name, orders)};
    for (auto& child : children)
        ASSERT_EQ(Hear(*child), QStringLiteral("READY"));
    for (int round = 0; round < kRaceRounds; ++round) {
        for (auto& child : children)
            child->write("go\n");
        for (auto& child : children)
            child->waitForBytesWritten();
        QStringList said;
        for (auto& child : children)
            said << Hear(*child);
        said.sort();   // "LISTEN The service..." before "LISTEN ok"
        ASSERT_EQ(said, (QStringList {QStringLiteral("LISTEN The service \"Tessary\" is already served."),
                                      QStringLiteral("LISTEN ok")}))
            << "round " << round;
        for (auto& child : children)
            child->write("close\n");
        for (auto& child : children)
            ASSERT_EQ(Hear(*child), QStringLiteral("CLOSED"));
    }
    for (auto& child : children) {
        child->closeWriteChannel();
        EXPECT_TRUE(child->waitForFinished(30000));
        EXPECT_EQ(child->exitCode(), 0);
    }
}

// The child: serves with few descriptors until it is sent "[Quit]", then
// says whether it still listens and its socket file is still there.
TEST(IpcServerChild, DISABLED_ServeWithFewDescriptors)
{
    rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = kDescriptorLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    RecordingService service;
    IpcServer server(&service);
    ASSERT_TRUE(server.Listen(QStringLiteral("Tessary"))) << server.ErrorText().toStdString();
    std::cout << "LISTENING" << std::endl;
    SpinUntil([&] { return service.executes.contains(QStringLiteral("[Quit]")); }, 60000);
    const bool present = QFile::exists(server.SocketPath());
    std::cout << "END " << (server.IsListening() && present ? "listening" : "gone") << std::endl;
}

TEST(IpcServerDescriptors, RunningOutOfDescriptorsDoesNotEndTheService)
{
    ScopedRuntimeDir runtime;
    QProcessEnvironment orders;
    orders.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.Path());
    std::unique_ptr<QProcess> child = StartChildTest(QStringLiteral("IpcServerChild.DISABLED_ServeWithFewDescriptors"),
                                                     orders);
    ASSERT_EQ(Hear(*child), QStringLiteral("LISTENING"));

    // More clients than the server has descriptors, each initiating.
    std::vector<std::unique_ptr<QLocalSocket>> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(IpcSocketPath(QStringLiteral("tessary")).value());
        if (socket->waitForConnected(1000)) {
            socket->write(EncodeIpcFrame(InitiateMessage()).value());
            socket->flush();
        }
        crowd.push_back(std::move(socket));
    }
    auto answered = [&] {
        int count = 0;
        for (const auto& socket : crowd)
            count += socket->bytesAvailable() > 0 ? 1 : 0;
        return count;
    };
    // The server takes what it can, until it runs out of descriptors.
    EXPECT_FALSE(SpinUntil([&] { return answered() == kCrowd; }, 1500));
    EXPECT_GE(answered(), kDescriptorLimit / 4);
    crowd.clear();

    // The connections that waited are taken once descriptors are free again.
    IpcClient client;
    ASSERT_EQ(client.Connect(QStringLiteral("Tessary"), QStringLiteral("System"), 10000), IpcResult::Ok);
    EXPECT_EQ(client.Execute(QStringLiteral("[Quit]"), 10000), IpcResult::Ok);
    EXPECT_EQ(Hear(*child), QStringLiteral("END listening"));
    EXPECT_TRUE(child->waitForFinished(30000));
}

class IpcServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Listen(QStringLiteral("tessary"))) << server.ErrorText().toStdString(); }

    ScopedRuntimeDir runtime;
    RecordingService service;
    IpcServer server {&service};
};

TEST_F(IpcServerTest, InitiatesBeyondTheCapAreRefused)
{
    std::vector<std::unique_ptr<IpcClient>> clients;
    for (int i = 0; i < IpcServer::kMaxConversations; ++i) {
        clients.push_back(std::make_unique<IpcClient>());
        ASSERT_EQ(clients.back()->Connect(QStringLiteral("tessary"), QStringLiteral("system"), 5000), IpcResult::Ok)
            << i;
    }
    IpcClient oneTooMany;
    EXPECT_EQ(oneTooMany.Connect(QStringLiteral("tessary"), QStringLiteral("system"), 5000), IpcResult::Refused);
    EXPECT_EQ(service.initiates.size(), IpcServer::kMaxConversations);   // the handler was not asked
    EXPECT_EQ(clients.front()->Execute(QStringLiteral("[StillServed]"), 5000), IpcResult::Ok);

    clients.front()->Terminate();
    EXPECT_TRUE(SpinUntil([&] { return service.terminates == 1; }));
    EXPECT_EQ(oneTooMany.Connect(QStringLiteral("tessary"), QStringLiteral("system"), 5000), IpcResult::Ok);
}

TEST_F(IpcServerTest, CloseEndsEveryConversationAndTellsTheHandler)
{
    IpcClient first;
    IpcClient second;
    ASSERT_EQ(first.Connect(QStringLiteral("tessary"), QStringLiteral("system"), 5000), IpcResult::Ok);
    ASSERT_EQ(second.Connect(QStringLiteral("tessary"), QStringLiteral("system"), 5000), IpcResult::Ok);
    int told = 0;
    for (IpcClient* client : {&first, &second})
        QObject::connect(client, &IpcClient::ServerTerminated, [&] { ++told; });
    const QString path = server.SocketPath();

    server.Close();
    EXPECT_EQ(service.terminates, 2);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(SpinUntil([&] { return told == 2; }));
    EXPECT_EQ(first.Execute(QStringLiteral("[AddContact]"), 1000), IpcResult::NotConnected);

    // The name is free again, and a conversation that never initiated is not reported.
    ASSERT_TRUE(server.Listen(QStringLiteral("tessary")));
    RawClient silent(server.SocketPath());
    ASSERT_TRUE(silent.IsConnected());
    SpinUntil([] { return false; }, 100);
    server.Close();
    EXPECT_EQ(service.terminates, 2);
}
