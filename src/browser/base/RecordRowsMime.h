#pragma once
// Record rows as drag data: the table they come from (its whole path), the
// view type of its records, the unique ids of the rows and the active row's.
// The data is a value, never a pointer, so a drop target in this program or
// in another one of the same user reads it alike; it opens the table itself.
//
// The format is ours: a version, then the fields in a QDataStream. A target
// decodes what it can read and refuses the rest (a newer version, a short or
// damaged block, a row without a unique id).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QMimeData;

struct RecordRows {
    QString tablePath;               // the table's whole path, as its volume names it
    int viewType = -1;               // the kind of records: 0 contacts, 1 to-dos, 3 activities, ...
    std::vector<std::int32_t> uids;  // the selected rows, in their order
    std::int32_t activeUid = 0;      // the active row's record; 0 when none

    friend bool operator==(const RecordRows&, const RecordRows&) = default;
};

class RecordRowsMime {
public:
    static QString MimeType() { return QStringLiteral("application/x-tessary-record-rows"); }

    static QByteArray Encode(const RecordRows& rows);
    // None for data this version cannot read.
    static std::optional<RecordRows> Decode(const QByteArray& data);

    // Puts the rows into drag data beside what it carries already.
    static void Put(QMimeData& mime, const RecordRows& rows);
    static bool Has(const QMimeData* mime);
    // The rows a drag carries; none when it carries none or unreadable ones.
    static std::optional<RecordRows> Take(const QMimeData* mime);
};
