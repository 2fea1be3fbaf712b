/*
 * Drives a modem through chained steps on one serial line. A Begin call sets m_operation and
 * starts a step with StartWait or StartPause; OnPoll or the pause timer then ends it through
 * EndStep, whose continuation starts the next step or calls Finish. Only one step can be pending,
 * held in m_then, and m_rule tells a wait from a pause. Finish frees m_operation and queues the
 * result signal. The blocking calls run the same chains inside a local event loop and clear up
 * after themselves when that loop ends without an answer.
 */
#include "framework/comms/Modem.h"

#include "framework/base/DispatchGuard.h"
#include "framework/comms/DialSettings.h"
#include "framework/base/StatusText.h"
#include "framework/base/WaitCursor.h"
#include "platform/serial/TermiosSerialPort.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <QPointer>

#include <chrono>
#include <optional>

namespace {

constexpr unsigned kFile = 400;
constexpr int kPollMs = 10;
constexpr int kReadChunk = 63;   // at most this many characters per read
constexpr int kLoopDone = 1;     // exit code of the wait's own end

constexpr int GanBauds[] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200};
constexpr unsigned kComPortNameIds[COM_PORT_COUNT] = {14034, 14035, 14036, 14037};

struct OpenError { int code; unsigned stringId; };
constexpr OpenError kOpenErrors[] = {
    {IE_BADID, 14024}, {IE_BAUDRATE, 14025}, {IE_BYTESIZE, 14026}, {IE_DEFAULT, 14027},
    {IE_HARDWARE, 14028}, {IE_MEMORY, 14029}, {IE_NOPEN, 14030}, {IE_OPEN, 14031},
};
constexpr unsigned kUnknownOpenError = 14032;

// Every line is a command of its own: a modem ignores a line without "AT".
constexpr const char* kInitLines[] = {"ATE1V1Q0", "ATS7=120", "AT"};

// The modem's last word on a dial command; anything else (the echo, RINGING)
// is passed over while the dial waits.
bool IsFinalDialReply(const QByteArray& line, short code)
{
    // ERROR has no code of its own and classifies as kReplyOther, so it is recognised by its text.
    // The whole trimmed line must match, while the other replies only need to be contained in the
    // line.
    return code != kReplyOther || line.trimmed().toUpper() == "ERROR";
}

// Codes outside the table, IE_UNKNOWN among them, get the general text 14032.
unsigned OpenErrorText(int code)
{
    for (const OpenError& entry : kOpenErrors)
        if (entry.code == code)
            return entry.stringId;
    return kUnknownOpenError;
}

} // namespace

namespace {

// True for the two codes that mean a step was broken off. A continuation must then stop its chain
// and send nothing more; a timeout (7) does not count, so chains go on after a silent wait or a
// finished pause.
bool Ended(short code)
{
    return code == kReplyQuitting || code == kReplyCancelled;
}

// Waits in a local loop for the operation's signal; the quitting value
// when the program quits meanwhile (the operation is then abandoned) or the
// modem is destroyed.
template <typename T, typename Begin, typename Abandon>
T AwaitSignal(Modem* modem, void (Modem::*signal)(T), T quitting, Begin begin, Abandon abandon)
{
    // The modem may be deleted while the loop runs, so it is checked through this pointer before
    // anything of it is touched. The abandon callback uses the modem too and is therefore skipped
    // once it is gone.
    QPointer<Modem> self(modem);
    std::optional<T> got;
    QEventLoop loop;
    QObject::connect(modem, signal, &loop, [&](T value) {
        if (!got) {
            got = value;
            loop.exit(kLoopDone);
        }
    });
    QObject::connect(modem, &QObject::destroyed, &loop, [&] { loop.exit(kLoopDone); });
    // This relies on Begin operations never emitting directly: an exit requested before exec()
    // starts would be lost and the loop would keep waiting.
    begin();
    loop.exec();
    if (!self)
        return quitting;
    if (!got) {
        abandon();
        return quitting;
    }
    return *got;
}

} // namespace

Modem::Modem() : Modem(std::make_unique<TermiosSerialPort>()) {}

Modem::Modem(std::unique_ptr<SerialPort> port) : m_port(std::move(port))
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, GuardedSlot([this] { OnPoll(); }));
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, GuardedSlot([this] { EndStep(kReplyNothing); }));
}

