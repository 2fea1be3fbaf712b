#pragma once
// The time-slot grid of a day: one row per slot (96, 48 or 24 by the
// slice), a time label on the left of each, the regular and after-hours
// colours, and a white box per timed activity over its rows. It paints its
// visible rows itself, on its own surface: the grid is one widget with its
// vertical scroll bar as a child (a Week view makes seven grids on every
// open, and a scroll area's viewport and bar containers would triple the
// widgets each makes, shows and polishes). The in-place editor and the
// pop-up list are made on first use.
//
// The user selects rows (Shift and dragging extend the selection), types on
// them to create an activity, clicks an activity to edit its text, drags it
// to another row or another window (a day pane, a small month, a calendar
// tab) and drops grid rows of other tables on a row to make activities of
// them. The geometry and the drag arithmetic are DayGridGeometry's.
#include "modules/calendar/views/CalendarMessages.h"
#include "modules/calendar/views/DayGridGeometry.h"
#include "modules/calendar/views/DayGridPainter.h"
#include "framework/paint/FontDesc.h"

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <memory>

class DayPlan;
class DayItemPopup;
class ItemEditPane;
class ItemEdit;
class QScrollBar;

class DayGrid : public QWidget, public CalendarDropTarget {
public:
    DayGrid();
    ~DayGrid() override;

    bool Create(QWidget* parent, unsigned id, const FontDesc& font, DayPlan& plan, bool bShowTimes, bool bWeekPane);
    // Rebuilds the rows for the plan's slice.
    void FillRows();
    void Repaint();
    void SetEntryFont(const FontDesc& font);
    const FontDesc& GetEntryFont() const { return m_fontDesc; }
    int RowHeight() const { return m_rowHeight; }
    int TimeColumnWidth() const;
    int RowCount() const;
    DayPlan& Plan() { return *m_plan; }
    // The surface the rows are painted on and mouse events arrive at, the
    // editor's parent: the grid itself, its scroll bar on the right beside
    // the rows (Geometry().width is the rows' width).
    QWidget* viewport() { return this; }
    const QWidget* viewport() const { return this; }

    // The grid's lengths now (the viewport's size and the rows scrolled).
    DayGridGeometry Geometry() const;
    // The selected rows, first to last (-1 -1 none).
    int SelectionFirst() const;
    int SelectionLast() const;
    int SelectedRowCount() const;
    void SelectRows(int first, int last);
    void ClearSelection();
    int TopRow() const;
    void SetTopRow(int row);

    // Opens the editor on the plan's current entry; false when there is none.
    bool EditCurrent();
    // Opens it on the activity under a viewport point.
    bool EditAtPoint(QPoint point);
    // Places the editor over n rows from the row (n 0: the selected rows, a new activity).
    bool PlaceEditor(int row, int rows);
    void ShowEditor(bool bNew);
    // Writes the editor's text, first row and rows; the activity's uid, 0 when nothing was written.
    std::uint32_t CommitEdit();
    // Accept (0x1334): the editor hidden and, unless emptied, written; the uid.
    // A write that fails shows the editor again with the typed text.
    std::uint32_t AcceptEdit();
    // Cancel (0x1333): hidden without writing.
    void CancelEdit();
    bool IsEditorShown() const;
    // The in-place editor, made when first asked for.
    ItemEditPane& Editor();
    ItemEdit* GetEditControl() const;
    std::uint32_t EditorUid() const;
    bool IsDraggingItem() const { return m_bDragging; }
    // The pop-up list of a slot's activities, made when first asked for.
    DayItemPopup& Popup();
    bool IsPopupShown() const;
    void ClosePopup();
    void OnEditorFocus();
    QPoint LastPressPoint() const { return m_pressPoint; }

    // A write is in progress: no grid paints rows, commits or starts another.
    static bool IsCommitting();

    // Calendar items and grid rows dropped on a row.
    int OnCalendarItemDragOver(bool bReminder, Volume& item, QPoint global) override;
    int OnCalendarItemDropped(bool bReminder, Volume& item, QPoint global) override;
    int OnRowsDragOver(RowDropBlock& rows) override;
    int OnRowsDropped(RowDropBlock& rows) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab reach keyPressEvent, which moves the focus to the
    // page's other pane, instead of walking the focus chain.
    bool focusNextPrevChild(bool) override { return false; }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Measure();
    void UpdateScrollBar();
    void LayOutScrollBar();
    // The bar moved to `row` from the last row it showed.
    void OnScrolled(int row);
    void EndItemDrag();
    void ShowRowMenu(QPoint point);
    int RowUnder(QPoint global) const;

    DayPlan* m_plan = nullptr;
    FontDesc m_fontDesc;
    QFont m_font;
    bool m_bShowTimes = true;
    bool m_bWeekPane = false;
    int m_rowHeight = 16;
    mutable int m_timeColumnWidth = 0;
    int m_averageCharWidth = 6;
    int m_anchorRow = -1;
    int m_cursorRow = -1;
    bool m_bSelecting = false;
    bool m_bDragging = false;
    std::uint32_t m_dragUid = 0;
    QPoint m_dragStart;
    QPoint m_pressPoint;
    // A child of the grid; hidden in a week pane without scroll bars, where
    // it still keeps the top row and takes the wheel.
    QScrollBar* m_bar = nullptr;
    int m_barWidth = 0;
    int m_shownTopRow = 0;
    std::unique_ptr<ItemEditPane> m_editor;
    std::unique_ptr<DayItemPopup> m_popup;
};
