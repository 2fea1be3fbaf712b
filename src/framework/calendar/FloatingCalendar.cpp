#include "framework/calendar/FloatingCalendar.h"

#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/WindowPos.h"
#include "util/Profile.h"
#include "util/ResString.h"

namespace {
const QString kSection = QStringLiteral("Calendar");
constexpr unsigned kTitleId = 13950;   // "Calendar"
}

FloatingCalendar::~FloatingCalendar()
{
    if (!m_saved)
        SaveSettings();
}

bool FloatingCalendar::Create(QWidget* parent, const QString& title)
{
    if (!CaptionWnd::Create(parent, kStyleHelp | kStylePin, kHelpId))
        return false;
    m_owner = parent;
    setWindowTitle(title.isEmpty() ? LoadResString(kTitleId) : title);
    setObjectName(QStringLiteral("FloatingCalendar"));
    m_calendar.Create(this, QPoint(1, GetCaptionHeight()), true, kCalendarId, Date(), parent, true);
    m_calendar.setFocus();
    resize(m_calendar.width() + 2, m_calendar.height() + GetCaptionHeight() + 1);
    if (parent)
        move(parent->mapToGlobal(QPoint(parent->width() - width() - 24, 80)));
    RestoreSettings();
    return true;
}

void FloatingCalendar::SaveSettings()
{
    WriteIniInt(kSection, QStringLiteral("AlwaysOnTop"), IsTopmost() ? 1 : 0);
    SaveWindowPos(kSection, this);
    m_saved = true;
}

void FloatingCalendar::RestoreSettings()
{
    SetTopmost(GetIniInt(kSection, QStringLiteral("AlwaysOnTop"), 0) != 0);
    const bool bVisible = GetIniInt(kSection, QStringLiteral("IsVisible"), 0) != 0;
    const std::optional<WindowPlacement> placement = ReadWindowPos(kSection);
    if (!placement) {
        if (bVisible)
            show();
        return;
    }
    SetWindowPlacement(this, *placement);
    if (bVisible)
        ShowWindowCmd(this, static_cast<int>(placement->showCmd) == kSwHide ? kSwNormal
                                                                           : static_cast<int>(placement->showCmd));
    else
        hide();
}

void FloatingCalendar::ToggleVisible()
{
    CaptionWnd::ToggleVisible();
    WriteIniInt(kSection, QStringLiteral("IsVisible"), isVisible() ? 1 : 0);
}

void FloatingCalendar::focusInEvent(QFocusEvent*) { m_calendar.setFocus(); }

bool FloatingCalendar::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgDatePicked || message->Message() == kMsgMonthMoved) {
            if (m_owner)
                SendWinMessage(m_owner, message->Message(), message->WParam(), message->Pointer());
            if (auto* frame = qobject_cast<MDIFrame*>(m_owner); frame && frame->ActiveChild()
                && frame->ActiveChild()->GetActiveView())
                SendWinMessage(frame->ActiveChild()->GetActiveView(), message->Message(), message->WParam(),
                               message->Pointer());
            return true;
        }
    }
    return CaptionWnd::event(event);
}
