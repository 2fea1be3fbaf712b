#pragma once
// The serial line as the modem code sees it: open a device, set its speed,
// raise DTR, write commands, read whatever has arrived, flush the queues.
// TermiosSerialPort is the Linux implementation; FakeModem (a scripted modem
// on a pseudo-terminal) stands at the other end of the line in tests.
#include <QByteArray>
#include <QString>

#include <optional>

// Open errors, by the values the modem messages are keyed on.
enum : int {
    IE_BADID = -1,       // no such device, or not a serial line
    IE_OPEN = -2,        // another program holds the device
    IE_NOPEN = -3,
    IE_MEMORY = -4,
    IE_DEFAULT = -5,
    IE_HARDWARE = -10,   // the device is busy or may not be used
    IE_BYTESIZE = -11,
    IE_BAUDRATE = -12,
    IE_UNKNOWN = -99,    // any other failure
};

enum class SerialQueue { Transmit = 0, Receive = 1 };

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the device for reading and writing without making it the
    // controlling terminal; 0 or one of the IE_ codes.
    virtual int Open(const QString& devicePath) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // A descriptor-like id while open, -1 when closed.
    virtual int Id() const = 0;

    // Changes the line speed and nothing else of the line settings; false
    // when the speed is not supported or the device refused it.
    virtual bool SetBaudRate(int baud) = 0;
    virtual bool SetDtr(bool raised) = 0;
    virtual void Flush(SerialQueue queue) = 0;

    // Writes all bytes; false when the line did not take them in time.
    virtual bool Write(const QByteArray& bytes) = 0;
    // The characters that have arrived, at most maxBytes, without waiting:
    // empty when none; nullopt when the read failed.
    virtual std::optional<QByteArray> Read(int maxBytes) = 0;
};
