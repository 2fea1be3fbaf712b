#pragma once
// A Hayes-compatible modem on a serial line, for voice calls: open and wake
// it, dial a number and wait for the modem's verdict on the call, hang up.
// The port named by [Dial] ComPort (COM1 to COM4) stands for the device of
// [Serial Ports].
//
// The waits run a nested event loop so that the windows stay alive; the
// owner (a dialling dialog) may therefore be closed, and this object
// destroyed, during a wait. Every wait keeps the line alive until it ends and
// answers kReplyQuitting when the modem was closed or destroyed under it;
// the operations that called it then touch nothing more.
#include "framework/comms/ModemReply.h"
#include "platform/serial/SerialPort.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

constexpr int COM_PORT_COUNT = 4;
constexpr unsigned kNoModemPort = 4;   // ComPort setting for "None"

class Modem {
public:
    // A modem on the serial devices of this machine.
    Modem();
    // A modem on the given line (tests pass one of their own).
    explicit Modem(std::unique_ptr<SerialPort> port);
    ~Modem();
    Modem(const Modem&) = delete;
    Modem& operator=(const Modem&) = delete;

    // Opens the configured port and checks that a modem answers; TRUE when
    // one did. The queue sizes are those the callers always passed; the
    // kernel sizes the queues of a Linux line itself.
    bool Open(int inQueueSize, int outQueueSize);
    void Close();
    bool IsOpen() const;
    int GetCommId() const;

    void Flush(SerialQueue queue);
    void Send(const QString& text, bool bAppendCR);

    // Dials the number and waits up to 10 s for the modem's final reply to
    // the dial command, past its echo; answers that reply's code (6 for
    // ERROR, 7 when no final reply came, 3 when the program is quitting or
    // the modem was closed meanwhile).
    short Dial(const QString& number);
    bool HangUp();
    short WaitForReply(std::int32_t timeoutMs, short expected);

private:
    // Decides on one received line: true ends the wait; the code to answer
    // is left in the second argument.
    using LineRule = std::function<bool(const QByteArray& line, short& result)>;
    // The nested wait on whole reply lines; with bAnyReply the first
    // characters end it (answering 7) before any line is judged.
    short WaitForLines(std::int32_t timeoutMs, bool bAnyReply, const LineRule& rule);

    std::shared_ptr<SerialPort> m_port;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_nCommId = -1;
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
