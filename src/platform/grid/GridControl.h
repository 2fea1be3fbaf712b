#pragma once
// The grid control: a spreadsheet-like table of typed cells, a widget of its
// own on our scroll frame (GridScrollFrame, a viewport and its bars placed
// by arithmetic). Rows are of one height and laid out by arithmetic
// (GridGeometry): the vertical scroll position is the first row shown, so
// the cost of a screen does not grow with the row count, and nothing is kept
// per row but the cache of the rows near the screen (GridModel). It paints
// only the rows and columns it shows, the row header in the same pass; the
// column header is a strip of its own (GridColumnHeader). Cells are edited
// in one line edit, made when editing first starts.
//
// Its member functions are the operations the program has always used on
// its grid control; its protected virtuals are the control's notifications
// to its owner (a grid window derives from it and answers them). Rows and
// columns count from 0.
//
// The control never moves the current cell off a row the owner refuses to
// leave (OnLeaveRow), by keyboard, mouse or call; a refused move leaves the
// selection as it was. It starts no editing on its own: the owner decides
// which keys edit (StartEditing).
#include "platform/grid/GridBlock.h"
#include "platform/grid/GridCellType.h"
#include "platform/grid/GridColumnHeader.h"
#include "platform/grid/GridColumnLayout.h"
#include "platform/grid/GridGeometry.h"
#include "platform/grid/GridScrollFrame.h"
#include "platform/grid/GridSelectionSet.h"
#include "platform/grid/GridTextMetrics.h"

#include <QModelIndex>
#include <QPen>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class GridModel;
class QAbstractItemModel;
class QLineEdit;

class GridControl : public GridScrollFrame {
    Q_OBJECT
public:
    explicit GridControl(QWidget* parent = nullptr);
    ~GridControl() override;

    GridModel& Model() const { return *m_model; }
    QAbstractItemModel* model() const;
    GridColumnHeader* horizontalHeader() const { return m_header; }

    // --- Shape -------------------------------------------------------------
    void SetColumnCount(int cols);
    int GetColumnCount() const;
    void DeleteColumn(int col);
    void SetRowCount(int rows);
    int GetRowCount() const;
    int GetFirstVisibleRow() const { return m_firstRow; }
    // Rows the view shows, a partly shown last row included (at least one).
    int GetRowsShown() const;
    void SetColumnCellType(int col, const GridCellType& type);
    const GridCellType& GetColumnCellType(int col) const;
    void SetHeaderText(int col, const QString& title);
    QString GetHeaderText(int col) const;
    // Widths in characters of the cell font.
    void SetColumnWidth(int col, double chars);
    double GetColumnWidth(int col) const;
    void SetRowHeaderWidth(double chars);
    void SetRowHeight(int pixels);

    // Pixels, as item views name them.
    int columnWidth(int col) const { return m_columns.Width(col); }
    int rowHeight(int) const { return m_rowHeight; }
    int RowHeaderWidth() const { return m_rowHeaderWidth; }
    // The cell's rectangle in the viewport (beyond it for a row off the
    // screen); empty for a cell that does not exist.
    QRect CellRect(int col, int row) const;
    QRect visualRect(const QModelIndex& index) const { return CellRect(index.column(), index.row()); }
    const GridColumnLayout& Columns() const { return m_columns; }
    // The content x shown at the viewport's cell area left edge.
    int HorizontalOffset() const;

    // --- Cells (a row of -1: the active row) -------------------------------------
    void SetCellText(int col, int row, const QString& text);
    QString GetCellTextAt(int col, int row) const;
    void SetCellLong(int col, int row, std::int32_t value);
    // None for a blank cell.
    std::optional<std::int32_t> GetCellLong(int col, int row) const;
    void SetCellFloat(int col, int row, double value);
    std::optional<double> GetCellFloat(int col, int row) const;
    void SetCellBlank(int col, int row);
    void SetCellPicture(int col, int row, unsigned bitmapId);
    void SetRowData(int row, std::uint32_t data);
    // 0 when the row is not in the cache.
    std::uint32_t GetRowData(int row) const;
    bool IsCellEdited(int col, int row) const;
    bool HasEditedCells(int row) const;
    void ClearRowEdits(int row);

    // --- Appearance ------------------------------------------------------------
    void SetCellFont(const QFont& font);
    void SetHeaderFont(const QFont& font);
    const QFont& HeaderFont() const { return m_headerFont; }
    void SetHeaderColour(const QColor& colour);
    void SetDefaultTextColour(const QColor& colour);
    void SetRowTextColour(int row, const QColor& colour);
    void ClearRowTextColour(int row);
    void SetRowsTextColour(const std::vector<int>& rows, const QColor& colour);
    void ClearRowsTextColour(const std::vector<int>& rows);
    void ClearRowTextColours();
    // Off: nothing is painted until it is switched on again.
    void SetRedraw(bool bOn);
    bool IsRedrawOn() const { return m_redrawOn; }
    // Pictures: the owner's bitmap for an id (none: nothing drawn).
    void SetPictureSource(std::function<QPixmap(unsigned)> source);
    QPixmap PictureFor(unsigned bitmapId) const;

