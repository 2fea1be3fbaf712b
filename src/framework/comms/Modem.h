#pragma once
// A Hayes-compatible modem on a serial line, for voice calls: open and wake
// it, dial a number and wait for the modem's verdict on the call, hang up.
// The port named by [Dial] ComPort (COM1 to COM4) stands for the device of
// [Serial Ports].
//
// One reader of the line. Every operation is a chain of steps (send, wait
// for a reply line, pause); the modem's own poll timer reads the line for
// the one step under way, and nothing else reads it. The Begin operations
// return at once and end with a signal, always delivered from the event
// loop (never from inside the Begin call); a window drives a call on them
// without a nested loop. Open, Dial, HangUp and WaitForReply are the same
// operations waited for in a local loop, for callers that can block.
//
// A hang-up started while a dial waits ends the dial first: the dial
// answers kReplyCancelled and the hang-up answers the result of its own
// commands, which no other wait can take from it. Closing the modem ends a
// waiting operation with kReplyQuitting; destroying it ends it silently.
#include "framework/comms/ModemReply.h"
#include "platform/serial/SerialPort.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

constexpr int COM_PORT_COUNT = 4;
constexpr unsigned kNoModemPort = 4;   // ComPort setting for "None"

class Modem final : public QObject {
    Q_OBJECT
public:
    // A modem on the serial devices of this machine.
    Modem();
    // A modem on the given line (tests pass one of their own).
    explicit Modem(std::unique_ptr<SerialPort> port);
    ~Modem() override;
    Modem(const Modem&) = delete;
    Modem& operator=(const Modem&) = delete;

    // Opens the configured port and checks that a modem answers; Opened(true)
    // when one did. The port's open errors and the no-modem message are shown
    // here. The queue sizes are those the callers always passed; the kernel
    // sizes the queues of a Linux line itself.
    void BeginOpen(int inQueueSize, int outQueueSize);
    // Dials the number and waits up to 10 s for the modem's final reply to
    // the dial command, past its echo; DialEnded with that reply's code (6
    // for ERROR, 7 when no final reply came or there was nothing to dial, 3
    // when the modem was closed meanwhile, 8 when a hang-up ended it).
    void BeginDial(const QString& number);
    // Escape sequence, then [Dial] Hangup; HangUpEnded(true) when the modem
    // answered OK to the hang-up command. Ends a dial under way first.
    void BeginHangUp();

    // The same, waited for; 3 or false when the program quits meanwhile or
    // this object is destroyed.
    bool Open(int inQueueSize, int outQueueSize);
    short Dial(const QString& number);
    bool HangUp();
    short WaitForReply(std::int32_t timeoutMs, short expected);

    void Close();
    bool IsOpen() const;
    bool IsDialling() const { return m_operation == Operation::Dialling; }
    bool IsHangingUp() const { return m_operation == Operation::HangingUp; }
    int GetCommId() const;

    void Flush(SerialQueue queue);
    void Send(const QString& text, bool bAppendCR);

signals:
    void Opened(bool ok);
    void DialEnded(short code);
    void HangUpEnded(bool ok);

private:
    enum class Operation { None, Opening, Dialling, HangingUp, Waiting };
    // Decides on one received line: true ends the wait; the code to answer
    // is left in the second argument.
    using LineRule = std::function<bool(const QByteArray& line, short& result)>;
    using Then = std::function<void(short code)>;

    // The one step under way: a wait for lines (with bAnyReply the first
    // characters end it, answering 7) or a pause (no rule).
    void StartWait(std::int32_t timeoutMs, bool bAnyReply, LineRule rule, Then then);
    void StartPause(int ms, Then then);
    void OnPoll();
    void EndStep(short code);
    void DropStep();
    void Finish(Operation operation, const std::function<void()>& report);
    short AwaitCode(Operation operation, const std::function<void(Then)>& begin);
    void BeginWaitForReply(std::int32_t timeoutMs, short expected, Then then);
    void EndDialStatus();

    std::unique_ptr<SerialPort> m_port;
    int m_nCommId = -1;
    Operation m_operation = Operation::None;

    QTimer m_poll;
    QTimer m_pause;
    QDeadlineTimer m_deadline;
    bool m_bAnyReply = false;
    LineRule m_rule;
    Then m_then;
    ModemReplyLines m_lines;
    short m_result = kReplyNothing;
};

// Baud rate of a GanBauds index (internal error for 8 and above).
int GetBaudRate(unsigned index);
// "COM1" to "COM4" (internal error for 4 and above).
QString GetComPortName(unsigned index);
QString GetModemEscape();
// The characters of a number that a modem's dial command takes (digits,
// * # A-D, the pause, wait and flash modifiers, P and T), in capitals;
// everything else, above all CR and ';', is left out, so that a number from
// a record or another program can never end the dial command.
QString DialableNumber(const QString& number);
