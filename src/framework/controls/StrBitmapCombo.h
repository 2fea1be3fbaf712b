#pragma once
// A combo of a run of string-table entries, each with the bitmap of the same id.
#include "framework/controls/OwnerDrawCombo.h"

class StrBitmapCombo : public OwnerDrawCombo {
public:
    void Attach(QWidget* dialog, unsigned id, unsigned firstId, int count);
    void SetRange(unsigned firstId, int count);
    void Fill() { FillFromStringRange(m_first, m_count, 0); }

    QString GetItemTextOf(std::uint32_t data) const override;
    unsigned GetBitmapId(std::uint32_t data) const override;

private:
    unsigned m_first = 0;
    int m_count = 0;
};
