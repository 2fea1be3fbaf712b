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
        blob.fetched = true;
        blob.dirty = true;
        return kDbOk;
    }
    m_values[field - 1] = std::monostate();
    return kDbOk;
}

DbResult DbRecord::PutStringSlow(std::uint16_t field, const QString& value)
{
    if (DbResult r = Check(field))
        return r;
    const DbFieldDesc& desc = (*m_fields)[field - 1];
    if (desc.type != kDbFldText)
        return kDbErrFieldType;
    MarkWritten(field);
    Value& slot = m_values[field - 1];
    if (value.isEmpty()) {
        slot = std::monostate();
    } else if (value.size() > desc.size) {
        slot = TruncateChars(value, desc.size);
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
