// Server and client of the protocol in one process, and a raw client that
// misbehaves.
#include "IpcTestSupport.h"
#include "platform/ipc/IpcClient.h"
#include "platform/ipc/IpcPaths.h"
#include "platform/ipc/IpcServer.h"
#include "util/ChildProcess.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryFile>
#include <QtEndian>

#include <atomic>
#include <iostream>
#include <poll.h>
#include <thread>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// Runs an IpcServer and its clients in one process, so both ends depend on the same event loop,
// and SpinUntil keeps that loop turning while a test waits. SetUp puts the server on a socket in a
// temporary runtime directory. A test then talks to it through IpcClient, through bytes written by
// hand or through a child process, and reads from the RecordingService what reached the handler.
// The handler's record and the client's result are checked side by side, because a refusal may
// come from the handler or from the server before the handler is asked.
class IpcConversationTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a server that
    // is not listening.
    void SetUp() override { ASSERT_TRUE(server.Listen(QStringLiteral("tessary"))) << server.ErrorText().toStdString(); }

    IpcResult Connect(IpcClient& client, const QString& topic = QStringLiteral("System"))
    {
        // The server listens as "tessary"; asking for "TESSARY" makes the tests using this helper
        // also rely on names being compared without case.
        return client.Connect(QStringLiteral("TESSARY"), topic, 5000);
    }

    // A raw connection that the test writes bytes to.
    std::unique_ptr<QLocalSocket> Raw()
    {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(server.SocketPath());
        EXPECT_TRUE(socket->waitForConnected(2000));
        return socket;
    }

    // The order matters: members are destroyed in reverse, so the server goes first, while the
    // service it points to and the directory holding its socket still exist.
    ScopedRuntimeDir runtime;
    RecordingService service;
    IpcServer server {&service};
};

// The four-byte, big-endian length that stands before a payload on the wire: 20 becomes 00 00 00
// 14. Writing it separately lets a test announce a length that its payload does not have.
QByteArray Length(std::uint32_t n)
{
    char b[4];
    qToBigEndian(n, b);
    return QByteArray(b, 4);
}

} // namespace

// The hand-over of a second start: positive only when the program had a
// window to bring to the front; a service that does not answer refuses.
TEST_F(IpcConversationTest, ActivateIsAnsweredByTheService)
{
    IpcClient client;
    ASSERT_EQ(Connect(client), IpcResult::Ok);
    EXPECT_EQ(client.Activate(5000), IpcResult::Refused);
    service.hasWindow = true;
    EXPECT_EQ(client.Activate(5000), IpcResult::Ok);
    // Two activations are counted although only one succeeded: the refused one reached the service
    // too.
    EXPECT_EQ(service.activations, 2);

    // Acknowledges nothing, not even an execute, so a positive answer could not come from here.
    // The client must see Refused and not Timeout, which means a negative answer is sent in its
    // place.
    class Silent final : public IpcServerHandler {
    public:
        bool AcceptInitiate(const QString&, const QString&) override { return true; }
        void OnExecute(IpcConversation&, const QString&) override {}
        void OnRequest(IpcConversation&, std::uint16_t, const QString&) override {}
        void OnPoke(IpcConversation&, std::uint16_t, const QString&, const QByteArray&) override {}
        void OnTerminate(IpcConversation&) override {}
    } silent;
    // Listens beside the fixture's server in the same runtime directory; the different name gives
    // it a socket of its own.
    IpcServer other(&silent);
    ASSERT_TRUE(other.Listen(QStringLiteral("other")));
    IpcClient second;
    ASSERT_EQ(second.Connect(QStringLiteral("other"), QStringLiteral("System"), 5000), IpcResult::Ok);
    EXPECT_EQ(second.Activate(5000), IpcResult::Refused);
}

