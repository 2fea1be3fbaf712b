/*
 * Formats the field's time through Format24, where TimeFldFmtr uses Format; both report the same
 * kind.
 */
#include "db/formatters/DurationFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"
#include "util/Time.h"

QString DurationFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return record.GetTime(uField).Format24(true);
}

std::uint16_t DurationFldFmtr::GetKind() const { return kFieldTime; }
