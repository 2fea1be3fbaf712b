// The connection's own socket on a socket pair: more than the system's
// buffer queued and sent as the peer reads, a read buffer's limit that
// stops reading until the bytes are taken, a graceful close that sends
// everything before it tells of the end, and the end told once.
#include "IpcTestSupport.h"
#include "platform/ipc/IpcSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Joins two IpcSocket objects through one socketpair and counts their signals from the moment of
// adoption. The lambdas capture this, so a Pair has to stay at the address where it was built.
struct Pair {
    Pair()
    {
        int fds[2];
        // Both ends run on one thread, so the descriptors must not block: a write into a full
        // buffer would otherwise wait for a reader that never gets its turn. The check is an
        // EXPECT because a constructor cannot use ASSERT.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
        a.Adopt(fds[0]);
        b.Adopt(fds[1]);
        QObject::connect(&a, &IpcSocket::disconnected, [this] { ++aEnded; });
        QObject::connect(&b, &IpcSocket::disconnected, [this] { ++bEnded; });
        QObject::connect(&b, &IpcSocket::readyRead, [this] { ++bReads; });
    }
    IpcSocket a;
    IpcSocket b;
    int aEnded = 0;
    int bEnded = 0;
    int bReads = 0;
};

// The i / 251 term keeps the bytes from repeating every 256: byte 0 is 0, while byte 256 is 1792 +
// 1, which narrows to 1. A lost or swapped block therefore shows in the comparison.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

}  // namespace

TEST(IpcSocketTest, MoreThanTheSocketHoldsIsQueuedAndArrivesWhole)
{
    Pair pair;
    const QByteArray sent = Pattern(8 * 1024 * 1024);
    pair.a.Write(sent);
    // Nothing has been read and no event loop has run since the write, so whatever the kernel
    // refused must still be counted here.
    EXPECT_GT(pair.a.BytesToWrite(), 0);
    QByteArray got;
    // The condition also drains b. SpinUntil calls it before each turn of the loop, and those same
    // turns let a send the rest of its queue.
    EXPECT_TRUE(SpinUntil([&] {
        got += pair.b.ReadAll();
        return got.size() >= sent.size();
    }, 30000));
    EXPECT_EQ(got, sent);
    EXPECT_EQ(pair.a.BytesToWrite(), 0);
    EXPECT_EQ(pair.aEnded + pair.bEnded, 0);
}

TEST(IpcSocketTest, AFullReadBufferStopsReadingUntilItIsTaken)
{
    Pair pair;
    pair.b.SetReadBufferSize(1000);
    pair.a.Write(Pattern(5000));
    ASSERT_TRUE(SpinUntil([&] { return pair.b.BytesAvailable() == 1000; }));
    // These turns give b the chance to read past its limit; the other 4000 bytes must stay outside
    // its buffer.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(pair.b.BytesAvailable(), 1000);
    // Taking the bytes has to start the reading again, or the wait below runs out of time.
    QByteArray got = pair.b.ReadAll();
    EXPECT_TRUE(SpinUntil([&] {
        got += pair.b.ReadAll();
        return got.size() >= 5000;
    }));
    EXPECT_EQ(got, Pattern(5000));
}

TEST(IpcSocketTest, AGracefulCloseSendsEverythingThenBothEndsAreToldOnce)
{
    Pair pair;
    const QByteArray sent = Pattern(4 * 1024 * 1024);
    pair.a.Write(sent);
    pair.a.DisconnectFromServer();
    EXPECT_EQ(pair.a.GetState(), IpcSocket::State::Closing);
    EXPECT_EQ(pair.aEnded, 0);
    QByteArray got;
    // Waits for the end rather than for a size, so an end told before the last bytes shows as
    // missing data below.
    EXPECT_TRUE(SpinUntil([&] {
        got += pair.b.ReadAll();
        return pair.bEnded > 0;
    }, 30000));
    got += pair.b.ReadAll();
    EXPECT_EQ(got, sent);
    EXPECT_EQ(pair.a.GetState(), IpcSocket::State::Unconnected);
    EXPECT_EQ(pair.b.GetState(), IpcSocket::State::Unconnected);
    // A second, late signal would come up in these turns.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(pair.aEnded, 1);
    EXPECT_EQ(pair.bEnded, 1);
    pair.b.Write("late");   // to a closed socket: nothing
    pair.b.Abort();
    EXPECT_EQ(pair.bEnded, 1);
}

TEST(IpcSocketTest, AWriteToAPeerThatWentAwayEndsFromTheEventLoop)
{
    Pair pair;
    pair.b.Abort();   // no signal for its own abort
    EXPECT_EQ(pair.bEnded, 0);
    pair.a.Write(Pattern(16));
    // The condition asks for exactly one signal, so two within the same turn would make the wait
    // fail.
    EXPECT_TRUE(SpinUntil([&] { return pair.aEnded == 1; }));
    EXPECT_EQ(pair.a.GetState(), IpcSocket::State::Unconnected);
}

TEST(IpcSocketTest, ASocketClosedFromItsOwnReadSignalIsSafe)
{
    auto* reader = new IpcSocket;
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
    reader->Adopt(fds[1]);
    bool bDeleted = false;
    // The delete runs while the socket's own emit is still on the stack, so nothing after that
    // emit may touch its members. The later turns let any leftover event reach the dead object
    // while the test still watches.
    QObject::connect(reader, &IpcSocket::readyRead, [&] {
        delete reader;
        bDeleted = true;
    });
    ASSERT_EQ(::write(fds[0], "x", 1), 1);
    EXPECT_TRUE(SpinUntil([&] { return bDeleted; }));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ::close(fds[0]);
}
