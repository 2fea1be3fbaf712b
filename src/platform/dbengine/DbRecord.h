#pragma once
// A record buffer: one value per field of a table, shaped by the table's field
// descriptors. Reading and writing fields only touch the buffer; a cursor
// reads a record into it and writes it back (DbCursor::Read, Append, Modify).
//
// Blank is its own state, distinct from every value (0, the no-date and the
// no-time values included). An empty text put into a text field is blank.
// BLOB fields are staged here too: DbCursor's BLOB operations open, read and
// change them in the buffer, and Append or Modify writes them with the record.
// A BLOB of a record read from a table is fetched from its row only when it is
// opened, so reading records does not read their BLOBs.
//
// A record read with a field set (DbCursor::Read with a DbFieldSet) holds
// those fields alone: the others are unread, blank in the buffer and marked
// so (IsRead), never the values of a record read before; DbCursor::ReadRest
// reads them from the same row, and Append and Modify refuse such a record
// (a blank there is no value of the row).
//
// A record is a value: copying it copies every field, BLOBs included (shared
// until written). Field numbers count from 1.
#include "platform/dbengine/DbTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

class DbRecord {
public:
    // An unbound record: no fields; every field operation answers
    // kDbErrInvalidField. DbCursor::InitRecord binds one.
    DbRecord();
    // A blank record of these fields.
    explicit DbRecord(std::shared_ptr<const std::vector<DbFieldDesc>> fields);

    bool IsBound() const { return m_fields != nullptr; }
    std::uint16_t FieldCount() const;
    // The descriptors the record is shaped by (empty when unbound).
    const std::vector<DbFieldDesc>& Fields() const;

    // Every field blank, every BLOB empty and closed, no source row.
    void Clear();

    // Whether every field was read (or the record was made or cleared here),
    // and whether one field was: false only for a field a read with a field
    // set left unread.
    bool IsWhole() const { return m_unread.empty(); }
    bool IsRead(std::uint16_t field) const
    {
        return m_unread.empty() || field < 1 || field > m_unread.size() || m_unread[field - 1] == 0;
    }

    // Whether the field is blank; false for a bad field number. A BLOB field
    // is blank when it holds no bytes (not yet fetched BLOBs: when the row's
    // BLOB held none).
    bool IsBlank(std::uint16_t field) const;
    // Makes the field blank (a BLOB field: empty).
    [[nodiscard]] DbResult SetBlank(std::uint16_t field);

    // Typed reads. blank is set to whether the field is blank; the value is
    // then 0, 0.0 or the empty text. A field of another type answers
    // kDbErrFieldType and changes nothing.
    //   GetString: text fields.
    //   GetInt: short, long, logical, date and time fields (short and logical
    //           as 16-bit values widened).
    //   GetDouble: number and money fields; also short, long, logical, date
    //           and time fields, converted.
    [[nodiscard]] DbResult GetString(std::uint16_t field, QString& value, bool& blank) const;
    // The same as a view of the record's own text, for a reader that only
    // looks at it: no reference count touched (GetString shares the text,
    // two atomic operations). The view holds until the record is next read
    // into, written, cleared, assigned or destroyed; take GetString to keep
    // the text longer.
    [[nodiscard]] DbResult GetStringView(std::uint16_t field, QStringView& value, bool& blank) const;
    [[nodiscard]] DbResult GetInt(std::uint16_t field, std::int32_t& value, bool& blank) const;
    [[nodiscard]] DbResult GetDouble(std::uint16_t field, double& value, bool& blank) const;

    // Typed writes.
    //   PutString: text fields; an empty text makes the field blank; a text
    //           longer than the field's size is cut to that many characters
    //           (never inside a character) and answers kDbOk.
    //   PutInt: short and logical fields take -32768..32767, long and date
    //           fields any value, time fields 0..86 399 999; outside that
    //           kDbErrOutOfRange and nothing changes.
    //   PutDouble: number and money fields (NaN and infinities answer
    //           kDbErrOutOfRange).
    // A field of another type answers kDbErrFieldType.
    [[nodiscard]] DbResult PutString(std::uint16_t field, const QString& value);
    // The same, taking the text over (no reference count touched twice).
    [[nodiscard]] DbResult PutString(std::uint16_t field, QString&& value);
    [[nodiscard]] DbResult PutInt(std::uint16_t field, std::int32_t value);
    [[nodiscard]] DbResult PutDouble(std::uint16_t field, double value);

