#pragma once
// A money edit: the amount in the [Intl] currency form, negative amounts
// included, with the locale's currency decimals.
#include "framework/edits/NumberEdit.h"

class CurrencyEdit : public NumberEdit {
public:
    void Attach(QWidget* dialog, unsigned id, int digits, int decimals, double minimum = kNoMin,
                double maximum = kNoMax);

    void SetValue(double value, bool bMarkModified = true) override;
    bool IsValidChar(QChar c) override;
    // A text limit that the currency form fits into, after [Intl] changed.
    void Reformat() override;

private:
    int m_digits = 9;
};
