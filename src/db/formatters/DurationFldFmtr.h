#pragma once
// A time as a duration: 24-hour clock, two-digit hours, minutes and seconds.
#include "db/formatters/FieldFmtr.h"

class DurationFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
    std::uint16_t GetWidth() const override { return 11; }
};