TEST_F(IpcConversationTest, AFullConversation)
{
    IpcClient client;
    ASSERT_EQ(Connect(client), IpcResult::Ok);
    // The handler is given the service name as the client spelled it, not the lower-case form the
    // server was started with.
    EXPECT_EQ(service.initiates, QStringList {QStringLiteral("TESSARY|System")});

    EXPECT_EQ(client.Execute(QStringLiteral("[AddContact]"), 5000), IpcResult::Ok);
    EXPECT_EQ(client.Execute(QStringLiteral("nonsense"), 5000), IpcResult::Refused);   // not answered: negative

    QByteArray data;
    EXPECT_EQ(client.Request(1, QStringLiteral("name"), 5000, &data), IpcResult::Ok);
    // Eight bytes for seven letters: the terminating NUL is part of the data and must arrive with
    // it.
    EXPECT_EQ(data, QByteArray("Tessary", 8));
    EXPECT_EQ(client.Request(2, QStringLiteral("Name"), 5000, &data), IpcResult::Refused);   // another format
    EXPECT_EQ(client.Request(1, QStringLiteral("Unknown"), 5000, &data), IpcResult::Refused);

    EXPECT_EQ(client.Poke(QStringLiteral("Seek"), 1, QByteArray("Sm"), 5000), IpcResult::Ok);
    EXPECT_EQ(client.Poke(QStringLiteral("Refuse"), 1, QByteArray("x"), 5000), IpcResult::Refused);
    // The refused poke is in the list as well, so its refusal was the handler's own decision and
    // not the server's.
    EXPECT_EQ(service.pokes, (QStringList {QStringLiteral("Seek=Sm"), QStringLiteral("Refuse=x")}));

    client.Terminate();
    // The server learns of the end only when the event loop runs, hence the wait. The client's own
    // state has changed already, and a further execute fails with NotConnected.
    EXPECT_TRUE(SpinUntil([&] { return service.terminates == 1; }));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.Execute(QStringLiteral("[AddContact]"), 5000), IpcResult::NotConnected);
}

TEST_F(IpcConversationTest, InitiateOnAnotherTopicIsRefused)
{
    IpcClient client;
    EXPECT_EQ(Connect(client, QStringLiteral("PbUpdate")), IpcResult::Refused);
    EXPECT_FALSE(client.IsConnected());
    // A conversation that was never accepted has no end to report, so the handler must not get an
    // OnTerminate for it.
    EXPECT_EQ(service.terminates, 0);
}

TEST_F(IpcConversationTest, NoServerForAnotherService)
{
    IpcClient client;
    // With no socket under that name the result is NoServer, which callers can tell from the
    // Refused of a server that rejects the topic.
    EXPECT_EQ(client.Connect(QStringLiteral("WinFax"), QStringLiteral("PbUpdate"), 1000), IpcResult::NoServer);
}

TEST_F(IpcConversationTest, LateAnswerIsNotTakenForTheNextOne)
{
    IpcClient client;
    ASSERT_EQ(Connect(client), IpcResult::Ok);
    // The client gives up after 100 ms while the answer is due at about 500 ms, so it falls into
    // the 5000 ms wait of the request that follows.
    service.slowMs = 500;
    EXPECT_EQ(client.Execute(QStringLiteral("[Slow]"), 100), IpcResult::Timeout);
    // The slow positive answer arrives during this request; the request must
    // still get its own negative answer.
    QByteArray data;
    EXPECT_EQ(client.Request(1, QStringLiteral("Unknown"), 5000, &data), IpcResult::Refused);
    EXPECT_EQ(client.Execute(QStringLiteral("[Next]"), 5000), IpcResult::Ok);
}

TEST_F(IpcConversationTest, AsynchronousExecuteDoesNotWait)
{
    IpcClient client;
    ASSERT_EQ(Connect(client), IpcResult::Ok);
    // A timeout of 0 means send and return. Ok says only that the command went out: the same
    // "nonsense" is Refused when the client waits for its answer.
    EXPECT_EQ(client.Execute(QStringLiteral("nonsense"), 0), IpcResult::Ok);
    EXPECT_TRUE(SpinUntil([&] { return service.executes.size() == 1; }));
    // The negative answer to "nonsense" may still be on its way; it must not be taken as the
    // answer to this execute.
    EXPECT_EQ(client.Execute(QStringLiteral("[Then]"), 5000), IpcResult::Ok);
}

