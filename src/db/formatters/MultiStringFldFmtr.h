#pragma once
// A multi-line text on one line: every control character shown as a blank.
#include "db/formatters/FieldFmtr.h"

class MultiStringFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
};
