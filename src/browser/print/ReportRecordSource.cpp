/*
 * BindField turns a name into the field number that Text and Number take. NextRow moves the
 * table's own cursor and reads the record both of them then look at, so moving the table elsewhere
 * between these calls changes what they return.
 */
#include "browser/print/ReportRecordSource.h"

#include "db/FieldDesc.h"
#include "db/FieldKind.h"
#include "db/Record.h"
#include "db/Volume.h"

int ReportRecordSource::BindField(const QString& name)
{
    const std::uint16_t n = m_table.NumFields();
    for (std::uint16_t f = 1; f <= n; ++f)
        if (m_table.GetField(f)->GetName() == name)
            return f;
    // A second pass, so that a real name on a later field wins over an equal display name on an
    // earlier one.
    for (std::uint16_t f = 1; f <= n; ++f)
        if (m_table.GetField(f)->GetDisplayName() == name)
            return f;
    return -1;
}

bool ReportRecordSource::NextRow()
{
    const DbResult r = m_started ? m_table.Next() : m_table.First();
    m_started = true;
    // A record that cannot be read ends the rows just as the end of the table does.
    return r == kDbOk && m_table.GetRecord().Read() == kDbOk;
}

QString ReportRecordSource::Text(int field)
{
    const auto f = static_cast<std::uint16_t>(field);
    Record& record = m_table.GetRecord();
    switch (m_table.GetField(f)->GetStorageKind()) {
    case kFieldMemo: return record.GetText(f);
    case kFieldBinary:
    case kFieldOle:
    case kFieldGraphic: return QString();
    default: break;
    }
    // A blank field prints blank, whatever its formatter would make of it.
    if (record.IsBlank(f))
        return QString();
    return record.Format(f);
}

std::optional<double> ReportRecordSource::Number(int field)
{
    const auto f = static_cast<std::uint16_t>(field);
    Record& record = m_table.GetRecord();
    // A blank gives no value rather than 0, so the caller can tell the two apart.
    if (record.IsBlank(f))
        return std::nullopt;
    switch (m_table.GetField(f)->GetStorageKind()) {
    case kFieldShort:
    case kFieldLong: return record.GetLong(f);
    case kFieldMoney:
    case kFieldNumber: return record.GetDouble(f);
    default: return std::nullopt;
    }
}
