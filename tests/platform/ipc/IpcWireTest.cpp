// The wire form: frames, payloads and the limits that protect a server.
#include "platform/ipc/IpcFrameReader.h"
#include "platform/ipc/IpcMessage.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>

// Failures show the message, not its bytes.
static void PrintTo(const IpcMessage& m, std::ostream* os)
{
    *os << "{type " << int(m.type) << ", transaction " << m.transaction << ", status " << m.status << ", format "
        << m.format << ", service \"" << m.service.toStdString() << "\", topic \"" << m.topic.toStdString()
        << "\", command \"" << m.command.toStdString() << "\", item \"" << m.item.toStdString() << "\", data "
        << m.data.toHex().toStdString() << "}";
}

namespace {

// A message of the type with every field the type carries, and no other.
IpcMessage Make(IpcType type)
{
    IpcMessage m;
    m.type = type;
    // Four different bytes, so that a swapped byte order cannot pass unseen.
    m.transaction = 0x01020304;
    switch (type) {
    case IpcType::Initiate:
        m.service = QStringLiteral("Tessary");
        m.topic = QStringLiteral("System");
        break;
    case IpcType::Ack:
        m.status = kIpcAckPositive;
        m.item = QStringLiteral("TYAPI Contacts");
        break;
    case IpcType::Execute:
        // The ü makes the text lose something if it is ever narrowed to ASCII.
        m.command = QString::fromUtf8("[AddContact(\"Smith\", \"Müller\")]");
        break;
    case IpcType::Request:
        m.format = 0xABCD;
        m.item = QStringLiteral("TYAPI Contacts");
        break;
    case IpcType::Data:
    case IpcType::Poke:
        m.format = 1;
        m.item = QStringLiteral("TYAPI Contacts");
        // The size is given because the constructor would otherwise stop at the NUL and keep only
        // "a".
        m.data = QByteArray("a\0b", 3);   // binary data, NULs included
        break;
    case IpcType::Terminate:
    case IpcType::Activate:
        break;
    }
    return m;
}

// Fit only for messages within the limits: value() throws when the encoder refuses one.
QByteArray Frame(const IpcMessage& m) { return EncodeIpcFrame(m).value(); }

// Builds the four-byte length prefix without the encoder, so the expected bytes do not depend on
// the code under test. Length(3) gives 00 00 00 03.
QByteArray Length(std::uint32_t n)
{
    char b[4];
    qToBigEndian(n, b);
    return QByteArray(b, 4);
}

} // namespace

TEST(IpcWire, EveryTypeSurvivesTheRoundTrip)
{
    // The list is kept by hand: a new type is tested only once it is added here and to the switch
    // in Make.
    for (IpcType type : {IpcType::Initiate, IpcType::Ack, IpcType::Execute, IpcType::Request, IpcType::Data,
                         IpcType::Poke, IpcType::Terminate, IpcType::Activate}) {
        const IpcMessage sent = Make(type);
        std::optional<IpcMessage> got = DecodeIpcPayload(EncodeIpcPayload(sent).value());
        ASSERT_TRUE(got) << int(type);
        EXPECT_EQ(*got, sent) << int(type);
    }
}

TEST(IpcWire, NumbersAndLengthsAreBigEndian)
{
    const QByteArray frame = Frame(Make(IpcType::Poke));
    // The prefix counts the payload and not itself: type and transaction 5, format 2, item length
    // 2, item 14, data length 4, data 3, which makes 30. The item's length takes two bytes, the
    // data's four.
    const QByteArray expected = Length(5 + 2 + 2 + 14 + 4 + 3)
                                + QByteArray("\x06\x01\x02\x03\x04", 5)   // type, transaction
                                + QByteArray("\x00\x01", 2)                // format
                                + QByteArray("\x00\x0e", 2) + "TYAPI Contacts"
                                + QByteArray("\x00\x00\x00\x03", 4) + QByteArray("a\0b", 3);
    EXPECT_EQ(frame.toHex(), expected.toHex());
}

TEST(IpcWire, MalformedPayloadsAreRejected)
{
    // A payload without the frame's prefix. Cutting its last byte leaves a data length of 3 with
    // only two bytes behind it.
    QByteArray good = EncodeIpcPayload(Make(IpcType::Poke)).value();
    EXPECT_FALSE(DecodeIpcPayload(good.left(good.size() - 1)));   // cut short
    EXPECT_FALSE(DecodeIpcPayload(good + 'x'));                    // trailing byte
    // Only the type byte differs from a good payload, so nothing else can be the reason for the
    // refusal.
    QByteArray unknown = good;
    unknown[0] = char(99);
    EXPECT_FALSE(DecodeIpcPayload(unknown));
    EXPECT_FALSE(DecodeIpcPayload(QByteArray()));
}

TEST(IpcWire, ReaderJoinsFramesSplitAnywhere)
{
    QByteArray stream = Frame(Make(IpcType::Execute)) + Frame(Make(IpcType::Request));
    IpcFrameReader reader;
    QList<IpcMessage> got;
    // Feeding single bytes tries every split, those inside the length prefix included. An
    // unfinished frame is no error, so each call must answer Ok, and finished messages gather in
    // the same list.
    for (char c : stream)
        ASSERT_EQ(reader.Feed(QByteArray(1, c), got), IpcFrameReader::Status::Ok);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].type, IpcType::Execute);
    EXPECT_EQ(got[1].type, IpcType::Request);
    EXPECT_FALSE(reader.HasPartialFrame());
}

TEST(IpcWire, LimitsOfTheFrame)
{
    struct Case { QByteArray bytes; IpcFrameReader::Status status; };
    // The first two cases have no body at all, so the length alone must decide. 0xFFFFFFFF would
    // be -1 in a signed 32-bit number and slip under the limit. The last two are complete frames
    // whose payload is too short: one lacks even a type, the other has two of the transaction's
    // four bytes.
    const Case cases[] = {
        {Length(kMaxIpcPayload + 1), IpcFrameReader::Status::TooLong},   // refused before its body
        {Length(0xFFFFFFFFu), IpcFrameReader::Status::TooLong},
        {Length(0), IpcFrameReader::Status::Malformed},
        {Length(3) + QByteArray("\x03\x00\x00", 3), IpcFrameReader::Status::Malformed},
    };
    for (const Case& c : cases) {
        IpcFrameReader reader;
        QList<IpcMessage> got;
        EXPECT_EQ(reader.Feed(c.bytes, got), c.status);
        EXPECT_TRUE(got.isEmpty());
        // After a bad length the start of the next frame is unknown, so even a good frame must not
        // bring the reader back.
        EXPECT_NE(reader.Feed(Frame(Make(IpcType::Terminate)), got), IpcFrameReader::Status::Ok);   // stays failed
    }
}

TEST(IpcWire, DataOfSixtyFourKilobytesFitsAndMoreDoesNot)
{
    IpcMessage m = Make(IpcType::Data);
    // The limit counts the data alone: exactly kMaxIpcData bytes fit although the item and the
    // other fields come on top.
    m.data = QByteArray(kMaxIpcData, 'x');
    EXPECT_TRUE(EncodeIpcFrame(m));
    m.data = QByteArray(kMaxIpcData + 1, 'x');
    EXPECT_FALSE(EncodeIpcFrame(m));
    // The message still holds the one byte too many; only the type changes, to show that a poke
    // has the same limit.
    m.type = IpcType::Poke;
    EXPECT_FALSE(EncodeIpcFrame(m));
}
