// The modem against a scripted modem on a pseudo-terminal: what it sends,
// how it reads the answers, and the waits that outlive their owner.
#include "framework/comms/DialSettings.h"
#include "framework/comms/Modem.h"
#include "framework/comms/ModemReply.h"
#include "framework/base/StatusText.h"
#include "platform/serial/FakeModem.h"
#include "support/IaxModem.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "platform/serial/TermiosSerialPort.h"
#include "util/AbandonOperation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Plays the computer's side of a modem line against FakeModem, which answers by a script of
// command prefixes and keeps the bytes it was sent. A ModemTest points a COM port at the fake,
// scripts replies, calls the Modem, then compares bytes, reply codes, message boxes and status
// texts. Timers fire while a wait is running, so a test can close, destroy or hang up the modem
// from inside its own wait. ModemDialTest starts with an open modem whose dial gets no answer, and
// one test uses iaxmodem in place of the fake.
class RecordingStatus final : public StatusTextSink {
public:
    RecordingStatus() : m_scope(*this) {}
    void SetStatusText(const QString& text, bool) override { texts.append(text); }
    QStringList texts;

private:
    // Declared after texts, so the scope ends before the list is destroyed.
    SeamScope<StatusTextSink> m_scope;
};

class ModemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.IsReady());
        // Ports are counted from 0, so 1 is COM2, the name that the message for a silent modem
        // shows.
        SetDialComPort(1);
        SetComPortDevice(1, fake.SlavePath());
    }

    // A fake that answers every AT command with OK.
    void AnswerOk() { fake.AddReply("AT", {"\r\nOK\r\n"}); }

    FakeProfile profile;
    RecordingMessageBoxes boxes;
    FakeModem fake;
};


} // namespace

TEST_F(ModemTest, OpenWakesTheModemWithTheThreeInitialisationLines)
{
    AnswerOk();
    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    EXPECT_TRUE(modem.IsOpen());
    // Each line ends in a single carriage return, and the order is part of what is checked.
    EXPECT_EQ(fake.Received(), QByteArray("ATE1V1Q0\rATS7=120\rAT\r"));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(ModemTest, AnyAnswerCountsAsAModem)
{
    // Even ERROR proves that something is listening; only silence fails the opening.
    fake.AddReply("AT", {"\r\nERROR\r\n"});
    Modem modem;
    EXPECT_TRUE(modem.Open(1024, 128));
}

TEST_F(ModemTest, SilentModemIsReportedAndThePortClosed)
{
    // No reply has been scripted, so the initialisation lines go unanswered.
    Modem modem;
    EXPECT_FALSE(modem.Open(1024, 128));
    EXPECT_FALSE(modem.IsOpen());
    // One box for the whole attempt, not one for each unanswered line.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("No modem was detected on COM2. ")));
}

TEST_F(ModemTest, NoModemSettingAnswersFalseSilently)
{
    SetDialComPort(kNoModemPort);
    Modem modem;
    EXPECT_FALSE(modem.Open(1024, 128));
    EXPECT_TRUE(boxes.boxes.isEmpty());
    // The setting is looked at before the port is: nothing was sent to the fake, though its device
    // is still assigned.
    EXPECT_TRUE(fake.Received().isEmpty());
}

TEST_F(ModemTest, MissingDeviceShowsTheOpenError)
{
    SetComPortDevice(1, QStringLiteral("/nonexistent/ttyS1"));
    Modem modem;
    EXPECT_FALSE(modem.Open(1024, 128));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Error opening COM port.  The device identifier is invalid or "
                                               "unsupported.\n\nMake sure that your COM settings are correct."));
}

TEST_F(ModemTest, OutOfRangeSettingsReadAsTheirDefaults)
{
    // Both values lie outside their tables. The baud index falls back to 4, which is 2400 baud,
    // and the port to 1.
    SetDialBaudRate(8);
    SetDialComPort(5);
    EXPECT_EQ(GetDialBaudRate(), 4);
    EXPECT_EQ(GetBaudRate(GetDialBaudRate()), 2400);
    EXPECT_EQ(GetDialComPort(), 1);
    // No device was set for port 0, so this is the built-in default.
    EXPECT_EQ(GetComPortDevice(0), QStringLiteral("/dev/ttyS0"));
}

