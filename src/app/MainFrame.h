#pragma once
// The program's main window: the MDI frame with the module tool bar (layout
// "MAIN"), the today bar, the status line and the pop-up calendar. The bars'
// visibility is kept in [MainFrame].
#include "framework/mdi/MDIFrame.h"

#include <memory>

class DateTimeBar;
class FloatingCalendar;
class MainStatusBar;
class SuperBar;

class MainFrame : public MDIFrame {
    Q_OBJECT
public:
    MainFrame();
    ~MainFrame() override;

    static MainFrame* TheFrame();

    SuperBar* GetToolBar() { return m_toolBar; }
    void SwitchToolbarLayout(const QString& typeName) override;
    DateTimeBar* GetTodayBar() const { return m_todayBar; }
    MainStatusBar* GetStatusLine() const { return m_statusBar; }
    FloatingCalendar* GetCalendar() const { return m_calendar.get(); }

    bool SaveDesktop() override;
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;

protected:
    bool OnCreateFrame() override;

private:
    void RunCustomizeToolbar();

    std::unique_ptr<FloatingCalendar> m_calendar;
    MainStatusBar* m_statusBar = nullptr;
    SuperBar* m_toolBar = nullptr;
    DateTimeBar* m_todayBar = nullptr;
};