// DropStep discards the continuation without calling it, so no chain runs on a half-destroyed
// object. The local loops end through QObject's destroyed signal, which comes after this body.
Modem::~Modem()
{
    // Nobody is told: whoever waited on this object learns of its end.
    DropStep();
    if (m_operation == Operation::Dialling)
        EndDialStatus();
    m_operation = Operation::None;
    if (m_nCommId >= 0)
        m_port->Close();
    m_nCommId = -1;
}

bool Modem::IsOpen() const
{
    return m_nCommId >= 0;
}

int Modem::GetCommId() const
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFile, __LINE__), IsOpen());
    return m_nCommId;
}

// The id is reset before EndStep, so the continuation already sees a closed modem. Calling this
// twice is harmless: the second call finds neither an id nor a step.
void Modem::Close()
{
    if (m_nCommId >= 0)
        m_port->Close();
    m_nCommId = -1;
    if (m_then)
        EndStep(kReplyQuitting);
}

void Modem::Flush(SerialQueue queue)
{
    // Called for its assertion only: the line must be open. Send does the same.
    GetCommId();
    m_port->Flush(queue);
}

void Modem::Send(const QString& text, bool bAppendCR)
{
    GetCommId();
    QByteArray bytes = text.toLatin1();
    bytes.replace('\0', QByteArray());
    if (bAppendCR)
        bytes.append('\r');
    m_port->Write(bytes);
}

// Starts a wait; the previous step must have ended. A negative timeout counts as 0, which still
// gives the line one read at the first poll. The line buffer is renewed, so half a line from an
// earlier wait cannot join this one's first reply.
void Modem::StartWait(std::int32_t timeoutMs, bool bAnyReply, LineRule rule, Then then)
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFile, __LINE__), !m_then);
    m_deadline = QDeadlineTimer(std::chrono::milliseconds(qMax<std::int32_t>(timeoutMs, 0)));
    m_bAnyReply = bAnyReply;
    m_rule = std::move(rule);
    m_then = std::move(then);
    m_lines = ModemReplyLines();
    m_result = kReplyNothing;
    m_poll.start();
}

void Modem::StartPause(int ms, Then then)
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFile, __LINE__), !m_then);
    // An empty rule marks a pause: OnPoll stops itself when it finds none, and received characters
    // stay unread until the next wait or flush.
    m_rule = nullptr;
    m_then = std::move(then);
    m_pause.start(ms);
}

void Modem::OnPoll()
{
    if (!m_then || !m_rule) {
        m_poll.stop();
        return;
    }
    if (!m_port->IsOpen()) {
        EndStep(kReplyQuitting);
        return;
    }
    // The line is drained before the deadline is tested, so a reply that has already arrived when
    // time runs out still counts.
    for (;;) {
        std::optional<QByteArray> bytes = m_port->Read(kReadChunk);
        if (!bytes || bytes->isEmpty())
            break;
        if (m_bAnyReply) {   // any reply ends the wait, still answering 7
            EndStep(kReplyNothing);
            return;
        }
        for (const QByteArray& line : m_lines.Add(*bytes)) {
            // The rule may update m_result even when it lets the wait go on; that value is the
            // answer if the deadline passes.
            if (m_rule(line, m_result)) {
                // EndStep may have started the next step with a new rule and buffer, so the
                // remaining lines of this read are dropped and the function must return at once.
                EndStep(m_result);
                return;
            }
        }
    }
    if (m_deadline.hasExpired()) {
        // A last reply without its line end still counts.
        if (m_lines.HasPartial())
            m_rule(m_lines.TakePartial(), m_result);
        EndStep(m_result);
    }
}

// The continuation is moved out and the step cleared before the call, because the continuation may
// start the next step, and StartWait and StartPause insist that none is pending.
void Modem::EndStep(short code)
{
    Then then = std::move(m_then);
    DropStep();
    if (then)
        then(code);
}

void Modem::DropStep()
{
    m_poll.stop();
    m_pause.stop();
    m_then = nullptr;
    m_rule = nullptr;
}

// The operation is freed before the signal goes out, so a receiver can begin a new one right away.
// It is cleared only if still current, which keeps a late finish from ending its successor. With
// this object as the timer's context, a queued report dies with the modem.
void Modem::Finish(Operation operation, const std::function<void()>& report)
{
    if (m_operation == operation)
        m_operation = Operation::None;
    QTimer::singleShot(0, this, report);
}

