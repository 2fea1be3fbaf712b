#pragma once
// A time by the [Intl] clock, without seconds.
#include "db/formatters/FieldFmtr.h"

class TimeFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
    std::uint16_t GetWidth() const override { return 11; }
};
