// The Linux serial line against a pseudo-terminal: raw bytes both ways, the
// open errors, and one holder at a time.
#include "platform/serial/FakeModem.h"
#include "platform/serial/TermiosSerialPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until the condition holds or 5 seconds pass.
bool SpinUntil(const std::function<bool()>& done)
{
    // One deadline covers the whole wait. Each turn of the loop handles events for at most 10 ms,
    // so the condition is looked at again soon after a change.
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is evaluated once more here, so one that comes true just as the time runs out
    // still counts. A condition that does work, such as reading, does it again at this point.
    return done();
}

// Collects bytes in reads of up to 63 until the wanted number has come. After a timeout the result
// is shorter, and surplus bytes can make it longer, so callers compare the whole content.
QByteArray ReadFor(TermiosSerialPort& port, qsizetype wanted)
{
    QByteArray got;
    SpinUntil([&] {
        if (std::optional<QByteArray> bytes = port.Read(63))
            got += *bytes;
        return got.size() >= wanted;
    });
    return got;
}

} // namespace

TEST(TermiosSerialPort, PassesBytesUntranslatedBothWays)
{
    FakeModem modem;
    ASSERT_TRUE(modem.IsReady());
    TermiosSerialPort port;
    ASSERT_EQ(port.Open(modem.SlavePath()), 0);
    EXPECT_TRUE(port.SetBaudRate(2400));

    ASSERT_TRUE(port.Write("AT\r"));
    ASSERT_TRUE(SpinUntil([&] { return modem.Lines().size() == 1; }));
    EXPECT_EQ(modem.Received(), QByteArray("AT\r"));   // no CR to LF, no echo

    modem.SendNow("\r\nOK\r\n");
    EXPECT_EQ(ReadFor(port, 6), QByteArray("\r\nOK\r\n"));
}

TEST(TermiosSerialPort, ReadNeverBlocksAndTakesAtMostTheAskedCount)
{
    FakeModem modem;
    TermiosSerialPort port;
    ASSERT_EQ(port.Open(modem.SlavePath()), 0);
    // With nothing sent yet, the read has to answer an empty array; no value at all would mean
    // something other than an idle line.
    std::optional<QByteArray> nothing = port.Read(63);
    ASSERT_TRUE(nothing.has_value());
    EXPECT_TRUE(nothing->isEmpty());

    // 100 bytes are more than the 63 asked for, so a read that ignored its limit could show up.
    modem.SendNow(QByteArray(100, 'x'));
    QByteArray first;
    SpinUntil([&] { first = port.Read(63).value_or(QByteArray()); return !first.isEmpty(); });
    EXPECT_LE(first.size(), 63);
}

TEST(TermiosSerialPort, SecondHolderIsRefused)
{
    FakeModem modem;
    TermiosSerialPort first;
    TermiosSerialPort second;
    ASSERT_EQ(first.Open(modem.SlavePath()), 0);
    EXPECT_EQ(second.Open(modem.SlavePath()), IE_OPEN);
    // Closing gives the line up, and the object refused a moment ago must then be able to open it.
    first.Close();
    EXPECT_EQ(second.Open(modem.SlavePath()), 0);
}

TEST(TermiosSerialPort, OpenErrors)
{
    TermiosSerialPort port;
    EXPECT_EQ(port.Open(QStringLiteral("/nonexistent/ttyS9")), IE_BADID);
    // This path exists and can be opened, unlike the one before, yet the same error is expected.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    EXPECT_EQ(port.Open(file.fileName()), IE_BADID);   // not a serial line
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Id(), -1);
}

TEST(TermiosSerialPort, UnsupportedSpeedIsRefused)
{
    FakeModem modem;
    TermiosSerialPort port;
    ASSERT_EQ(port.Open(modem.SlavePath()), 0);
    // A refused speed must leave the port usable, as the next call shows.
    EXPECT_FALSE(port.SetBaudRate(12345));
    EXPECT_TRUE(port.SetBaudRate(19200));
}