void Modem::BeginWaitForReply(std::int32_t timeoutMs, short expected, Then then)
{
    if (expected == kReplyNothing) {
        // OnPoll never calls this rule in an any-reply wait, but it must not be empty, or the wait
        // would be taken for a pause.
        StartWait(timeoutMs, true, [](const QByteArray&, short&) { return true; }, std::move(then));
        return;
    }
    // Waits for one expected code and remembers the last line's code meanwhile. Expecting 5, an
    // echoed "ATE1V1Q0" gives 6 and the wait goes on; "OK" then ends it with 5. If only the echo
    // arrives in time, the answer is 6, and 7 means that no line came at all.
    StartWait(timeoutMs, false, [expected](const QByteArray& line, short& result) {
        result = ClassifyModemReply(line);
        return result == expected;
    }, std::move(then));
}

void Modem::EndDialStatus()
{
    SetStatusTextId(0);
}

void Modem::BeginOpen(int /*inQueueSize*/, int /*outQueueSize*/)
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFile, __LINE__), m_operation == Operation::None);
    Close();
    m_operation = Operation::Opening;
    auto fail = [this] { Finish(Operation::Opening, [this] { emit Opened(false); }); };
    unsigned port = GetDialComPort();
    if (port == kNoModemPort)
        return fail();

    int error = 0;
    {
        WaitCursor wait;
        error = m_port->Open(GetComPortDevice(port));
        // The port is closed directly here because m_nCommId is not set yet, and Close() would
        // skip it.
        if (error == 0 && !m_port->SetBaudRate(GetBaudRate(GetDialBaudRate()))) {
            m_port->Close();
            error = IE_UNKNOWN;   // refused settings: not in the table
        }
    }
    if (error != 0) {
        QString detail = LoadResString(OpenErrorText(error));
        WarningBox(14033, detail.toUtf8().constData());
        return fail();
    }
    // From here on Send and Flush pass their open check, and Close() will close the port.
    m_nCommId = m_port->Id();

    m_port->Flush(SerialQueue::Transmit);
    m_port->Flush(SerialQueue::Receive);
    m_port->SetDtr(true);   // a pseudo-terminal has no DTR; a real line does
    for (const char* line : kInitLines)
        Send(QLatin1String(line), true);

    BeginWaitForReply(250, kReplyOk, [this, port, fail](short reply) {
        if (Ended(reply)) {
            Close();
            return fail();
        }
        // Only complete silence counts as no modem. A lone echo or some other reply within the 250
        // ms is enough to open.
        if (reply == kReplyNothing) {
            WarningBox(14137, GetComPortName(port).toUtf8().constData());
            Close();
            return fail();
        }
        Finish(Operation::Opening, [this] { emit Opened(true); });
    });
}

bool Modem::Open(int inQueueSize, int outQueueSize)
{
    return AwaitSignal(this, &Modem::Opened, false, [&] { BeginOpen(inQueueSize, outQueueSize); }, [this] {
        if (m_operation == Operation::Opening) {
            m_operation = Operation::None;
            DropStep();
            Close();
        }
    });
}

// Unlike the other blocking calls this one has no signal; the continuation writes straight into
// the local variables.
short Modem::WaitForReply(std::int32_t timeoutMs, short expected)
{
    GetCommId();
    TS_ASSERT(MakeErrorCode(kLibFramework, kFile, __LINE__), m_operation == Operation::None);
    m_operation = Operation::Waiting;
    QPointer<Modem> self(this);
    std::optional<short> got;
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, [&] { loop.exit(kLoopDone); });
    BeginWaitForReply(timeoutMs, expected, [&](short code) {
        m_operation = Operation::None;
        got = code;
        loop.exit(kLoopDone);
    });
    loop.exec();
    if (!self)
        return kReplyQuitting;
    if (!got) {   // the program is quitting
        // The step must go before returning: its continuation refers to locals of this call, and a
        // later poll would write into a dead stack frame.
        DropStep();
        m_operation = Operation::None;
        return kReplyQuitting;
    }
    return *got;
}

