#pragma once
// A whole-number edit within the 16-bit signed range.
#include "framework/edits/LongEdit.h"

class ShortEdit : public LongEdit {
public:
    std::int32_t GetClassMin() const override { return -32767; }
    std::int32_t GetClassMax() const override { return 32767; }
};
