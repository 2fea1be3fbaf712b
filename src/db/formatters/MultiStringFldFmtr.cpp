/*
 * Blanks the control characters in a local string, so that the display text changes and the
 * record's does not.
 */
#include "db/formatters/MultiStringFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"
#include "util/StringUtil.h"

QString MultiStringFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    QString text = record.GetString(uField);
    BlankControlChars(text);
    return text;
}

std::uint16_t MultiStringFldFmtr::GetKind() const { return kFieldString; }
