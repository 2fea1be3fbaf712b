/*
 * Keeps an editable combo box's text as a short date and drops down a month calendar beneath it.
 * The text is the only store of the date: GetDate parses it, and SetDate writes it, also after a
 * pick in the calendar. Attach must come first, as it installs the event filter that opens the
 * drop-down. The calendar answers through OnDropMessage.
 */
#include "framework/DateCombo.h"

#include "framework/DropListWnd.h"
#include "framework/MonthCalendar.h"
#include "framework/NotifyCodes.h"
#include "framework/TimePicker.h"
#include "framework/WinMessageEvent.h"

#include <QComboBox>
#include <QLineEdit>

DateCombo::DateCombo() = default;
DateCombo::~DateCombo() = default;

void DateCombo::Attach(QWidget* dialog, unsigned id)
{
    ComboBox::Attach(dialog, id);
    Combo()->setEditable(true);
    Combo()->lineEdit()->setMaxLength(50);
    Combo()->installEventFilter(this);
}

void DateCombo::SetDate(const Date& date) { Combo()->setEditText(date.FormatShort()); }

Date DateCombo::GetDate() const { return Date(GetEditText()); }

void DateCombo::Reformat() { SetDate(GetDate()); }

bool DateCombo::OnChildNotify(unsigned code)
{
    if (code == kNotifyListSetFocus)   // CBN_KILLFOCUS shares the code
        Reformat();
    return ComboBox::OnChildNotify(code);
}

void DateCombo::ShowDropDown(bool bShow)
{
    if (!bShow) {
        if (m_drop)
            m_drop->hide();
        return;
    }
    // Built on the first opening and kept; later calls only show or hide it.
    if (!m_drop) {
        m_drop = new DropListWnd(Combo(), [this](unsigned message, void* pointer) { OnDropMessage(message, pointer); });
        m_calendar = new MonthCalendar;
        m_calendar->SetStyle(true, true);
        m_calendar->Create(m_drop, QPoint(1, 1), true, kPickerId, Date(), nullptr, true);
    }
    m_drop->ShowUnder(Combo(), m_calendar, 4);
}

void DateCombo::OnDropMessage(unsigned message, void* pointer)
{
    switch (message) {
    case kMsgDropShown:
        // The text may have been edited since the last opening, so the calendar takes its date
        // afresh.
        if (m_calendar)
            m_calendar->SetDate(GetDate(), true);
        break;
    case kMsgDatePicked:
        if (pointer)
            SetDate(*static_cast<const Date*>(pointer));
        ShowDropDown(false);
        break;
    default: break;
    }
}

bool DateCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo()) {
        if (OpensDropDown(Combo(), event)) {
            ShowDropDown(true);
            // Consuming the event keeps the combo box from opening its own list as well.
            return true;
        }
        if (event->type() == WinMessageEvent::EventType()) {
            auto* message = static_cast<WinMessageEvent*>(event);
            const auto* section = static_cast<const QString*>(message->Pointer());
            // The pointer is read as a section name only after the message is known to be
            // kMsgWinIniChange.
            if (message->Message() == kMsgWinIniChange && section
                && section->compare(QLatin1String("Intl"), Qt::CaseInsensitive) == 0)
                Reformat();
        }
    }
    return ComboBox::eventFilter(watched, event);
}
