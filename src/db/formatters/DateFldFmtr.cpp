/*
 * Reads the field as a date and leaves its form to Date::FormatShort.
 */
#include "db/formatters/DateFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"
#include "util/Date.h"

QString DateFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return record.GetDate(uField).FormatShort();
}

std::uint16_t DateFldFmtr::GetKind() const { return kFieldDate; }
