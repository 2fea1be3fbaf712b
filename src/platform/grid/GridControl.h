#pragma once
// The grid control: a spreadsheet-like table of typed cells over a virtual
// model (GridModel) that asks for rows as they come into view. Its member
// functions are the operations the program has always used on its grid
// control; its protected virtuals are the control's notifications to its
// owner (a grid window derives from it and answers them). Rows and columns
// count from 0.
//
// The control never moves the current cell off a row the owner refuses to
// leave (OnLeaveRow), by keyboard, mouse or call. It starts no editing on its
// own: the owner decides which keys edit (StartEditing).
#include "platform/grid/GridBlock.h"
#include "platform/grid/GridCellType.h"

#include <QTableView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class GridCellDelegate;
class GridModel;
class GridSelectionModel;

class GridControl : public QTableView {
    Q_OBJECT
public:
    explicit GridControl(QWidget* parent = nullptr);
    ~GridControl() override;

    GridModel& Model() const { return *m_model; }
    using QTableView::edit;   // the slot on an index stays beside the override below

    // --- Shape -------------------------------------------------------------
    void SetColumnCount(int cols);
    int GetColumnCount() const;
    void DeleteColumn(int col);
    void SetRowCount(int rows);
    int GetRowCount() const;
    int GetFirstVisibleRow() const;
    // Rows the view shows (at least one).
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
    // The selected blocks as the selection model holds them (never cell by
    // cell); the active cell as one block when nothing is selected; none in
    // an empty grid.
    std::vector<GridBlock> GetSelectionBlocks() const;
    enum class SelectMode { Replace, Add };
    void SelectBlock(const GridBlock& block, SelectMode mode);
    void ClearGridSelection();
    // The cell under a point of the viewport; false outside the cells.
    bool CellAt(const QPoint& point, int& col, int& row) const;
    // Edits the active cell when its type can be edited.
    bool StartEditing();
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // Drops the row cache and repaints (rows with edits stay).
    void ReloadRows();
    // Between these the view does not lay out its headers, viewport and
    // scroll bars; the outermost release lays them out once if anything
    // asked (GridColumnSetUp). Holds nest.
    void HoldLayout() { ++m_layoutHolds; }
    void ReleaseLayout();
    // Shown or hidden with the layout held: showing sends every child its
    // pending resize, and each would lay the view out again.
    void setVisible(bool bVisible) override;
    // An open editor hands its text to its cell.
    void CommitOpenEditor();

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

    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    friend class GridModel;
    friend class GridSelectionModel;
    bool AskLeaveRow(int oldRow, int newRow);
    int ResolveRow(int row) const;
    int CharWidth() const;

    GridModel* m_model;                    // child of the control
    GridSelectionModel* m_selectionModel;  // child of the control
    GridCellDelegate* m_delegate;          // child of the control
    std::function<QPixmap(unsigned)> m_pictureSource;
    bool m_redrawOn = true;
    bool m_inResize = false;
    int m_layoutHolds = 0;
    bool m_layoutPending = false;   // asked for while held
};
