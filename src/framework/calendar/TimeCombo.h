#pragma once
// A combo box for a time of day whose drop-down is a clock face. The text is
// kept in the [Intl] form; a text that is no time is kept as typed (and
// IsTextValid answers false) instead of becoming the current time.
#include "framework/calendar/PickerCombo.h"
#include "util/Time.h"

class TimePicker;

class TimeCombo : public PickerCombo {
public:
    static constexpr unsigned kPickerId = 14104;

    TimeCombo();
    ~TimeCombo() override;

    void SetTime(const Time& time);
    // The text parsed without seconds; the null time for a text that is no time.
    Time GetTime() const;
    bool IsTextValid() const;
    void Reformat() override;
    bool IsReadable() const override;
    void WarnUnreadable() const override;
    TimePicker* Picker() const { return m_picker; }

protected:
    QWidget* CreatePicker(QWidget* drop) override;
    int PickerMargin() const override { return 2; }
    void OnDropMessage(unsigned message, void* pointer) override;

private:
    TimePicker* m_picker = nullptr;     // a child of the drop-down
};

// True when a text, as Time or Date parsing sees it, holds no value at all
// although it is neither empty nor a beginning of "N/A".
bool IsUnparseableText(const QString& text);