    // The row this buffer was read from (0: none). Append and Modify set it
    // to the row written. Only the engine needs it.
    std::int64_t SourceRow() const { return m_row; }

    // The buffer's inside, for the engine only.
    struct Blob {
        bool fetched = true;            // false: the bytes are still in the source row
        bool dirty = false;             // changed since read: written by Append and Modify
        DbBlobMode openMode = DbBlobMode::ReadOnly;
        bool open = false;
        QByteArray bytes;
        std::uint32_t storedSize = 0;   // the row's size while not fetched
    };
    using Value = std::variant<std::monostate, std::int32_t, double, QString>;

private:
    friend class DbCursor;
    friend struct DbRecordAccess;

    [[nodiscard]] DbResult Check(std::uint16_t field) const;
    // PutString's ways that are not inline: a text cut to the field's size,
    // a field that is not a text's.
    [[nodiscard]] DbResult PutStringSlow(std::uint16_t field, const QString& value);
    // A field written is the caller's value: no later read of the rest
    // may replace it.
    void MarkWritten(std::uint16_t field)
    {
        if (!m_unread.empty())
            m_unread[field - 1] = 0;
    }

    std::shared_ptr<const std::vector<DbFieldDesc>> m_fields;
    // Each field's type (DbFieldType) in field order, taken from m_fields: the
    // typed reads and the fill of every field look here, two bytes a field,
    // rather than at descriptors of forty (fifty cache lines a record of
    // eighty fields). Its size is the field count; empty when unbound.
    std::vector<std::uint16_t> m_types;
    // Each text field's size (0 for the others), in field order: the room a
    // read row after row gives the field's storage when a text outgrows it,
    // and the length a put keeps whole.
    std::vector<std::uint16_t> m_rooms;
    std::vector<Value> m_values;        // one per field; BLOB fields keep monostate here
    std::vector<Blob> m_blobs;          // one per field; used by BLOB fields only
    // The storage of texts a read left blank, kept for the read that fills
    // the field again: a field going blank and back costs no allocation.
    // Capacity only: a copy of the record starts without it.
    struct SpareTexts {
        std::vector<QString> texts;     // [field - 1]; null where none is kept
        SpareTexts() = default;
        SpareTexts(const SpareTexts&) {}
        SpareTexts(SpareTexts&&) noexcept = default;
        SpareTexts& operator=(const SpareTexts&) { return *this; }
        SpareTexts& operator=(SpareTexts&&) noexcept = default;
        ~SpareTexts() = default;
    };
    SpareTexts m_spare;
    // [field - 1]: 1 for a field the last read left unread; empty when the
    // record is whole.
    std::vector<std::uint8_t> m_unread;
    std::int64_t m_row = 0;
    QString m_sourceTable;              // canonical path of the table of m_row
};

// The reads and the plain writes of a field are inline: a record's readers
// and writers go through every field of thousands of records.

inline DbResult DbRecord::Check(std::uint16_t field) const
{
    // Field 0 wraps past every count; an unbound record has no types.
    if (static_cast<std::size_t>(field) - 1 >= m_types.size())
        return kDbErrInvalidField;
    return kDbOk;
}

inline bool DbRecord::IsBlank(std::uint16_t field) const
{
    if (Check(field) != kDbOk)
        return false;
    if (m_types[field - 1] == kDbFldBlob) {
        const Blob& blob = m_blobs[field - 1];
        return blob.fetched ? blob.bytes.isEmpty() : blob.storedSize == 0;
    }
    return std::holds_alternative<std::monostate>(m_values[field - 1]);
}

