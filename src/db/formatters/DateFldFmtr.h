#pragma once
// A date in its short form by the [Intl] settings ("N/A" for no date).
#include "db/formatters/FieldFmtr.h"

class DateFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
};