TEST_F(IpcConversationTest, ServerTerminatingIsSignalled)
{
    IpcClient client;
    ASSERT_EQ(Connect(client), IpcResult::Ok);
    int told = 0;
    QObject::connect(&client, &IpcClient::ServerTerminated, [&] { ++told; });
    // Only Ok is ruled out: the server ends the conversation instead of acknowledging, and the
    // test does not fix which failure the client reports for that.
    EXPECT_NE(client.Execute(QStringLiteral("[Bye]"), 5000), IpcResult::Ok);
    EXPECT_TRUE(SpinUntil([&] { return told == 1; }));
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(IpcConversationTest, ClientGoingAwayEndsTheConversation)
{
    {
        // Leaving the scope destroys the client with no call to Terminate(). The handler must
        // still be told, and the server must not keep the conversation.
        IpcClient client;
        ASSERT_EQ(Connect(client), IpcResult::Ok);
    }
    EXPECT_TRUE(SpinUntil([&] { return service.terminates == 1; }));
    EXPECT_TRUE(SpinUntil([&] { return server.ConversationCount() == 0; }));
}

TEST_F(IpcConversationTest, FrameTooLongDropsTheConnection)
{
    std::unique_ptr<QLocalSocket> raw = Raw();
    // Just the length is sent, one above the limit, and no payload follows. The server has to drop
    // the connection on the announced length alone, without waiting for the bytes.
    raw->write(Length(kMaxIpcPayload + 1));
    raw->flush();
    EXPECT_TRUE(SpinUntil([&] { return raw->state() == QLocalSocket::UnconnectedState; }));
}

TEST_F(IpcConversationTest, HalfFrameThatNeverCompletesIsDropped)
{
    // Set before the connection is made, so that the short limit is in force from its first byte.
    server.SetFrameTimeout(200);
    std::unique_ptr<QLocalSocket> raw = Raw();
    // Twenty bytes are announced and two sent, so the frame stays 18 bytes short until the timeout
    // ends it.
    raw->write(Length(20) + QByteArray("\x01\x00", 2));
    raw->flush();
    EXPECT_TRUE(SpinUntil([&] { return raw->state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(service.initiates.isEmpty());
}

TEST_F(IpcConversationTest, AnythingBeforeTheInitiateDropsTheConnection)
{
    std::unique_ptr<QLocalSocket> raw = Raw();
    IpcMessage execute;
    execute.type = IpcType::Execute;
    execute.command = QStringLiteral("[AddContact]");
    // The frame itself is well formed; the one thing wrong with it is that no initiate came before
    // it.
    raw->write(EncodeIpcFrame(execute).value());
    raw->flush();
    EXPECT_TRUE(SpinUntil([&] { return raw->state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(service.executes.isEmpty());
}

TEST_F(IpcConversationTest, SilentConnectionIsDroppedAfterTheFrameTimeout)
{
    server.SetFrameTimeout(200);
    // Not a single byte is written here, unlike the half frame above: the timeout must also run
    // for a connection that has not begun a frame.
    std::unique_ptr<QLocalSocket> raw = Raw();
    EXPECT_TRUE(SpinUntil([&] { return raw->state() == QLocalSocket::UnconnectedState; }));
}

TEST_F(IpcConversationTest, DataOverSixtyFourKilobytesIsRefused)
{
    RawClient raw(server.SocketPath());
    ASSERT_TRUE(raw.Send(InitiateMessage()));
    // Our own client does not send it; another one is answered negatively.
    IpcMessage poke;
    poke.type = IpcType::Poke;
    poke.format = CF_TEXT;
    poke.item = QStringLiteral("Seek");
    poke.data = QByteArray(kMaxIpcData, 'x');
    // Transaction 2 carries exactly kMaxIpcData bytes and must pass; transaction 3 carries one
    // more and must be refused.
    for (std::uint32_t transaction : {2u, 3u}) {
        poke.transaction = transaction;
        QByteArray payload = EncodeIpcPayload(poke).value();
        if (transaction == 3) {   // one byte more, the lengths made to match
            payload.append('x');
            // The data's length field is the four bytes just before the data, which ends the
            // payload. With P bytes encoded and D of data, it starts at P - D - 4. After the
            // append the size is P + 1 while poke.data still has D, hence the 5: P + 1 - D - 5 is
            // the same place.
            qToBigEndian(std::uint32_t(poke.data.size() + 1), payload.data() + payload.size() - poke.data.size() - 5);
        }
        ASSERT_TRUE(raw.Send(Length(std::uint32_t(payload.size())) + payload));
    }
    QList<IpcMessage> answers;
    IpcFrameReader reader;
    // The server answers on this thread, so the receive must not block: with nothing to read it
    // returns at once and the loop goes on. Three answers are due, for the initiate and the two
    // pokes, and the reader joins frames split between receives.
    ASSERT_TRUE(SpinUntil([&] {
        char buffer[256];
        const ssize_t n = ::recv(raw.Descriptor(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            reader.Feed(QByteArray(buffer, n), answers);
        return answers.size() == 3;
    }));
    EXPECT_TRUE(answers[1].IsPositiveAck());
    // The excess is answered with a negative acknowledgement carrying the poke's own transaction,
    // so the client can tell which message was refused.
    EXPECT_EQ(answers[2].type, IpcType::Ack);
    EXPECT_EQ(answers[2].transaction, 3u);
    EXPECT_FALSE(answers[2].IsPositiveAck());
    EXPECT_EQ(service.pokes.size(), 1);   // the handler never saw it

    IpcClient client;
    ASSERT_EQ(Connect(client), IpcResult::Ok);
    EXPECT_EQ(client.Poke(QStringLiteral("Seek"), CF_TEXT, QByteArray(kMaxIpcData, 'x'), 5000), IpcResult::Ok);
    // TooLong comes from the client's own check. The conversation survives it, as IsConnected()
    // shows afterwards.
    EXPECT_EQ(client.Poke(QStringLiteral("Seek"), CF_TEXT, QByteArray(kMaxIpcData + 1, 'x'), 5000),
              IpcResult::TooLong);
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(IpcConversationTest, ABusyHandlerHoldsTheClientBackInsteadOfQueueingWithoutEnd)
{
    // With commands padded to 1000 characters this makes about four million characters, meant to
    // be far more than the socket's buffers take while the handler is busy.
    constexpr int kExecutes = 4000;
    RawClient raw(server.SocketPath());
    ASSERT_TRUE(raw.Send(InitiateMessage()));
    IpcMessage execute;
    execute.type = IpcType::Execute;
    execute.command = QStringLiteral("[Slow]");
    service.slowMs = 2000;
    ASSERT_TRUE(raw.Send(execute));

    // A client sending without waiting, while the handler is busy: its
    // writes must come to wait, and nothing it sent may be lost.
    std::atomic<bool> heldBack = false;
    std::atomic<bool> done = false;
    // The writing needs a thread of its own because the server runs on this one: waiting here for
    // room in the socket would stop the reading that makes the room. The lambda uses execute by
    // reference, so this thread leaves it alone until the join.
    std::thread writer([&] {
        QByteArray stream;
        for (int i = 0; i < kExecutes; ++i) {
            execute.transaction = std::uint32_t(10 + i);
            execute.command = QStringLiteral("[%1]").arg(i).leftJustified(1000, u'.');
            stream += EncodeIpcFrame(execute).value();
        }
        for (qsizetype at = 0; at < stream.size();) {
            pollfd ready {raw.Descriptor(), POLLOUT, 0};
            // No room for a whole 500 ms counts as being held back. The first execute keeps the
            // handler busy for 2000 ms, which leaves time for such a pause to show.
            if (::poll(&ready, 1, 500) == 0) {
                heldBack = true;
                continue;
            }
            // Room reported by poll need not be enough for the whole rest, so send may take only
            // part of it and must not block. MSG_NOSIGNAL turns a closed peer into an error
            // instead of a SIGPIPE that would end the test program.
            const ssize_t n = ::send(raw.Descriptor(), stream.constData() + at, size_t(stream.size() - at),
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN)
                break;
            // A send that found no room returns -1; the maximum makes that 0, so the position
            // never moves back.
            at += std::max<ssize_t>(n, 0);
        }
        // Also reached after a failed send, so done means that the writer has stopped. Whether
        // everything arrived is decided by the count of executes below.
        done = true;
    });
    const bool allSent = SpinUntil([&] { return done.load(); }, 30000);
    // Joined before the assertion, because returning from the test with a joinable thread would
    // call std::terminate.
    writer.join();
    ASSERT_TRUE(allSent);
    EXPECT_TRUE(heldBack);
    // The slow execute and the 4000 after it make 4001. The last must start with "[3999]", so the
    // order is kept as well as the number.
    ASSERT_TRUE(SpinUntil([&] { return service.executes.size() == 1 + kExecutes; }, 30000)) << service.executes.size();
    EXPECT_TRUE(service.executes.last().startsWith(QStringLiteral("[%1]").arg(kExecutes - 1)));
    EXPECT_EQ(server.ConversationCount(), 1);
}

TEST_F(IpcConversationTest, AClientThatDoesNotReadItsAnswersIsDropped)
{
    RawClient raw(server.SocketPath());
    ASSERT_TRUE(raw.Send(InitiateMessage()));
    QByteArray requests;
    IpcMessage request;
    request.type = IpcType::Request;
    request.format = CF_TEXT;
    request.item = QStringLiteral("Big");
    for (std::uint32_t i = 0; i < 3000; ++i) {
        request.transaction = 10 + i;
        requests += EncodeIpcFrame(request).value();
    }
    // Answers to these requests pile up on the server's side, since nothing is received on this
    // descriptor.
    ASSERT_TRUE(raw.Send(requests));   // and never a read
    EXPECT_TRUE(SpinUntil([&] { return service.terminates == 1; }, 30000));
    EXPECT_EQ(server.ConversationCount(), 0);
    // Fewer than 100 of the 3000 requests reach the handler, so the drop comes from the unread
    // answers and not from the end of the input.
    EXPECT_LT(service.requests.size(), 100);   // it stopped long before the end
}

TEST_F(IpcConversationTest, SecondServerForTheSameNameIsRefused)
{
    RecordingService other;
    IpcServer second(&other);
    // "Tessary" and "tessary" lead to the same socket. The failed attempt must leave the running
    // server's hold on it untouched.
    EXPECT_FALSE(second.Listen(QStringLiteral("Tessary")));
    EXPECT_TRUE(server.IsListening());
}

// The child: becomes another user (nobody) and knocks at the socket it is
// given; with TESSARY_IPC_INITIATE set it also tries to initiate. It says
// what happened in one line.
TEST(IpcAnotherUserChild, DISABLED_Knock)
{
    // The prefix is what Knock() looks for among the child's output, which also holds gtest's own
    // lines; endl flushes it at once.
    const auto say = [](const char* what) { std::cout << "RESULT " << what << std::endl; };
    // The group has to change first: once the user is no longer root, setgid would be refused.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
        say("could not become another user");
        return;
    }
    // The server may close before the initiate is written: that write must
    // fail, not end the child by SIGPIPE before it can say so.
    ::signal(SIGPIPE, SIG_IGN);
    RawClient client(qEnvironmentVariable("TESSARY_IPC_SOCKET"));
    if (!client.IsConnected()) {
        say("not connected");
        return;
    }
    if (qEnvironmentVariableIsEmpty("TESSARY_IPC_INITIATE")) {
        say("connected");
        return;
    }
    client.Send(InitiateMessage());
    char answer[64];
    // Blocks until the server answers or closes. End of stream (0) and an error (-1) are both
    // reported as closed without an answer.
    const ssize_t n = ::read(client.Descriptor(), answer, sizeof answer);
    say(n > 0 ? "answered" : "closed without an answer");
}

class IpcAnotherUserTest : public IpcConversationTest {
protected:
    void SetUp() override
    {
        // The skip returns before the base SetUp, so no server is started, and gtest leaves out
        // the test body.
        if (::getuid() != 0)
            GTEST_SKIP() << "needs root to become another user";
        IpcConversationTest::SetUp();
    }
    // What the child of another user says; the loop runs meanwhile, so that
    // this process's server can answer it.
    QString Knock(bool initiate)
    {
        QProcessEnvironment orders;
        orders.insert(QStringLiteral("TESSARY_IPC_SOCKET"), server.SocketPath());
        if (initiate)
            orders.insert(QStringLiteral("TESSARY_IPC_INITIATE"), QStringLiteral("1"));
        std::unique_ptr<QProcess> child = StartChildTest(QStringLiteral("IpcAnotherUserChild.DISABLED_Knock"), orders);
        EXPECT_TRUE(SpinUntil([&] { return child->state() == QProcess::NotRunning; }, 30000));
        const QStringList said = ChildLines(*child, QStringLiteral("RESULT "));
        // A child that died before reporting yields a text that matches no expectation, so it
        // cannot pass for a refused connection.
        return said.isEmpty() ? QStringLiteral("(silence)") : said.first();
    }
};

TEST_F(IpcAnotherUserTest, CannotReachTheService)
{
    // The modes are left as the server made them, so the file system alone must keep the other
    // user from connecting.
    EXPECT_EQ(Knock(false), QStringLiteral("not connected"));
    EXPECT_TRUE(service.initiates.isEmpty());
}

TEST_F(IpcAnotherUserTest, ConnectionIsClosedByThePeerCheck)
{
    // Open the way on purpose, so that only the peer check stands in it.
    ::chmod(QFile::encodeName(runtime.Path()).constData(), 0711);
    ::chmod(QFile::encodeName(runtime.Path() + QStringLiteral("/tessary")).constData(), 0711);
    ::chmod(QFile::encodeName(server.SocketPath()).constData(), 0777);
    EXPECT_EQ(Knock(true), QStringLiteral("closed without an answer"));
    // The count shows that the connection did arrive and was turned away by the server; without
    // it, a closed connection could have other causes.
    EXPECT_EQ(server.RefusedPeerCount(), 1);
    EXPECT_TRUE(service.initiates.isEmpty());
}

TEST(IpcServerStart, StaleSocketFileIsReplaced)
{
    ScopedRuntimeDir runtime;
    std::optional<QString> path = IpcSocketPath(QStringLiteral("tessary"));
    ASSERT_TRUE(path);
    // A socket left behind by a server that is gone.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = UnixAddress(*path);
    // Binding creates the socket file, and closing the descriptor does not remove it. What remains
    // is a name with nobody behind it, which Listen() must tell from one still being served.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(*path));

    RecordingService service;
    IpcServer server(&service);
    EXPECT_TRUE(server.Listen(QStringLiteral("tessary"))) << server.ErrorText().toStdString();
    IpcClient client;
    EXPECT_EQ(client.Connect(QStringLiteral("tessary"), QStringLiteral("system"), 5000), IpcResult::Ok);
}

// The command-line client against the same service.
class DdeToolTest : public IpcConversationTest {
protected:
    struct Outcome { int exitCode; QByteArray out; QByteArray err; };
    Outcome Run(const QStringList& arguments, const QByteArray& input = QByteArray())
    {
        QProcess tool;
        tool.start(QStringLiteral(TESSARY_DDE_TOOL), arguments);
        EXPECT_TRUE(tool.waitForStarted(10000));
        tool.write(input);
        // Ends the tool's standard input once the data is written, so that a script read from "-"
        // comes to an end.
        tool.closeWriteChannel();
        // The service answers on this thread: the loop must run meanwhile.
        EXPECT_TRUE(SpinUntil([&] { return tool.state() == QProcess::NotRunning; }, 20000));
        return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
    }
};

TEST_F(DdeToolTest, ExitStatusFollowsTheAnswers)
{
    // The statuses expected are 0 for success, 1 for a negative answer, 2 for wrong usage and 3
    // when no conversation came about, whether the topic was refused or the service not found.
    struct Case { QStringList args; int exitCode; QByteArray out; };
    const Case cases[] = {
        {{"tessary", "system"}, 0, ""},
        {{"tessary", "system", "execute", "[AddContact]"}, 0, ""},
        {{"tessary", "system", "execute", "nonsense"}, 1, ""},
        {{"tessary", "system", "request", "Name"}, 0, "Tessary\n"},
        {{"--raw", "tessary", "system", "request", "Name"}, 0, QByteArray("Tessary", 8)},
        {{"tessary", "system", "request", "Unknown"}, 1, ""},
        {{"tessary", "system", "poke", "Seek", "Sm"}, 0, ""},
        {{"tessary", "other", "execute", "[AddContact]"}, 3, ""},
        {{"nobody", "system"}, 3, ""},
        {{"tessary"}, 2, ""},
        {{"tessary", "system", "poke", "Seek"}, 2, ""},
    };
    for (const Case& c : cases) {
        Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_EQ(outcome.out, c.out) << c.args.join(u' ').toStdString();
    }
    // The tool adds a NUL to the text it pokes: seven characters and the NUL make 8. The
    // incomplete poke, which ended with status 2, left nothing here.
    EXPECT_EQ(service.pokes, QStringList {QString::fromUtf8("Seek=Sm\0", 8)});
}

TEST_F(DdeToolTest, ScriptRunsInOneConversationAndStopsAtTheFirstFailure)
{
    // Covers a comment, an empty line and a value containing "=": the poke is split at the first
    // one, giving the item Seek and the data "Sm=ith".
    QByteArray script = "# a script\n"
                        "execute [AddContact]\n"
                        "\n"
                        "poke Seek=Sm=ith\n"
                        "request Name\n"
                        "execute nonsense\n"
                        "execute [NeverSent]\n";
    Outcome outcome = Run({"tessary", "system", "--script", "-"}, script);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, QByteArray("Tessary\n"));
    EXPECT_EQ(service.initiates.size(), 1);
    // "nonsense" did reach the service, whose refusal stopped the script; the line after it was
    // not sent.
    EXPECT_EQ(service.executes, (QStringList {QStringLiteral("[AddContact]"), QStringLiteral("nonsense")}));
    EXPECT_EQ(service.pokes, QStringList {QString::fromUtf8("Seek=Sm=ith\0", 12)});
    // Stopping at a failure still ends the conversation properly, and the handler is told once.
    EXPECT_TRUE(SpinUntil([&] { return service.terminates == 1; }));
}

TEST_F(DdeToolTest, HelpAndVersionAreAnswersNotErrors)
{
    for (const char* option : {"--help", "-h"}) {
        // Asked-for help goes to standard output with status 0, so the error stream must stay
        // empty; wrong usage prints its text there instead.
        Outcome outcome = Run({option});
        EXPECT_EQ(outcome.exitCode, 0) << option;
        EXPECT_TRUE(outcome.out.startsWith("usage: tessary-dde ")) << option;
        EXPECT_TRUE(outcome.out.contains("SERVICE TOPIC --script FILE")) << outcome.out.toStdString();
        EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    }
    Outcome version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("tessary-dde ")) << version.out.toStdString();
    EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();
}

TEST_F(DdeToolTest, AnUnknownOptionIsAnErrorNotAServiceName)
{
    struct Case { QStringList args; int exitCode; };
    // Status 2 is what separates the cases: "--bogus" taken as a service name would find no server
    // and give 3. Position decides too, since "-5" stands where the poke's data belongs.
    const Case cases[] = {
        {{"--bogus", "system"}, 2},
        {{"tessary", "-x"}, 2},
        {{"tessary", "system", "--bogus"}, 2},
        {{"tessary", "system", "poke", "Seek", "-5"}, 0},   // a value, not an option
    };
    for (const Case& c : cases) {
        Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        if (c.exitCode == 2) {
            EXPECT_TRUE(outcome.err.contains("unknown option")) << outcome.err.toStdString();
            EXPECT_TRUE(outcome.err.contains("usage: tessary-dde")) << outcome.err.toStdString();
        }
    }
    // Only the valid poke opened a conversation; the wrong options were rejected before anything
    // was sent to the service.
    EXPECT_EQ(service.initiates.size(), 1);
    EXPECT_EQ(service.pokes, QStringList {QString::fromUtf8("Seek=-5\0", 8)});
}
