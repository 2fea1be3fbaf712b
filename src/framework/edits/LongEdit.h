#pragma once
// An edit for whole numbers between a minimum and a maximum; passing the
// class limits as bounds means that only the number of digits bounds it.
#include "framework/edits/ControlEdit.h"

#include <cstdint>

class LongEdit : public ControlEdit {
public:
    void Attach(QWidget* dialog, unsigned id, int digits, std::int32_t minimum, std::int32_t maximum);
    QWidget* Create(QWidget* parent, unsigned id, int digits, std::int32_t minimum, std::int32_t maximum);

    // bMarkModified false: a value loaded by code, not a change to store.
    void SetValue(std::int32_t value, bool bMarkModified = true);
    std::int32_t GetValue() const;
    std::int32_t GetMin() const;
    std::int32_t GetMax() const;

    bool IsValid() override;
    bool CanSpellCheck() override { return false; }
    bool IsValidChar(QChar c) override;
    void Reformat() override;

    virtual std::int32_t GetClassMin() const { return -2147483647; }
    virtual std::int32_t GetClassMax() const { return 2147483647; }

private:
    std::int32_t m_min = -2147483647;
    std::int32_t m_max = 2147483647;
    int m_digits = 10;
};
