#pragma once
// The main frame's pop-up calendar: a caption window with close, pin and help
// buttons around one month calendar. Picks and moves go on to the main frame
// and its active view; its place, visibility and topmost state are kept in
// [Calendar].
#include "framework/bars/CaptionWnd.h"
#include "framework/calendar/MonthCalendar.h"

class FloatingCalendar : public CaptionWnd {
    Q_OBJECT
public:
    static constexpr unsigned kCalendarId = 13860;
    static constexpr unsigned kHelpId = 13952;

    FloatingCalendar() = default;
    ~FloatingCalendar() override;
    bool Create(QWidget* parent, const QString& title = QString());
    void SaveSettings();
    void RestoreSettings();
    MonthCalendar& Calendar() { return m_calendar; }
    // The close box: hide or show, and record [Calendar] IsVisible.
    void ToggleVisible() override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    MonthCalendar m_calendar;
    QWidget* m_owner = nullptr;
    bool m_saved = false;
};
