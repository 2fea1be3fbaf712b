#pragma once
// An edit that takes letters, letters and digits, digits, or anything.
#include "framework/edits/ControlEdit.h"

class FilterEdit : public ControlEdit {
public:
    enum Mode : unsigned { kLetters = 0, kLettersDigits = 1, kDigits = 2, kAnything = 3 };

    void Attach(QWidget* dialog, unsigned id, int textLimit, unsigned mode);
    void SetMode(unsigned mode) { m_mode = mode; }
    unsigned GetMode() const { return m_mode; }

    bool IsValidChar(QChar c) override;

private:
    unsigned m_mode = kAnything;
};