TEST_F(ModemTest, TableIndexesOutOfRangeAreInternalErrors)
{
    // Unlike the settings above, a bad index passed directly is not replaced by a default: the
    // failed condition is shown in a box and the operation is abandoned by an exception.
    EXPECT_THROW(GetBaudRate(8), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("eBaud < DIM(GanBauds)")));
    EXPECT_THROW(GetComPortName(4), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("ePort < COM_PORT_COUNT")));
    // The last valid port index; 4 is already one too many.
    EXPECT_EQ(GetComPortName(3), QStringLiteral("COM4"));
    Modem closed;
    EXPECT_THROW(closed.GetCommId(), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("IsOpen()")));
}

TEST(ModemReply, TextsAreTestedInTheirOrder)
{
    struct Case { const char* text; short code; };
    // "BUSY OK" holds two known words and must read as busy, so the order of the tests matters.
    // Case does not: "ok" counts like "OK".
    const Case cases[] = {
        {"OK", kReplyOk}, {"ok", kReplyOk}, {"CONNECT 2400", kReplyConnect}, {"NO CARRIER", kReplyNoCarrier},
        {"BUSY", kReplyBusy}, {"NO DIALTONE", kReplyNoDialTone}, {"ERROR", kReplyOther},
        {"BUSY OK", kReplyBusy}, {"NO ANSWER", kReplyNoAnswer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyModemReply(c.text), c.code) << c.text;

    ModemReplyLines lines;
    // The line end here closes an empty line, which is dropped, and the "O" is held back. The next
    // piece completes "OK", skips another empty line and leaves "CONN" waiting.
    EXPECT_TRUE(lines.Add("\r\nO").isEmpty());
    EXPECT_EQ(lines.Add("K\r\n\r\nCONN"), QList<QByteArray> {"OK"});
    EXPECT_EQ(lines.TakePartial(), QByteArray("CONN"));
    EXPECT_EQ(lines.Add(QByteArray(300, 'x')).size(), 1);   // a run without an end still counts
}

TEST_F(ModemTest, RepliesAreClassifiedByWholeLines)
{
    // "expected" is what the wait is told to look for and "code" what it must return; where they
    // differ, another reply or none has come.
    struct Case { QList<QByteArray> chunks; short expected; short code; };
    const Case cases[] = {
        {{"\r\nok\r\n"}, kReplyOk, kReplyOk},
        {{"\r\nO", "K\r\n"}, kReplyOk, kReplyOk},                   // split over two reads
        {{"\r\nCONNECT 2400\r\n"}, kReplyConnect, kReplyConnect},
        {{"\r\nNO CARRIER\r\n"}, kReplyConnect, kReplyNoCarrier},
        {{"\r\nBUSY"}, kReplyOk, kReplyBusy},                       // no line end before the time ran out
        {{}, kReplyOk, kReplyNothing},                              // silence
    };
    AnswerOk();
    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    for (const Case& c : cases) {
        // Removes the script of the case before, and in the first round the general OK to AT
        // commands.
        fake.ClearReplies();
        fake.AddReply("X", c.chunks, 50);
        modem.Send(QStringLiteral("X"), true);
        // A wait that finds what it expects ends early; the others run their time out.
        int timeout = c.code == c.expected ? 5000 : 600;
        EXPECT_EQ(modem.WaitForReply(timeout, c.expected), c.code) << c.chunks.join("|").toStdString();
    }
}

TEST_F(ModemTest, DialSendsPrefixNumberSuffixAndOneCarriageReturn)
{
    AnswerOk();
    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    // "ATDT" also begins with "AT", so the general OK has to go before the dial gets its own
    // reply.
    fake.ClearReplies();
    fake.AddReply("ATDT", {"\r\nCONNECT\r\n"});
    // Marks the end of the initialisation lines, so that only what the dial sends is compared.
    qsizetype before = fake.Received().size();
    RecordingStatus status;
    EXPECT_EQ(modem.Dial(QStringLiteral("555-1234")), kReplyConnect);
    // A lone carriage return goes out ahead of the command. The hyphen is dropped from the number
    // sent but kept in the status text.
    EXPECT_EQ(fake.Received().mid(before), QByteArray("\rATDT5551234\r"));
    EXPECT_EQ(status.texts, (QStringList {QStringLiteral("Dialing 555-1234"), QStringLiteral("Ready")}));
}

TEST_F(ModemTest, DialAnswersTheFinalReplyAfterTheEcho)
{
    // The modem repeats the command before it answers, so the echo must not be taken for the
    // reply. RINGING is not final either: the dial waits on until NO CARRIER.
    struct Case { QList<QByteArray> chunks; short code; };
    const Case cases[] = {
        {{"ATDT5551234\r", "\r\nBUSY\r\n"}, kReplyBusy},
        {{"ATDT5551234\r", "\r\nCONNECT\r\n"}, kReplyConnect},
        {{"ATDT5551234\r", "\r\nNO DIALTONE\r\n"}, kReplyNoDialTone},
        {{"ATDT5551234\r", "\r\nRINGING\r\n", "\r\nNO CARRIER\r\n"}, kReplyNoCarrier},
        {{"ATDT5551234\r\r\nOK\r\n"}, kReplyOk},                 // echo and reply in one read
        {{"ATDT5551234\r", "\r\nERROR\r\n"}, kReplyOther},
        {{"ATDT5551234\r", "\r\nNO ANSWER\r\n"}, kReplyNoAnswer},   // final, not waited past
    };
    AnswerOk();
    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    for (const Case& c : cases) {
        fake.ClearReplies();
        fake.AddReply("ATDT", c.chunks, 300);
        EXPECT_EQ(modem.Dial(QStringLiteral("5551234")), c.code) << c.chunks.join("|").toStdString();
    }
}

TEST_F(ModemTest, NumberCannotSmuggleACommand)
{
    AnswerOk();
    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    qsizetype before = fake.Received().size();
    // Traced through the filter, the carriage returns, the plus signs, "H", ";" and "Z" fall away,
    // and "555", "AT" and "AT" remain. They stay inside one dial command, with no line end to
    // begin another.
    modem.Dial(QStringLiteral("555\r+++\rATH;ATZ"));
    QByteArray sent = fake.Received().mid(before);
    EXPECT_EQ(sent, QByteArray("\rATDT555ATAT\r"));   // CRs, "+" and ";" left out
    // Brackets, blanks and the hyphen go, "w" becomes a capital, and comma, star and hash are
    // kept.
    EXPECT_EQ(DialableNumber(QStringLiteral("(206) 555-1234 w,*70#")), QStringLiteral("2065551234W,*70#"));
}

TEST_F(ModemTest, HangUpAnswersTheHangUpCommandsReply)
{
    AnswerOk();
    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    qsizetype before = fake.Received().size();
    EXPECT_TRUE(modem.HangUp());
    // "+++" brings the modem back from data to command mode, and only then can ATH0 be taken as a
    // command.
    EXPECT_EQ(fake.Received().mid(before), QByteArray("+++\rATH0\r"));

    fake.ClearReplies();
    EXPECT_FALSE(modem.HangUp());   // silent modem
}

TEST_F(ModemTest, WaitSurvivesItsOwnerBeingDestroyed)
{
    AnswerOk();
    // Held by pointer so that the timer can destroy it in the middle of the wait.
    auto modem = std::make_unique<Modem>();
    ASSERT_TRUE(modem->Open(1024, 128));
    fake.ClearReplies();
    Modem* raw = modem.get();
    QTimer::singleShot(50, [&] { modem.reset(); });
    // The timer fires inside this call, so the wait has to return without touching the modem
    // again. After it, raw points to nothing and must not be used.
    EXPECT_EQ(raw->WaitForReply(5000, kReplyOk), kReplyQuitting);
    EXPECT_EQ(modem, nullptr);
}

TEST_F(ModemTest, DialStopsWhenItsOwnerIsDestroyed)
{
    AnswerOk();
    auto modem = std::make_unique<Modem>();
    ASSERT_TRUE(modem->Open(1024, 128));
    fake.ClearReplies();
    qsizetype before = fake.Received().size();
    Modem* raw = modem.get();
    QTimer::singleShot(50, [&] { modem.reset(); });
    EXPECT_EQ(raw->Dial(QStringLiteral("5551234")), kReplyQuitting);
    // The carriage return goes out first and the number only after a pause; the destruction at 50
    // ms falls into that pause.
    EXPECT_EQ(fake.Received().mid(before), QByteArray("\r"));   // the number was never sent
}

TEST_F(ModemTest, CloseDuringAWaitEndsIt)
{
    AnswerOk();
    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    fake.ClearReplies();
    QTimer::singleShot(50, [&] { modem.Close(); });
    // The modem object still exists here, but its port is gone. A wait that merely ran out of time
    // would answer kReplyNothing, so the code shows that closing ended it.
    EXPECT_EQ(modem.WaitForReply(5000, kReplyOk), kReplyQuitting);
    EXPECT_FALSE(modem.IsOpen());
}

TEST_F(ModemTest, QuitDuringAWaitAnswersQuitting)
{
    AnswerOk();
    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    fake.ClearReplies();
    // Stays at -1 if the wait never returns.
    short code = -1;
    // Started from a timer so that the wait runs inside exec, where a quit of the application can
    // reach it.
    QTimer::singleShot(0, [&] { code = modem.WaitForReply(5000, kReplyOk); });
    QTimer::singleShot(50, qApp, &QCoreApplication::quit);
    QTimer::singleShot(8000, qApp, &QCoreApplication::quit);   // safety net
    QCoreApplication::exec();
    EXPECT_EQ(code, kReplyQuitting);
}

TEST(ModemOnIaxModem, ARealModemTakesTheInitialisationAndAnswersTheDial)
{
    if (!IaxModem::Installed())
        GTEST_SKIP() << "iaxmodem is not installed";
    IaxModem iax;
    ASSERT_TRUE(iax.Start()) << iax.Log().toStdString();
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    SetDialComPort(0);
    SetComPortDevice(0, iax.Device());
    {
        // The inner block ends the modem's life, so the port is closed before AskRaw talks to the
        // device itself.
        Modem modem;
        ASSERT_TRUE(modem.Open(1024, 128));
        modem.Send(QStringLiteral("ATZ"), true);
        EXPECT_EQ(modem.WaitForReply(2000, kReplyOk), kReplyOk);
        // ATZ gave back the default S7; Open sets it again.
        ASSERT_TRUE(modem.Open(1024, 128));
    }
    // Reads back the register that the second initialisation line sets to 120.
    EXPECT_TRUE(AskRaw(iax.Device(), "ATS7?").contains("\r\n120\r\n"));

    Modem modem;
    ASSERT_TRUE(modem.Open(1024, 128));
    EXPECT_EQ(modem.Dial(QStringLiteral("5551234")), kReplyNoDialTone);
    EXPECT_TRUE(modem.HangUp());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// The fake answers AT commands with OK but stays silent after a dial, as a
// line that rings and rings.
class ModemDialTest : public ModemTest {
protected:
    // The base part comes first, as it assigns the fake's device to the port. The replies must be
    // in place before Open, which fails on a silent modem.
    void SetUp() override
    {
        ModemTest::SetUp();
        // An empty list means no answer at all. It is added before the general reply, since "ATDT"
        // begins with "AT" as well.
        fake.AddReply("ATDT", {});
        AnswerOk();
        ASSERT_TRUE(modem.Open(1024, 128));
    }

    // A member of the derived fixture, so it is destroyed before the fake it is connected to.
    Modem modem;
};

TEST_F(ModemDialTest, HangUpDuringADialEndsTheDialAndAnswersItsOwnResult)
{
    bool hung = false;
    // Runs inside the wait of Dial below, so two operations are under way on one modem and each
    // must get its own result.
    QTimer::singleShot(600, [&] { hung = modem.HangUp(); });
    EXPECT_EQ(modem.Dial(QStringLiteral("5551234")), kReplyCancelled);
    EXPECT_TRUE(hung);   // the OK of ATH0 went to the hang-up, not to the dial
    EXPECT_TRUE(fake.Received().endsWith("ATDT5551234\r+++\rATH0\r"));
    EXPECT_FALSE(modem.IsDialling());
    // Hanging up ends the call but leaves the port open, so the modem can dial again at once.
    EXPECT_TRUE(modem.IsOpen());

    fake.ClearReplies();   // a silent modem: the hang-up says so
    // The dial is cancelled whether or not the modem answers the hang-up; only HangUp itself
    // reports the silence.
    QTimer::singleShot(400, [&] { hung = modem.HangUp(); });
    EXPECT_EQ(modem.Dial(QStringLiteral("5551234")), kReplyCancelled);
    EXPECT_FALSE(hung);
}

TEST_F(ModemDialTest, TheBeginOperationsAnswerBySignalsInTheirOrder)
{
    QList<QString> events;
    QObject::connect(&modem, &Modem::DialEnded, [&](short code) { events.append(QStringLiteral("dial %1").arg(code)); });
    QObject::connect(&modem, &Modem::HangUpEnded, [&](bool ok) { events.append(QStringLiteral("hangup %1").arg(ok)); });
    // Returns at once, and the result follows by signal when the event loop turns.
    modem.BeginDial(QStringLiteral("5551234"));
    EXPECT_TRUE(modem.IsDialling());
    EXPECT_TRUE(events.isEmpty());   // never from inside the call
    QTimer::singleShot(500, [&] { modem.BeginHangUp(); });
    QDeadlineTimer deadline(5000);
    // Ends when both signals have come, or after five seconds, so that a lost signal fails the
    // comparison and does not hang the test.
    while (events.size() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The end of the dial is told before the end of the hang-up that caused it.
    EXPECT_EQ(events, (QList<QString> {QStringLiteral("dial 8"), QStringLiteral("hangup 1")}));

    // A dial that ends on its own is not disturbed by a later hang-up.
    events.clear();
    // The script is rebuilt in the same order as in SetUp, with the dial's reply ahead of the
    // general one.
    fake.ClearReplies();
    fake.AddReply("ATDT", {"\r\nBUSY\r\n"});
    AnswerOk();
    modem.BeginDial(QStringLiteral("5551234"));
    deadline = QDeadlineTimer(5000);
    while (events.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Begun only after the dial has reported, so its busy result must stand and the hang-up adds
    // just its own event.
    modem.BeginHangUp();
    while (events.size() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(events, (QList<QString> {QStringLiteral("dial 0"), QStringLiteral("hangup 1")}));
}

TEST_F(ModemDialTest, CloseOrDestructionDuringADialEndsIt)
{
    short code = -1;
    QObject::connect(&modem, &Modem::DialEnded, [&](short c) { code = c; });
    modem.BeginDial(QStringLiteral("5551234"));
    QTimer::singleShot(400, [&] { modem.Close(); });
    QDeadlineTimer deadline(5000);
    while (code == -1 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // After Close the modem still exists, so the dial does report its end, unlike in the
    // destruction below.
    EXPECT_EQ(code, kReplyQuitting);

    // A second modem on the same port, which is free because the first one was closed.
    auto owned = std::make_unique<Modem>();
    ASSERT_TRUE(owned->Open(1024, 128));
    bool told = false;
    QObject::connect(owned.get(), &Modem::DialEnded, [&] { told = true; });
    owned->BeginDial(QStringLiteral("5551234"));
    owned.reset();   // silently: nothing left to tell
    // Gives anything still queued a chance to arrive, as a late signal would show only now.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_FALSE(told);
}
