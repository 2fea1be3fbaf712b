/*
 * Prints plain decimal digits without regard to the locale: 1234 has no group separator.
 */
#include "db/formatters/IntFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"

QString IntFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return QString::number(record.GetShort(uField));
}

std::uint16_t IntFldFmtr::GetKind() const { return kFieldShort; }
