/*
 * Holds one record's values in arrays parallel to its field descriptors, with BLOBs in an array of
 * their own. Field numbers count from 1, so field n lies at index n - 1. The setters check the
 * number before they index or mark anything.
 */
#include "platform/dbengine/DbRecord.h"

#include "util/StringUtil.h"

namespace {

const std::vector<DbFieldDesc> kNoFields;

}   // namespace

DbRecord::DbRecord() = default;

DbRecord::DbRecord(std::shared_ptr<const std::vector<DbFieldDesc>> fields)
    : m_fields(std::move(fields))
{
    if (m_fields) {
        m_types.reserve(m_fields->size());
        m_rooms.reserve(m_fields->size());
        for (const DbFieldDesc& f : *m_fields) {
            m_types.push_back(f.type);
            // Only text has a room, its size in characters; other types get 0.
            m_rooms.push_back(f.type == kDbFldText ? f.size : 0);
        }
    }
    Clear();
}

std::uint16_t DbRecord::FieldCount() const
{
    return static_cast<std::uint16_t>(m_types.size());
}

const std::vector<DbFieldDesc>& DbRecord::Fields() const
{
    return m_fields ? *m_fields : kNoFields;
}

void DbRecord::Clear()
{
    const std::size_t n = m_types.size();
    m_values.assign(n, Value());
    m_blobs.assign(n, Blob());
    // Clear also forgets the unread marks, the row and the source table, so nothing ties the
    // record to what it held before.
    m_unread.clear();
    m_row = 0;
    m_sourceTable.clear();
}

DbResult DbRecord::SetBlank(std::uint16_t field)
{
    if (DbResult r = Check(field))
        return r;
    MarkWritten(field);
    if (m_types[field - 1] == kDbFldBlob) {
        Blob& blob = m_blobs[field - 1];
        blob.bytes.clear();
        // The empty content now stands as the BLOB's known value, and as a change.
        blob.fetched = true;
        blob.dirty = true;
        return kDbOk;
    }
    m_values[field - 1] = std::monostate();
    return kDbOk;
}

DbResult DbRecord::PutStringSlow(std::uint16_t field, const QString& value)
{
    // Reached by a wrong field and by a text longer than its field (the
    // inline put takes every other): the text is cut to the field's size.
    if (DbResult r = Check(field))
        return r;
    // Tested before MarkWritten, so a refused put leaves the field as it was.
    if (m_types[field - 1] != kDbFldText)
        return kDbErrFieldType;
    MarkWritten(field);
    m_values[field - 1] = TruncateChars(value, m_rooms[field - 1]);
    return kDbOk;
}
