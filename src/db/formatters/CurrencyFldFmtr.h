#pragma once
// An amount in the [Intl] currency form, negative amounts included.
#include "db/formatters/FieldFmtr.h"

class CurrencyFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
};
