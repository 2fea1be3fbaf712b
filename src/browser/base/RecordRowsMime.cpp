/*
 * Packs RecordRows into a byte block for drag data and unpacks it again. Encode and Decode must
 * agree on field order, integer widths and stream version; Put and Take wrap them for QMimeData.
 */
#include "browser/base/RecordRowsMime.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace {

constexpr quint32 kMagic = 0x54525752;   // "TRWR"
constexpr quint16 kVersion = 1;
// A drag of every row of a large table stays far below this; a count above
// it is a damaged block, not a reason to allocate.
constexpr quint32 kMaxRows = 10'000'000;

} // namespace

QByteArray RecordRowsMime::Encode(const RecordRows& rows)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Pins the stream's encoding, so that programs built with different Qt 6 releases agree on the
    // bytes. Decode must set the same version.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << rows.tablePath << qint32(rows.viewType) << qint32(rows.activeUid)
        << quint32(rows.uids.size());
    for (std::int32_t uid : rows.uids)
        out << qint32(uid);
    return data;
}

std::optional<RecordRows> RecordRowsMime::Decode(const QByteArray& data)
{
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return std::nullopt;
    RecordRows rows;
    qint32 viewType = -1;
    qint32 activeUid = 0;
    quint32 count = 0;
    in >> rows.tablePath >> viewType >> activeUid >> count;
    // The last test bounds the count by the block itself before reserve allocates: a uid takes 4
    // bytes, so a 40-byte block can claim 10 rows at most.
    if (in.status() != QDataStream::Ok || rows.tablePath.isEmpty() || viewType < 0 || count > kMaxRows ||
        count > static_cast<quint32>(data.size()) / sizeof(qint32))
        return std::nullopt;
    rows.viewType = viewType;
    rows.activeUid = activeUid;
    rows.uids.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        qint32 uid = 0;
        in >> uid;
        if (in.status() != QDataStream::Ok || uid <= 0)
            return std::nullopt;
        rows.uids.push_back(uid);
    }
    // Bytes left after the last uid mean that the count and the data disagree, so the whole block
    // is refused.
    if (!in.atEnd())
        return std::nullopt;
    return rows;
}

void RecordRowsMime::Put(QMimeData& mime, const RecordRows& rows) { mime.setData(MimeType(), Encode(rows)); }

bool RecordRowsMime::Has(const QMimeData* mime) { return mime && mime->hasFormat(MimeType()); }

std::optional<RecordRows> RecordRowsMime::Take(const QMimeData* mime)
{
    // Has also covers a null pointer, so the call below is reached only with data.
    if (!Has(mime))
        return std::nullopt;
    return Decode(mime->data(MimeType()));
}
