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

#include <chrono>
#include <thread>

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
    return code != kReplyOther || line.trimmed().toUpper() == "ERROR";
}

unsigned OpenErrorText(int code)
{
    for (const OpenError& entry : kOpenErrors)
        if (entry.code == code)
            return entry.stringId;
    return kUnknownOpenError;
}

} // namespace

Modem::Modem() : Modem(std::make_unique<TermiosSerialPort>()) {}

Modem::Modem(std::unique_ptr<SerialPort> port) : m_port(std::move(port)) {}

Modem::~Modem()
{
    Close();
    *m_alive = false;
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

void Modem::Close()
{
    if (m_nCommId >= 0)
        m_port->Close();
    m_nCommId = -1;
}

void Modem::Flush(SerialQueue queue)
{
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

bool Modem::Open(int inQueueSize, int outQueueSize)
{
    Close();
    unsigned port = GetDialComPort();
    if (port == kNoModemPort)
        return false;

    int error = 0;
    {
        WaitCursor wait;
        error = m_port->Open(GetComPortDevice(port));
        if (error == 0 && !m_port->SetBaudRate(GetBaudRate(GetDialBaudRate()))) {
            m_port->Close();
            error = IE_UNKNOWN;   // refused settings: not in the table
        }
    }
    if (error != 0) {
        QString detail = LoadResString(OpenErrorText(error));
        WarningBox(14033, detail.toUtf8().constData());
        return false;
    }
    m_nCommId = m_port->Id();

    m_port->Flush(SerialQueue::Transmit);
    m_port->Flush(SerialQueue::Receive);
    m_port->SetDtr(true);   // a pseudo-terminal has no DTR; a real line does
    for (const char* line : kInitLines)
        Send(QLatin1String(line), true);

    std::weak_ptr<bool> alive = m_alive;
    short reply = WaitForReply(250, kReplyOk);
    if (alive.expired() || !IsOpen())
        return false;
    if (reply == kReplyNothing) {
        WarningBox(14137, GetComPortName(port).toUtf8().constData());
        Close();
        return false;
    }
    return true;
}

short Modem::WaitForReply(std::int32_t timeoutMs, short expected)
{
    GetCommId();
    if (expected == kReplyNothing)
        return WaitForLines(timeoutMs, true, [](const QByteArray&, short&) { return true; });
    return WaitForLines(timeoutMs, false, [expected](const QByteArray& line, short& result) {
        result = ClassifyModemReply(line);
        return result == expected;
    });
}

short Modem::WaitForLines(std::int32_t timeoutMs, bool bAnyReply, const LineRule& rule)
{
    // Copies, so that a close or the end of this object during the nested
    // loop leaves the wait something valid to look at.
    std::shared_ptr<SerialPort> port = m_port;
    std::weak_ptr<bool> alive = m_alive;

    QDeadlineTimer deadline(std::chrono::milliseconds(qMax<std::int32_t>(timeoutMs, 0)));
    ModemReplyLines lines;
    short result = kReplyNothing;
    bool gone = false;

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    auto look = [&] {
        std::shared_ptr<bool> owner = alive.lock();
        if (!owner || !*owner || !port->IsOpen()) {
            gone = true;
            loop.exit(kLoopDone);
            return;
        }
        for (;;) {
            std::optional<QByteArray> bytes = port->Read(kReadChunk);
            if (!bytes || bytes->isEmpty())
                break;
            if (bAnyReply) {   // any reply ends the wait, still answering 7
                loop.exit(kLoopDone);
                return;
            }
            for (const QByteArray& line : lines.Add(*bytes)) {
                if (rule(line, result)) {
                    loop.exit(kLoopDone);
                    return;
                }
            }
        }
        if (deadline.hasExpired()) {
            // A last reply without its line end still counts.
            if (lines.HasPartial())
                rule(lines.TakePartial(), result);
            loop.exit(kLoopDone);
        }
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, GuardedSlot(look));
    poll.start();
    QTimer::singleShot(0, &loop, GuardedSlot(look));
    int how = loop.exec();
    if (gone)
        return kReplyQuitting;
    // Any other end of the loop is the application quitting.
    return how == kLoopDone ? result : short(kReplyQuitting);
}

short Modem::Dial(const QString& number)
{
    GetCommId();
    SetStatusText(QStringLiteral("Dialing %1").arg(number), true);
    std::weak_ptr<bool> alive = m_alive;
    // The idle text comes back however the dial ends, even when the owner went.
    auto finish = [](short code) {
        SetStatusTextId(0);
        return code;
    };

    QString dialable = DialableNumber(number);
    if (dialable.isEmpty())
        return finish(kReplyNothing);   // nothing to dial: the line is not taken

    Send(QString(), true);
    short wake = WaitForReply(250, kReplyOk);
    if (alive.expired() || !IsOpen())
        return finish(kReplyQuitting);
    if (wake == kReplyQuitting)
        return finish(wake);

    // Whatever the wake left behind goes before the dial command, never
    // after it: the modem may answer at once.
    Flush(SerialQueue::Receive);
    const QString command = GetDialPrefix() + dialable + GetDialSuffix();
    Send(GetDialPrefix(), false);
    Send(dialable, false);
    Send(GetDialSuffix(), true);
    // The modem echoes the command first; the call's fate is the final reply
    // after it (BUSY, NO DIALTONE, NO CARRIER, CONNECT, OK, ERROR).
    const QByteArray echo = command.toLatin1().trimmed().toUpper();
    return finish(WaitForLines(10000, false, [&echo](const QByteArray& line, short& result) {
        if (line.trimmed().toUpper() == echo)
            return false;
        result = ClassifyModemReply(line);
        return IsFinalDialReply(line, result);
    }));
}

bool Modem::HangUp()
{
    GetCommId();
    std::weak_ptr<bool> alive = m_alive;
    auto stillHere = [&] { return !alive.expired() && IsOpen(); };
    bool ok = false;
    {
        WaitCursor wait;
        Flush(SerialQueue::Receive);
        // The guard time before the escape sequence: nothing sent, nothing handled.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        Send(GetModemEscape(), true);
        WaitForReply(250, kReplyOk);
        if (!stillHere())
            return false;
        Send(GetDialHangup(), true);
        ok = WaitForReply(250, kReplyOk) == kReplyOk;
        if (!stillHere())
            return false;
    }
    Flush(SerialQueue::Transmit);
    Flush(SerialQueue::Receive);
    return ok;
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
