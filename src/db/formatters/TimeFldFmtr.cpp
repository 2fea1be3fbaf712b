/*
 * Shares its kind with DurationFldFmtr, so the kind alone does not tell the two displays apart.
 */
#include "db/formatters/TimeFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"
#include "util/Time.h"

QString TimeFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    return record.GetTime(uField).Format(false);
}

std::uint16_t TimeFldFmtr::GetKind() const { return kFieldTime; }
