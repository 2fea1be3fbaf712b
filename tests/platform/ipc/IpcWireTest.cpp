// The wire form: frames, payloads and the limits that protect a server.
#include "platform/ipc/IpcFrameReader.h"
#include "platform/ipc/IpcMessage.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

IpcMessage Make(IpcType type)
{
    IpcMessage m;
    m.type = type;
    m.transaction = 0x01020304;
    m.status = kIpcAckPositive;
    m.format = 1;
    m.service = QStringLiteral("Tessary");
    m.topic = QStringLiteral("System");
    m.command = QStringLiteral("[AddContact(\"Smith\")]");
    m.item = QStringLiteral("TYAPI Contacts");
    m.data = QByteArray("a\0b", 3);
    return m;
}

QByteArray Frame(const IpcMessage& m) { return EncodeIpcFrame(m).value(); }

QByteArray Length(std::uint32_t n)
{
    char b[4];
    qToBigEndian(n, b);
    return QByteArray(b, 4);
}

} // namespace

TEST(IpcWire, EveryTypeSurvivesTheRoundTrip)
{
    for (IpcType type : {IpcType::Initiate, IpcType::Ack, IpcType::Execute, IpcType::Request, IpcType::Data,
                         IpcType::Poke, IpcType::Terminate}) {
        IpcMessage sent = Make(type);
        std::optional<IpcMessage> got = DecodeIpcPayload(EncodeIpcPayload(sent).value());
        ASSERT_TRUE(got) << int(type);
        EXPECT_EQ(got->type, type);
        EXPECT_EQ(got->transaction, sent.transaction);
        if (type == IpcType::Initiate) {
            EXPECT_EQ(got->service, sent.service);
            EXPECT_EQ(got->topic, sent.topic);
        }
        if (type == IpcType::Execute)
            EXPECT_EQ(got->command, sent.command);
        if (type == IpcType::Data || type == IpcType::Poke) {
            EXPECT_EQ(got->item, sent.item);
            EXPECT_EQ(got->data, sent.data);   // binary data, NULs included
        }
    }
}

TEST(IpcWire, MalformedPayloadsAreRejected)
{
    QByteArray good = EncodeIpcPayload(Make(IpcType::Poke)).value();
    EXPECT_FALSE(DecodeIpcPayload(good.left(good.size() - 1)));   // cut short
    EXPECT_FALSE(DecodeIpcPayload(good + 'x'));                    // trailing byte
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
        EXPECT_NE(reader.Feed(Frame(Make(IpcType::Terminate)), got), IpcFrameReader::Status::Ok);   // stays failed
    }
}

TEST(IpcWire, DataOfSixtyFourKilobytesFitsAndMoreDoesNot)
{
    IpcMessage m = Make(IpcType::Data);
    m.data = QByteArray(64 * 1024, 'x');
    EXPECT_TRUE(EncodeIpcFrame(m));
    m.data = QByteArray(kMaxIpcPayload, 'x');
    EXPECT_FALSE(EncodeIpcFrame(m));
}
