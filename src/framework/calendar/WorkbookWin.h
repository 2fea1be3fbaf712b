#pragma once
// WorkbookWin: a row of named tabs hanging from the top edge of a child
// window, in the manner of a spreadsheet's sheet tabs, with two square scroll
// buttons at its left end. It knows nothing of what a tab stands for: a tab
// has a name and an optional data object, and the strip tells its parent when
// the user selects a tab (0x3727), double-clicks one (0x03E8) or presses the
// right button on one (0x07D0), each with the tab's index as wParam.
//
// Invariants: 0 <= first visible < tab count when there are tabs; the current
// index is -1 exactly while the strip has no tabs; a tab's width is measured
// again after its name changes. The geometry lives in WorkbookLayout.
#include "framework/calendar/WorkbookLayout.h"

#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

// The data a caller hangs on a tab.
class WorkbookTabData {
public:
    virtual ~WorkbookTabData() = default;
};

class WorkbookWin : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned kMsgTabSelected = 0x3727;
    static constexpr unsigned kMsgTabDoubleClicked = 0x03E8;
    static constexpr unsigned kMsgTabRightButton = 0x07D0;
    // The hold of a scroll button: the first repeat, then every further one.
    static constexpr int kFirstRepeatMs = 800;
    static constexpr int kRepeatMs = 300;

    struct Tab {
        QString name;
        WorkbookTabData* data = nullptr;
        int cachedWidth = -1;
    };

    explicit WorkbookWin(QWidget* parent = nullptr);
    ~WorkbookWin() override;

    // Makes the strip a child of the parent with the control id, shown or not.
    bool Create(bool bVisible, QWidget* parent, unsigned controlId);

    // Appends a tab (not sorted); the first tab of an empty strip becomes
    // current. No notification.
    void AddTab(const QString& name, WorkbookTabData* data, bool bOwnsData);
    // index < 0: the current tab. With bResort the tab moves to its place in
    // name order (case-insensitive) and the same tab stays current.
    void SetTabText(int index, const QString& name, bool bResort);
    // Every tab goes (their owned data with them); no tab is current after.
    void RemoveAllTabs();
    // index < 0: the current tab; nullptr without such a tab.
    const Tab* GetTab(int index) const;
    // Makes the tab current without scrolling it into view or telling anyone.
    void SetCurTab(int index);
    int TabFromX(int x, bool bFailPastEnd);

    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    int GetCurTab() const { return m_current; }
    int GetFirstVisible() const { return m_firstVisible; }
    int GetBarHeight() const { return m_barHeight; }
    // The layout as it stands (widths measured).
    WorkbookLayout Layout();
    std::vector<int> TabWidths();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Item {
        Tab tab;
        std::unique_ptr<WorkbookTabData> owned;
    };

    void MeasureWidths();
    bool ScrollStep(WorkbookLayout::Button kind);
    WorkbookLayout::Button HitButton(QPoint point, WorkbookLayout::Button expected);
    void SelectTabAt(int x);
    void TrackStep(QPoint point);
    void OnRepeat();
    void DrawButton(class QPainter& painter, WorkbookLayout::Button kind, bool bPressed, bool bEnabled) const;
    void DrawTab(class QPainter& painter, int index, int x, bool bLast);

    QFont m_boldFont;
    QFont m_normalFont;
    std::vector<Item> m_tabs;
    int m_current = -1;
    int m_firstVisible = 0;
    int m_slant = 7;
    int m_barHeight = 16;
    WorkbookLayout::Button m_pressed = WorkbookLayout::kNoButton;
    bool m_bPressedLook = false;
    bool m_bTracking = false;
    QTimer m_repeat;
};
