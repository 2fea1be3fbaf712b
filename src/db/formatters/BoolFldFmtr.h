#pragma once
// A logical field: "No" for 0, "Yes" for anything else (or another pair of
// strings), with bitmaps.
#include "db/formatters/EnumFldFmtr.h"

class BoolFldFmtr : public EnumFldFmtr {
public:
    static constexpr std::uint16_t kNoTextId = 16903;   // "No", then 16904 "Yes"

    BoolFldFmtr() : EnumFldFmtr(kNoTextId, 2, 3, true) {}
    BoolFldFmtr(std::uint16_t firstId, std::uint16_t count, std::uint16_t width)
        : EnumFldFmtr(firstId, count, width, true) {}

    std::uint16_t GetKind() const override;
};
