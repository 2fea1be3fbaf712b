/*
 * Shows a string field, keeping the base class's width, bitmap and sorting defaults.
 */
#pragma once
// A text field's text.
#include "db/formatters/FieldFmtr.h"

class StringFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
};
