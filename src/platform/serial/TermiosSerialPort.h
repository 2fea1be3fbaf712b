#pragma once
// A serial device through termios: raw input and output (no echo, no line
// editing, no CR/LF translation, no signals), the receiver on and modem
// status lines ignored, the byte size, parity, stop bits and handshake left
// as the system has them. The device is held exclusively while open.
#include "platform/serial/SerialPort.h"

class TermiosSerialPort final : public SerialPort {
public:
    TermiosSerialPort() = default;
    ~TermiosSerialPort() override;
    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    int Open(const QString& devicePath) override;
    void Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    int Id() const override { return m_fd; }

    bool SetBaudRate(int baud) override;
    bool SetDtr(bool raised) override;
    void Flush(SerialQueue queue) override;

    bool Write(const QByteArray& bytes) override;
    std::optional<QByteArray> Read(int maxBytes) override;

    // The open error for an errno value of open() or of the first tcgetattr().
    static int OpenErrorFromErrno(int error);

private:
    int m_fd = -1;
};
