#pragma once
// A combo box for a date whose drop-down is a compact month calendar. The
// text is kept in the short [Intl] form.
#include "framework/calendar/PickerCombo.h"
#include "util/Date.h"

class MonthCalendar;

class DateCombo : public PickerCombo {
public:
    static constexpr unsigned kPickerId = 14106;

    DateCombo();
    ~DateCombo() override;

    void SetDate(const Date& date);
    Date GetDate() const;
    // A text that is no date is kept as typed, not reformatted.
    void Reformat() override;
    bool IsReadable() const override;
    void WarnUnreadable() const override;
    MonthCalendar* Picker() const { return m_calendar; }

protected:
    QWidget* CreatePicker(QWidget* drop) override;
    int PickerMargin() const override { return 4; }
    void OnDropMessage(unsigned message, void* pointer) override;

private:
    MonthCalendar* m_calendar = nullptr;
};
