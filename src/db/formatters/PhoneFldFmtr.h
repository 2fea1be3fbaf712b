#pragma once
// The base of the modules' phone-number formatters: text kind, width 14, no
// text of its own (asking it for one is an internal error).
#include "db/formatters/FieldFmtr.h"

class PhoneFldFmtr : public FieldFmtr {
public:
    QString GetTextBuf(Record& record, std::uint16_t uField, int size) const override;
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetWidth() const override { return 14; }
    std::uint16_t GetKind() const override;
};