    // --- Active cell and selection ------------------------------------------------
    // -1, -1 when there is none.
    void GetActiveCell(int& col, int& row) const;
    // False when the owner refused to leave the active row.
    bool SetActiveCell(int col, int row);
    // The selected blocks (never cell by cell, never overlapping); the
    // active cell as one block when nothing is selected; none in an empty grid.
    std::vector<GridBlock> GetSelectionBlocks() const;
    enum class SelectMode { Replace, Add };
    void SelectBlock(const GridBlock& block, SelectMode mode);
    void ClearGridSelection();
    bool IsSelected(int col, int row) const { return m_selection.Contains(col, row); }
    // The cell under a point of the viewport; false outside the cells.
    bool CellAt(const QPoint& point, int& col, int& row) const;
    // Edits the active cell when its type can be edited.
    bool StartEditing();
    bool IsEditing() const { return m_editing; }
    // The editor while editing, else none.
    QLineEdit* Editor() const;

    // Drops the row cache and repaints (rows with edits stay).
    void ReloadRows();
    // Between these the view does not lay out its header, viewport and
    // scroll bars; the outermost release lays them out once if anything
    // asked (GridColumnSetUp). Holds nest.
    void HoldLayout() { ++m_layoutHolds; }
    void ReleaseLayout();
    // An open editor hands its text to its cell.
    void CommitOpenEditor();
    // Paints the rows and the row header of a part of the viewport.
    void PaintBody(QPainter& painter, const QRect& area) const;

protected:
    // --- Notifications to the owner ------------------------------------------------
    // Rows first to first + count - 1 are wanted: set their cells. Rows filled.
    virtual int OnFillRows(int first, int count);
    // The user edited a cell.
    virtual void OnCellEdited(int col, int row);
    // The current cell is about to leave the row: false keeps it there.
    virtual bool OnLeaveRow(int oldRow, int newRow);
    // A key reached the grid (no editor open): true when handled.
    virtual bool OnKey(QKeyEvent& event);
    virtual void OnDoubleClick(int col, int row);
    // A right-button press on a cell.
    virtual void OnContextPress(int col, int row, const QPoint& globalPos);
    virtual void OnColumnResized(int col, double chars);
    // The selection or the active cell changed.
    virtual void OnSelectionChanged();

    // Lays out the header, the viewport and the scroll bars now.
    void updateGeometries();

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridModel;
    friend class GridColumnHeader;
    enum class Selecting { None, Replace, Toggle, Extend, ExtendAdd, Keep };
    bool AskLeaveRow(int oldRow, int newRow);
    int ResolveRow(int row) const;
    int BodyHeight() const;
    int BodyWidth() const;
    // A viewport x as a logical x (mirrored right to left), and back for a span.
    int LogicalX(int x) const;
    QRect Placed(const QRect& logical) const;
    // Moves the current cell (asking to leave its row), shows it and
    // changes the selection as the gesture says; false when refused.
    bool MoveCurrent(int col, int row, Selecting selecting);
    void ApplySelection(int col, int row, Selecting selecting);
    void EnsureVisible(int col, int row);
    void SelectionChanged();
    void UpdateScrollBars();
    void UpdateEditorGeometry();
    void CloseEditor(bool bCommit);
    void CommitEditor();
    // The model's cells changed for rows first to last.
    void RowsChanged(int first, int last);
    void HeaderChanged();
    void ColumnsChanged();
    // The header's gestures.
    void PressSection(int col, Qt::KeyboardModifiers modifiers);
    void PressCorner();
    void ResizeSection(int col, int width);
    void MoveSection(int fromVisual, int toVisual);
    void PressRowHeader(int row, Qt::KeyboardModifiers modifiers);
    void NotifyAccessibleFocus();
    int CharWidth() const;
    // The row header's section (current row or not), drawn by the style once
    // per size, state, style, palette and pixel ratio, then copied per row.
    const QPixmap& RowHeaderSection(bool bCurrent) const;
    // A copy of the kept pen (shared, so nothing is allocated).
    QPen TextPen(const QColor& colour) const;

    GridModel* m_model;           // child of the control
    GridColumnHeader* m_header;   // child of the control
    GridColumnLayout m_columns;
    GridSelectionSet m_selection;
    GridTextMetrics m_metrics;    // of the cell font
    QFont m_headerFont;
    int m_rowHeight = 0;
    bool m_rowHeightSet = false;
    int m_rowHeaderWidth = 0;
    int m_firstRow = 0;
    int m_currentCol = -1;
    int m_currentRow = -1;
    bool m_currentSet = false;
    int m_anchorCol = -1;
    int m_anchorRow = -1;
    std::vector<GridBlock> m_selectionBase;   // before the extending gesture
    bool m_mouseSelecting = false;
    std::function<QPixmap(unsigned)> m_pictureSource;
    bool m_redrawOn = true;
    int m_layoutHolds = 0;
    bool m_layoutPending = false;   // asked for while held
    QLineEdit* m_editor = nullptr;  // child of the viewport, made at the first edit
    bool m_editing = false;
    bool m_closingEditor = false;
    int m_editCol = -1;
    int m_editRow = -1;
    mutable std::vector<std::pair<QRgb, QPen>> m_pens;
    struct SectionKey {
        QSize size;
        qint64 palette = 0;
        qreal ratio = 0;
        const QStyle* style = nullptr;
        bool operator==(const SectionKey&) const = default;
    };
    mutable SectionKey m_sectionKey;
    mutable QPixmap m_sections[2];   // not current, current
};
