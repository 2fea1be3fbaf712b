#pragma once
// A number with two decimals.
#include "db/formatters/FieldFmtr.h"

class DoubleFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
};
