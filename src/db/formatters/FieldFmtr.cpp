#include "db/formatters/FieldFmtr.h"

#include "util/StringUtil.h"

QString FieldFmtr::GetTextBuf(Record& record, std::uint16_t uField, int size) const
{
    return size > 0 ? TruncateChars(GetText(record, uField), size - 1) : QString();
}
