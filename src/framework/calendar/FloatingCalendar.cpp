/*
 * Keeps a pop-up month calendar whose building is put off until it is needed. Create stores the
 * start date, anchor and settings in m_start; Complete uses them up once, makes m_calendar, places
 * the window and applies the settings. Showing, saving, restoring and Calendar() go through
 * Complete first, so they work on a finished window. Picks and moves from m_calendar pass through
 * event to the owner and then to the frame's active view.
 */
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
    Start start{MonthCalendar::Today(), std::nullopt, ReadSettings()};
    if (parent)
        start.anchor = parent->mapToGlobal(QPoint(parent->width() - 24, 80));
    const bool bVisible = start.settings.visible;
    m_start = std::move(start);
    if (bVisible)
        Complete();
    return true;
}

void FloatingCalendar::Complete()
{
    if (!m_start)
        return;
    const Start start = std::move(*m_start);
    // Emptied before anything is shown: ApplySettings can call show, which comes back through
    // setVisible to Complete, and that second call must return at once.
    m_start.reset();
    m_calendar.Create(this, QPoint(1, GetCaptionHeight()), true, kCalendarId, start.date, m_owner, true);
    // Its mark of today follows the clock, as the ticks of a calendar made at
    // the start would have moved it.
    if (m_calendar.GetToday() != MonthCalendar::Today())
        m_calendar.RefreshToday();
    m_calendar.setFocus();
    // One pixel of the window stays free at the left, right and bottom, and the caption height at
    // the top.
    resize(m_calendar.width() + 2, m_calendar.height() + GetCaptionHeight() + 1);
    if (start.anchor)
        move(*start.anchor - QPoint(width(), 0));
    ApplySettings(start.settings);
}

void FloatingCalendar::setVisible(bool visible)
{
    // Complete may itself end by hiding the window when IsVisible was stored as 0, so the
    // requested show has to follow it.
    if (visible)
        Complete();
    CaptionWnd::setVisible(visible);
}

void FloatingCalendar::SaveSettings()
{
    Complete();
    WriteIniInt(kSection, QStringLiteral("AlwaysOnTop"), IsTopmost() ? 1 : 0);
    SaveWindowPos(kSection, this);
    m_saved = true;
}

FloatingCalendar::Settings FloatingCalendar::ReadSettings()
{
    return {GetIniInt(kSection, QStringLiteral("AlwaysOnTop"), 0) != 0,
            GetIniInt(kSection, QStringLiteral("IsVisible"), 0) != 0, ReadWindowPos(kSection)};
}

void FloatingCalendar::RestoreSettings()
{
    Complete();
    ApplySettings(ReadSettings());
}

void FloatingCalendar::ApplySettings(const Settings& settings)
{
    SetTopmost(settings.topmost);
    // With no stored placement the window keeps its present place and is at most shown, not
    // hidden.
    if (!settings.placement) {
        if (settings.visible)
            show();
        return;
    }
    SetWindowPlacement(this, *settings.placement);
    // A placement stored while the window was hidden can carry kSwHide; with IsVisible set it is
    // replaced by kSwNormal, or the calendar would stay hidden.
    if (settings.visible)
        ShowWindowCmd(this, static_cast<int>(settings.placement->showCmd) == kSwHide
                                ? kSwNormal
                                : static_cast<int>(settings.placement->showCmd));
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
