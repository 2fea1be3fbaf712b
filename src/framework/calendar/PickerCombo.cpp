/*
 * Turns an editable combo into one that opens a picker in a DropListWnd in place of its list.
 * Attach installs an event filter on the combo; the filter catches the opening clicks and keys,
 * and ShowDropDown makes the drop-down and picker on first use and then reuses them. Reformat runs
 * on the focus notification and when the system's international settings change.
 */
#include "framework/calendar/PickerCombo.h"

#include "framework/calendar/DropListWnd.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WinMessageEvent.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

PickerCombo::PickerCombo() = default;
PickerCombo::~PickerCombo() = default;

void PickerCombo::Attach(QWidget* dialog, unsigned id)
{
    ComboBox::Attach(dialog, id);
    // setEditable has to come first: a combo that is not editable has no line edit to limit.
    Combo()->setEditable(true);
    Combo()->lineEdit()->setMaxLength(50);
    Combo()->installEventFilter(this);
}

bool PickerCombo::OnChildNotify(unsigned code)
{
    if (code == kNotifyListSetFocus)   // CBN_KILLFOCUS shares the code
        Reformat();
    return ComboBox::OnChildNotify(code);
}

void PickerCombo::ShowDropDown(bool bShow)
{
    if (!bShow) {
        if (m_drop)
            m_drop->hide();
        return;
    }
    if (!m_drop) {
        m_drop = new DropListWnd(Combo(), [this](unsigned message, void* pointer) { OnDropMessage(message, pointer); });
        m_picker = CreatePicker(m_drop);
    }
    m_drop->ShowUnder(Combo(), m_picker, PickerMargin());
}

bool PickerCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo()) {
        if (OpensDropDown(Combo(), event)) {
            ShowDropDown(true);
            return true;
        }
        if (event->type() == QEvent::FocusOut && !IsReadable()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Only leaving by Tab or Shift+Tab is refused; focus lost to a click or a pop-up
            // passes even with unreadable text.
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                RefuseLeaving();
        }
        if (event->type() == WinMessageEvent::EventType()) {
            auto* message = static_cast<WinMessageEvent*>(event);
            const auto* section = static_cast<const QString*>(message->Pointer());
            if (message->Message() == kMsgWinIniChange && section
                && section->compare(QLatin1String("Intl"), Qt::CaseInsensitive) == 0)
                Reformat();
        }
    }
    return ComboBox::eventFilter(watched, event);
}
