/*
 * Keeps the date only as the combo's edit text: setting formats it, getting parses it again.
 * Opening the drop-down carries the text's date into the calendar, and a picked day comes back as
 * a message that rewrites the text and closes the drop-down.
 */
#include "framework/calendar/DateCombo.h"

#include "framework/calendar/MonthCalendar.h"
#include "framework/calendar/TimePicker.h"
#include "framework/controls/UnreadableWarning.h"

#include <QComboBox>

DateCombo::DateCombo() = default;
DateCombo::~DateCombo() = default;

void DateCombo::SetDate(const Date& date) { Combo()->setEditText(date.FormatShort()); }

Date DateCombo::GetDate() const { return Date(GetEditText()); }

void DateCombo::Reformat()
{
    if (IsReadable())
        SetDate(GetDate());
}

bool DateCombo::IsReadable() const { return Date::IsReadable(GetEditText()); }

void DateCombo::WarnUnreadable() const { WarnUnreadableDate(GetEditText()); }

QWidget* DateCombo::CreatePicker(QWidget* drop)
{
    m_calendar = new MonthCalendar;
    m_calendar->SetStyle(true, true);
    m_calendar->Create(drop, QPoint(1, 1), true, kPickerId, Date(), nullptr, true);
    return m_calendar;
}

void DateCombo::OnDropMessage(unsigned message, void* pointer)
{
    switch (message) {
    case kMsgDropShown:
        // Set at each opening, so a date typed since the last one is the day shown.
        if (m_calendar)
            m_calendar->SetDate(GetDate(), true);
        break;
    case kMsgDatePicked:
        // The pointer is read as a Date during this call and not kept.
        if (pointer)
            SetDate(*static_cast<const Date*>(pointer));
        ShowDropDown(false);
        break;
    default: break;
    }
}
