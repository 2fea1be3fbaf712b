#pragma once
// A whole-number edit within the 16-bit unsigned range.
#include "framework/edits/LongEdit.h"

class WordEdit : public LongEdit {
public:
    std::int32_t GetClassMin() const override { return 0; }
    std::int32_t GetClassMax() const override { return 65535; }
};
