/*
 * Parses the combo's text into a time, formats a time back into text, and links both to the clock
 * face in the drop-down. The text is where the value lives: showing the drop-down copies its time
 * into the picker, and a picked time is written back as text. Text that holds no value gives the
 * null time, which the picker shows as now.
 */
#include "framework/calendar/TimeCombo.h"

#include "framework/calendar/TimePicker.h"
#include "framework/controls/UnreadableWarning.h"

#include <QComboBox>

bool IsUnparseableText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || QStringLiteral("N/A").startsWith(trimmed, Qt::CaseInsensitive))
        return false;
    // One digit is enough to pass: "8x" is left to the time parser, while "abc" is unparseable.
    for (QChar c : trimmed) {
        if (c.isDigit())
            return false;
    }
    return true;
}

TimeCombo::TimeCombo() = default;
TimeCombo::~TimeCombo() = default;

void TimeCombo::SetTime(const Time& time) { Combo()->setEditText(time.Format(false)); }

bool TimeCombo::IsTextValid() const { return !IsUnparseableText(GetEditText()); }

Time TimeCombo::GetTime() const
{
    if (!IsTextValid()) {
        Time none;
        none.SetNull();
        return none;
    }
    return Time(GetEditText(), false);
}

void TimeCombo::Reformat()
{
    // Text that cannot be read stays as typed.
    if (IsReadable())
        SetTime(GetTime());
}

bool TimeCombo::IsReadable() const { return Time::IsReadable(GetEditText()); }

void TimeCombo::WarnUnreadable() const { WarnUnreadableTime(GetEditText()); }

QWidget* TimeCombo::CreatePicker(QWidget* drop)
{
    m_picker = new TimePicker;
    m_picker->Create(drop, QPoint(1, 1), true, kPickerId, Time());
    return m_picker;
}

void TimeCombo::OnDropMessage(unsigned message, void* pointer)
{
    switch (message) {
    case kMsgDropShown:
        if (m_picker)
            m_picker->SetTime(GetTime());
        break;
    case kMsgTimePicked:
        if (pointer)
            SetTime(*static_cast<const Time*>(pointer));
        break;
    case kMsgCloseDropDown: ShowDropDown(false); break;
    default: break;
    }
}
