/*
 * Rounds to two decimals with a point, whatever the locale: 3.14159 shows as 3.14.
 */
#include "db/formatters/DoubleFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"

QString DoubleFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return QString::asprintf("%.2f", record.GetDouble(uField));
}

std::uint16_t DoubleFldFmtr::GetKind() const { return kFieldNumber; }
