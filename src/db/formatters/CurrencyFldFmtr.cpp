#include "db/formatters/CurrencyFldFmtr.h"

#include "db/FieldKind.h"
#include "db/Record.h"
#include "util/NumberFormat.h"

QString CurrencyFldFmtr::GetText(Record& record, std::uint16_t uField) const
{
    // Negative amounts keep their sign: the [Intl] negative pattern shows it.
    return FormatNumber(QStringLiteral("C"), record.GetDouble(uField));
}

std::uint16_t CurrencyFldFmtr::GetKind() const { return kFieldMoney; }
