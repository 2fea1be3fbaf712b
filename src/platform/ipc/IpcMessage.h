#pragma once
// One message of the inter-application protocol, and its wire form.
//
// A frame is a 4-byte big-endian payload length (1 to kMaxIpcPayload) and the
// payload: the message type (1 byte), the transaction number (4 bytes, big-
// endian; a reply carries the number of the message it answers), then the
// fields of the type, in this order:
//   Initiate   service, topic
//   Ack        status (2 bytes: 0x8000 positive, 0 negative), item
//   Execute    command
//   Request    format (2 bytes), item
//   Data       format, item, data
//   Poke       format, item, data
//   Terminate  nothing
//   Activate   nothing (answered by Ack: positive when the service's main
//              window came to the front)
// Every number is big-endian: the status and the format, the 2-byte length
// of a text (that many bytes of UTF-8 follow) and the 4-byte length of data
// (at most kMaxIpcData bytes follow). A payload that does not hold exactly
// its fields is malformed, and the connection that sent it is dropped; data
// that holds its fields but is longer than kMaxIpcData is refused with a
// negative acknowledgement.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

constexpr std::uint32_t kMaxIpcData = 64 * 1024;
constexpr std::uint32_t kMaxIpcPayload = 68 * 1024;   // 64 KB of data and its names
constexpr std::uint16_t kIpcAckPositive = 0x8000;
constexpr std::uint16_t CF_TEXT = 1;

enum class IpcType : std::uint8_t {
    Initiate = 1, Ack = 2, Execute = 3, Request = 4, Data = 5, Poke = 6, Terminate = 7, Activate = 8,
};

struct IpcMessage {
    IpcType type = IpcType::Terminate;
    std::uint32_t transaction = 0;
    std::uint16_t status = 0;
    std::uint16_t format = 0;
    QString service;
    QString topic;
    QString command;
    QString item;
    QByteArray data;

    bool IsPositiveAck() const { return type == IpcType::Ack && (status & kIpcAckPositive) != 0; }
    bool operator==(const IpcMessage&) const = default;
};

// The payload of a message (without the length); nullopt when a text, the
// data or the whole payload is longer than the protocol allows.
std::optional<QByteArray> EncodeIpcPayload(const IpcMessage& message);
// The whole frame: length and payload.
std::optional<QByteArray> EncodeIpcFrame(const IpcMessage& message);
// nullopt when the payload is malformed.
std::optional<IpcMessage> DecodeIpcPayload(const QByteArray& payload);
