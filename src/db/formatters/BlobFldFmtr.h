#pragma once
// Whether a BLOB field holds data: "Yes" or "No", with the bitmap of the same id.
#include "db/formatters/FieldFmtr.h"

class BlobFldFmtr : public FieldFmtr {
public:
    QString GetTextBuf(Record& record, std::uint16_t uField, int size) const override;
    QString GetText(Record& record, std::uint16_t uField) const override;
    std::uint16_t GetKind() const override;
    bool HasBitmap() const override { return true; }
    unsigned GetBitmapId(Record& record, std::uint16_t uField) const override;
};
