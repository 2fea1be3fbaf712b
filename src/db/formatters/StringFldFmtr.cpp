/*
 * Returns the field's string without blanking control characters, as MultiStringFldFmtr does.
 */
#include "db/formatters/StringFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"

QString StringFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return record.GetString(uField);
}

std::uint16_t StringFldFmtr::GetKind() const { return kFieldString; }
