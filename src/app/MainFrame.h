#pragma once
// The program's main window (class "TessaryMain"): the MDI frame with the
// module tool bar (layout "MAIN"), the today bar, the status line and the
// pop-up calendar. The bars' visibility is kept in [MainFrame]. Files dropped
// from a file manager (text/uri-list) go to the Document Manager; while it
// does not exist they are refused.
#include "framework/mdi/MDIFrame.h"

#include <QStringList>

#include <memory>

class QMimeData;

class DateTimeBar;
class FloatingCalendar;
class MainStatusBar;
class ModuleToolBar;
class SuperBar;

class MainFrame : public MDIFrame {
    Q_OBJECT
public:
    MainFrame();
    ~MainFrame() override;

    static MainFrame* TheFrame();

    SuperBar* GetToolBar();
    void SwitchToolbarLayout(const QString& typeName) override;
    DateTimeBar* GetTodayBar() const { return m_todayBar; }
    MainStatusBar* GetStatusLine() const { return m_statusBar; }
    FloatingCalendar* GetCalendar() const { return m_calendar.get(); }

    bool SaveDesktop() override;
    // The bars, the pop-up calendar and Customize Toolbar (one command table).
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

protected:
    bool OnCreateFrame() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static std::span<const CommandRow<MainFrame>> Commands();
    void RunCustomizeToolbar();
    // The local files of a drop, when the Document Manager takes them; empty otherwise.
    static QStringList DroppedFiles(const QMimeData* data);

    std::unique_ptr<FloatingCalendar> m_calendar;
    MainStatusBar* m_statusBar = nullptr;
    ModuleToolBar* m_toolBar = nullptr;
    DateTimeBar* m_todayBar = nullptr;
};