void Modem::BeginDial(const QString& number)
{
    GetCommId();
    TS_ASSERT(MakeErrorCode(kLibFramework, kFile, __LINE__), m_operation == Operation::None);
    m_operation = Operation::Dialling;
    SetStatusText(QStringLiteral("Dialing %1").arg(number), true);
    // The idle text comes back however the dial ends.
    auto finish = [this](short code) {
        EndDialStatus();
        Finish(Operation::Dialling, [this, code] { emit DialEnded(code); });
    };

    QString dialable = DialableNumber(number);
    // A number such as "home" has no dialable character and leaves an empty string.
    if (dialable.isEmpty())
        return finish(kReplyNothing);   // nothing to dial: the line is not taken

    // A bare CR wakes the modem. The reply is not judged: unless the step was broken off, dialling
    // goes on even after silence.
    Send(QString(), true);
    BeginWaitForReply(250, kReplyOk, [this, dialable, finish](short wake) {
        if (Ended(wake))
            return finish(wake);
        // Whatever the wake left behind goes before the dial command, never
        // after it: the modem may answer at once.
        Flush(SerialQueue::Receive);
        const QString command = GetDialPrefix() + dialable + GetDialSuffix();
        Send(GetDialPrefix(), false);
        Send(dialable, false);
        Send(GetDialSuffix(), true);
        // The modem echoes the command first; the call's fate is the final
        // reply after it (BUSY, NO DIALTONE, NO CARRIER, CONNECT, OK, ERROR).
        const QByteArray echo = command.toLatin1().trimmed().toUpper();
        StartWait(10000, false, [echo](const QByteArray& line, short& result) {
            // The echo is passed over before result is touched, so a modem that only echoes still
            // ends the wait with 7 and not 6.
            if (line.trimmed().toUpper() == echo)
                return false;
            result = ClassifyModemReply(line);
            return IsFinalDialReply(line, result);
        }, finish);
    });
}

short Modem::Dial(const QString& number)
{
    // The cast is needed because the template deduces T from both the signal and this value, and
    // the enum's own type would not match short.
    return AwaitSignal(this, &Modem::DialEnded, short(kReplyQuitting), [&] { BeginDial(number); }, [this] {
        if (m_operation == Operation::Dialling) {
            m_operation = Operation::None;
            DropStep();
            EndDialStatus();
        }
    });
}

void Modem::BeginHangUp()
{
    if (m_operation == Operation::HangingUp)
        return;   // the hang-up under way answers
    // Whatever waits ends first (a dial answers kReplyCancelled), so that the
    // hang-up's replies are read by the hang-up alone.
    if (m_then)
        EndStep(kReplyCancelled);
    if (m_operation == Operation::Dialling) {   // between its steps
        EndDialStatus();
        Finish(Operation::Dialling, [this] { emit DialEnded(kReplyCancelled); });
    }
    auto finish = [this](bool ok) { Finish(Operation::HangingUp, [this, ok] { emit HangUpEnded(ok); }); };
    m_operation = Operation::HangingUp;
    if (!IsOpen())
        return finish(false);

    Flush(SerialQueue::Receive);
    // The guard time before the escape sequence: nothing is sent.
    StartPause(250, [this, finish](short code) {
        if (Ended(code))
            return finish(false);
        Send(GetModemEscape(), true);
        // The reply to the escape sequence does not decide anything; the hang-up command is sent
        // even after silence, and only its own reply sets the result.
        BeginWaitForReply(250, kReplyOk, [this, finish](short code) {
            if (Ended(code))
                return finish(false);
            Send(GetDialHangup(), true);
            BeginWaitForReply(250, kReplyOk, [this, finish](short code) {
                if (Ended(code))
                    return finish(false);
                Flush(SerialQueue::Transmit);
                Flush(SerialQueue::Receive);
                finish(code == kReplyOk);
            });
        });
    });
}

// Requires an open line, whereas BeginHangUp answers false on a closed one.
bool Modem::HangUp()
{
    GetCommId();
    WaitCursor wait;
    return AwaitSignal(this, &Modem::HangUpEnded, false, [this] { BeginHangUp(); }, [this] {
        if (m_operation == Operation::HangingUp) {
            m_operation = Operation::None;
            DropStep();
        }
    });
}

int GetBaudRate(unsigned index)
{
    if (index >= std::size(GanBauds))
        ReportError(MakeErrorCode(kLibFramework, kFile, __LINE__), "%s", "eBaud < DIM(GanBauds)");
    return GanBauds[index];
}

QString GetComPortName(unsigned index)
{
    if (index >= unsigned(COM_PORT_COUNT))
        ReportError(MakeErrorCode(kLibFramework, kFile, __LINE__), "%s", "ePort < COM_PORT_COUNT");
    return LoadResString(kComPortNameIds[index]);
}

QString GetModemEscape()
{
    return QStringLiteral("+++");
}

// For example "(555) 010-12;w" becomes "55501012W".
QString DialableNumber(const QString& number)
{
    static const QString kDialChars = QStringLiteral("0123456789*#ABCDPTW,@!");
    QString out;
    for (QChar c : number) {
        QChar upper = c.toUpper();
        if (kDialChars.contains(upper))
            out += upper;
    }
    return out;
}
