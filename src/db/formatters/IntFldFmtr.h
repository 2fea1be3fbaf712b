#pragma once
// A short field's decimal number.
#include "db/formatters/FieldFmtr.h"

class IntFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
};
