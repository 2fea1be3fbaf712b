#pragma once
// The caption of a labelled phone (fields 44-47) as the grid shows it: the
// record's own caption when it uses custom labels, else the phone-book
// default, either without '&' and ':'.
#include "db/formatters/FieldFmtr.h"

class PhoneLabelFldFmtr : public FieldFmtr {
public:
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetWidth() const override { return 15; }
    std::uint16_t GetKind() const override;
    void AddFieldsRead(std::uint16_t uField, DbFieldSet& fields) const override;
};