inline DbResult DbRecord::GetString(std::uint16_t field, QString& value, bool& blank) const
{
    if (DbResult r = Check(field))
        return r;
    if (m_types[field - 1] != kDbFldText)
        return kDbErrFieldType;
    if (const QString* text = std::get_if<QString>(&m_values[field - 1])) {
        blank = false;
        // Shared by hand: QString's copy assignment is a call into Qt, this
        // is inline (one count up, the caller's old text released).
        QString shared(*text);
        value.swap(shared);
    } else {
        blank = true;
        value = QString();
    }
    return kDbOk;
}

inline DbResult DbRecord::GetStringView(std::uint16_t field, QStringView& value, bool& blank) const
{
    if (DbResult r = Check(field))
        return r;
    if (m_types[field - 1] != kDbFldText)
        return kDbErrFieldType;
    const QString* text = std::get_if<QString>(&m_values[field - 1]);
    blank = !text;
    value = text ? QStringView(*text) : QStringView();
    return kDbOk;
}

inline DbResult DbRecord::GetInt(std::uint16_t field, std::int32_t& value, bool& blank) const
{
    if (DbResult r = Check(field))
        return r;
    if (!DbIsIntType(m_types[field - 1]))
        return kDbErrFieldType;
    const std::int32_t* n = std::get_if<std::int32_t>(&m_values[field - 1]);
    blank = !n;
    value = n ? *n : 0;
    return kDbOk;
}

inline DbResult DbRecord::GetDouble(std::uint16_t field, double& value, bool& blank) const
{
    if (DbResult r = Check(field))
        return r;
    const std::uint16_t type = m_types[field - 1];
    const Value& v = m_values[field - 1];
    if (type == kDbFldNumber) {
        const double* d = std::get_if<double>(&v);
        blank = !d;
        value = d ? *d : 0.0;
        return kDbOk;
    }
    if (DbIsIntType(type)) {
        const std::int32_t* n = std::get_if<std::int32_t>(&v);
        blank = !n;
        value = n ? *n : 0.0;
        return kDbOk;
    }
    return kDbErrFieldType;
}

inline DbResult DbRecord::PutString(std::uint16_t field, const QString& value)
{
    // A writer puts every text of every record: every way but a text to be
    // cut and a wrong field is inline, on the record's own types and sizes
    // (never the descriptors).
    if (Check(field) != kDbOk || m_types[field - 1] != kDbFldText || value.size() > m_rooms[field - 1])
        return PutStringSlow(field, value);
    MarkWritten(field);
    Value& slot = m_values[field - 1];
    if (value.isEmpty()) {
        slot = std::monostate();
    } else if (QString* held = std::get_if<QString>(&slot)) {
        // Shared inline (QString's copy assignment is a call into Qt): one
        // count up, the slot's old text released.
        QString shared(value);
        held->swap(shared);
    } else {
        slot.emplace<QString>(value);
    }
    return kDbOk;
}

inline DbResult DbRecord::PutString(std::uint16_t field, QString&& value)
{
    // Only a text kept whole is taken over; anything else goes as a copy.
    if (value.isEmpty() || Check(field) != kDbOk || m_types[field - 1] != kDbFldText
        || value.size() > m_rooms[field - 1])
        return PutString(field, std::as_const(value));
    MarkWritten(field);
    Value& slot = m_values[field - 1];
    if (QString* held = std::get_if<QString>(&slot))
        held->swap(value);   // the old text leaves with the caller's
    else
        slot = std::move(value);
    return kDbOk;
}

inline DbResult DbRecord::PutInt(std::uint16_t field, std::int32_t value)
{
    if (DbResult r = Check(field))
        return r;
    const std::uint16_t type = m_types[field - 1];
    if (!DbIsIntType(type))
        return kDbErrFieldType;
    if (!DbIntFits(type, value))
        return kDbErrOutOfRange;
    MarkWritten(field);
    m_values[field - 1] = value;
    return kDbOk;
}

inline DbResult DbRecord::PutDouble(std::uint16_t field, double value)
{
    if (DbResult r = Check(field))
        return r;
    if (m_types[field - 1] != kDbFldNumber)
        return kDbErrFieldType;
    if (!std::isfinite(value))
        return kDbErrOutOfRange;
    MarkWritten(field);
    m_values[field - 1] = value;
    return kDbOk;
}
