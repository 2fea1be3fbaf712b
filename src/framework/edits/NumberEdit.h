#pragma once
// An edit for decimal numbers with a number of digits and decimals; a
// minimum of -2147483647.0 or a maximum of 2147483647.0 means no bound.
#include "framework/edits/ControlEdit.h"

class NumberEdit : public ControlEdit {
public:
    static constexpr double kNoMin = -2147483647.0;
    static constexpr double kNoMax = 2147483647.0;

    void Attach(QWidget* dialog, unsigned id, int digits, int decimals, double minimum = kNoMin,
                double maximum = kNoMax);

    QWidget* Create(QWidget* parent, unsigned id, int digits, int decimals, double minimum = kNoMin,
                    double maximum = kNoMax);

    // "%.*f" with the edit's decimals; bMarkModified false for values loaded by code.
    virtual void SetValue(double value, bool bMarkModified = true);
    double GetValue() const;
    // The value rounded to a float when the edit was modified; else 0 and false.
    bool GetValueIfModified(float* value) const;
    double GetMin() const;
    double GetMax() const;
    int GetDecimals() const { return m_decimals; }

    bool IsValid() override;
    bool CanSpellCheck() override { return false; }
    bool IsValidChar(QChar c) override;
    void Reformat() override;

protected:
    // The value behind the text last shown, while the text is unchanged: a
    // change of [Intl] must not re-read an old text under the new settings.
    double ValueForReformat() const;
    void RememberShown(double value) { m_shownText = GetText(); m_shownValue = value; }
    void SetBounds(int digits, int decimals, double minimum, double maximum);

private:
    double m_min = kNoMin;
    double m_max = kNoMax;
    int m_digits = 9;
    int m_decimals = 0;
    QString m_shownText;
    double m_shownValue = 0;
};
