/*
 * Like IntFldFmtr, but reads the field with GetLong: plain digits, no group separator.
 */
#include "db/formatters/LongFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"

QString LongFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return QString::number(record.GetLong(uField));
}

std::uint16_t LongFldFmtr::GetKind() const { return kFieldLong; }
