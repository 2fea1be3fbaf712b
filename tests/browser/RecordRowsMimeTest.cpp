// Record rows as drag data: what is encoded decodes to the same rows, and a
// block that is damaged, short, of another version or with a row lacking its
// unique id is refused whole rather than read in part.
#include "browser/base/RecordRowsMime.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace {

// The ids are deliberately not in ascending order, so a round trip that sorted them would fail the
// comparison.
RecordRows Sample()
{
    return {QStringLiteral("/home/u/.local/share/tessary/Data/CONTACTS.DB"), 0, {7, 3, 12}, 3};
}

}  // namespace

TEST(RecordRowsMime, RowsSurviveTheDragData)
{
    // The cases add a path with letters outside ASCII, the largest 32-bit id and a last member of
    // 0.
    const RecordRows cases[] = {
        Sample(),
        {QStringLiteral("/d/CALENDAR.DB"), 3, {1}, 1},
        {QStringLiteral("/d/Dossier \u00e9t\u00e9/T.DB"), 5, {2147483647}, 0},
    };
    for (const RecordRows& rows : cases) {
        QMimeData mime;
        // The text is set before Put, so the check after it shows that Put adds its format beside
        // those already there.
        mime.setText(QStringLiteral("kept"));
        RecordRowsMime::Put(mime, rows);
        ASSERT_TRUE(RecordRowsMime::Has(&mime));
        EXPECT_EQ(RecordRowsMime::Take(&mime), rows) << rows.tablePath.toStdString();
        EXPECT_EQ(mime.text(), QStringLiteral("kept"));
    }
    QMimeData other;
    other.setText(QStringLiteral("a text"));
    EXPECT_FALSE(RecordRowsMime::Has(&other));
    EXPECT_FALSE(RecordRowsMime::Take(&other));
    EXPECT_FALSE(RecordRowsMime::Take(nullptr));
}

TEST(RecordRowsMime, DamagedDataIsRefusedWhole)
{
    const QByteArray good = RecordRowsMime::Encode(Sample());
    // Builds a block by hand with exactly one id after the count, so any count but 1 disagrees
    // with the bytes that follow.
    auto withCount = [](quint32 count) {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x54525752) << quint16(1) << QStringLiteral("/d/T.DB") << qint32(0) << qint32(0) << count;
        out << qint32(5);
        return data;
    };
    QByteArray badVersion = good;
    // QDataStream writes big-endian: bytes 0 to 3 hold the leading number and 4 to 5 the version,
    // so byte 5 is its low half and 1 becomes 2.
    badVersion[5] = char(2);
    QByteArray zeroUid = good;
    // The last four bytes are the last row's id. Overwriting 12 with 0 keeps the length right, so
    // only the id can cause the refusal.
    zeroUid.chop(4);
    zeroUid.append(QByteArray(4, '\0'));
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"short", good.left(good.size() - 2)},
        {"trailing bytes", good + QByteArray(1, 'x')},
        {"another version", badVersion},
        {"not ours", QByteArray("text/plain rows")},
        {"a row without a uid", zeroUid},
        {"more rows than bytes", withCount(1'000'000'000)},
        {"fewer rows than given", withCount(2)},
        {"empty table path", RecordRowsMime::Encode({QString(), 0, {1}, 1})},
        {"negative view type", RecordRowsMime::Encode({QStringLiteral("/d/T.DB"), -1, {1}, 1})},
    };
    // The undamaged block must decode, or the refusals below would prove nothing.
    ASSERT_TRUE(RecordRowsMime::Decode(good));
    for (const auto& c : cases)
        EXPECT_FALSE(RecordRowsMime::Decode(c.data)) << c.what;
}
