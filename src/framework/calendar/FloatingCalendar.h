#pragma once
// The main frame's pop-up calendar: a caption window with close, pin and help
// buttons around one month calendar. Picks and moves go on to the main frame
// and its active view; its place, visibility and topmost state are kept in
// [Calendar]. A calendar that starts hidden makes its month calendar (and
// measures its fonts) when it is first shown, asked for or saved, placed and
// dated as at the start: beside the owner as the owner stood then, on the
// day the program started, with the settings read then.
#include "framework/base/WindowPos.h"
#include "framework/bars/CaptionWnd.h"
#include "framework/calendar/MonthCalendar.h"

#include <optional>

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
    MonthCalendar& Calendar()
    {
        Complete();
        return m_calendar;
    }
    // The close box: hide or show, and record [Calendar] IsVisible.
    void ToggleVisible() override;
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Settings {
        bool topmost = false;
        bool visible = false;
        std::optional<WindowPlacement> placement;
    };
    // What Create found, for a calendar made later.
    struct Start {
        Date date;                      // the program's today at Create
        std::optional<QPoint> anchor;   // the owner's point its right edge stands 24 pixels left of
        Settings settings;
    };
    static Settings ReadSettings();
    void ApplySettings(const Settings& settings);
    // Makes the month calendar and places the window, once.
    void Complete();

    std::optional<Start> m_start;
    MonthCalendar m_calendar;
    QWidget* m_owner = nullptr;
    bool m_saved = false;
};
