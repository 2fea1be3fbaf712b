#pragma once
// A combo box for a date whose drop-down is a compact month calendar. The
// text is kept in the short [Intl] form.
#include "framework/ComboBox.h"
#include "util/Date.h"

class DropListWnd;
class MonthCalendar;

class DateCombo : public ComboBox {
public:
    static constexpr unsigned kPickerId = 14106;

    DateCombo();
    ~DateCombo() override;

    void Attach(QWidget* dialog, unsigned id);
    void SetDate(const Date& date);
    Date GetDate() const;
    void Reformat();
    void ShowDropDown(bool bShow);
    MonthCalendar* Picker() const { return m_calendar; }
    DropListWnd* DropDown() const { return m_drop; }

    bool OnChildNotify(unsigned code) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnDropMessage(unsigned message, void* pointer);

    DropListWnd* m_drop = nullptr;
    MonthCalendar* m_calendar = nullptr;
};
