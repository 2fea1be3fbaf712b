#include "db/formatters/FieldFmtr.h"

#include "util/StringUtil.h"

QString FieldFmtr::GetTextBuf(Record& record, std::uint16_t uField, int size) const
{
    if (size <= 0)
        return QString();
    QString text = GetText(record, uField);
    // A text that fits goes on as it is: a grid asks this of every cell it
    // fills, and a copy would take a second reference to each text.
    if (size > 1 && text.size() <= size - 1)
        return text;
    return TruncateChars(text, size - 1);
}
