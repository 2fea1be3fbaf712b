/*
 * Keeps an editable combo box's text as a time and drops down a time picker beneath it. The text
 * is the only store: GetTime parses it and SetTime writes it, also after a pick. Attach must come
 * first, as it installs the event filter that opens the picker. A pick leaves the drop-down open;
 * it closes on kMsgCloseDropDown.
 */
#include "framework/TimeCombo.h"

#include "framework/DropListWnd.h"
#include "framework/NotifyCodes.h"
#include "framework/TimePicker.h"
#include "framework/WinMessageEvent.h"

#include <QComboBox>
#include <QLineEdit>

// Empty text, any beginning of "N/A" in either case, and any text with a digit pass as parseable.
// So "n/" and "5 pm" give false, and "noon" gives true.
bool IsUnparseableText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || QStringLiteral("N/A").startsWith(trimmed, Qt::CaseInsensitive))
        return false;
    for (QChar c : trimmed) {
        if (c.isDigit())
            return false;
    }
    return true;
}

TimeCombo::TimeCombo() = default;
TimeCombo::~TimeCombo() = default;

void TimeCombo::Attach(QWidget* dialog, unsigned id)
{
    ComboBox::Attach(dialog, id);
    Combo()->setEditable(true);
    Combo()->lineEdit()->setMaxLength(50);
    Combo()->installEventFilter(this);
}

void TimeCombo::SetTime(const Time& time) { Combo()->setEditText(time.Format(false)); }

bool TimeCombo::IsTextValid() const { return !IsUnparseableText(GetEditText()); }

Time TimeCombo::GetTime() const
{
    // Text that cannot be a time never reaches the parser; the caller gets a null time.
    if (!IsTextValid()) {
        Time none;
        none.SetNull();
        return none;
    }
    return Time(GetEditText(), false);
}

void TimeCombo::Reformat()
{
    // Words such as "noon" stay as typed; otherwise the null time from GetTime would overwrite
    // them.
    if (IsTextValid())
        SetTime(GetTime());
}

bool TimeCombo::OnChildNotify(unsigned code)
{
    if (code == kNotifyListSetFocus)   // CBN_KILLFOCUS shares the code
        Reformat();
    return ComboBox::OnChildNotify(code);
}

void TimeCombo::ShowDropDown(bool bShow)
{
    if (!bShow) {
        if (m_drop)
            m_drop->hide();
        return;
    }
    // The picker is made on the first opening and reused, so it is null until then.
    if (!m_drop) {
        m_drop = new DropListWnd(Combo(), [this](unsigned message, void* pointer) { OnDropMessage(message, pointer); });
        m_picker = new TimePicker;
        m_picker->Create(m_drop, QPoint(1, 1), true, kPickerId, Time());
    }
    m_drop->ShowUnder(Combo(), m_picker, 2);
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

bool TimeCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo()) {
        if (OpensDropDown(Combo(), event)) {
            ShowDropDown(true);
            // The event stops here, or the combo box would open its own list too.
            return true;
        }
        if (event->type() == WinMessageEvent::EventType()) {
            auto* message = static_cast<WinMessageEvent*>(event);
            const auto* section = static_cast<const QString*>(message->Pointer());
            // A change of the "Intl" settings can alter the time format, so the text is written
            // again.
            if (message->Message() == kMsgWinIniChange && section
                && section->compare(QLatin1String("Intl"), Qt::CaseInsensitive) == 0)
                Reformat();
        }
    }
    return ComboBox::eventFilter(watched, event);
}
