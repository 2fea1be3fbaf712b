#pragma once
// The grid control's model: a virtual table that keeps no copy of its source.
// Rows are asked from the control (GridControl::OnFillRows) as they come into
// view, the rows of the screen not yet cached in one request, and kept in a
// small row cache; a row with edited cells stays in the cache until the
// control is told it was written back.
// Values per cell: the display value (text, or a number for numeric cells;
// none for a blank), a picture id, and whether the user edited it.
#include "platform/grid/GridCellType.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

class GridControl;

class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Roles beyond Qt's.
    enum Role { kRowDataRole = Qt::UserRole + 1, kPictureRole, kEditedRole };
    static constexpr int kMaxCachedRows = 1024;

    explicit GridModel(GridControl& control);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetRowCount(int rows);
    void SetColumnCount(int cols);
    void RemoveColumn(int col);
    void SetCellType(int col, const GridCellType& type);
    const GridCellType& CellType(int col) const;
    void SetHeaderText(int col, const QString& text);
    QString HeaderText(int col) const;
    // Titles set between these reach the header in one notice, at the
    // outermost release (GridColumnSetUp).
    void HoldHeaderNotices() { ++m_headerHolds; }
    void ReleaseHeaderNotices();

    // Cell values, written by the owner while filling (or at any time).
    void SetValue(int col, int row, const QVariant& value);
    QVariant Value(int col, int row) const;
    void SetPicture(int col, int row, unsigned bitmapId);
    void SetRowData(int row, std::uint32_t data);
    // 0 when the row is not cached.
    std::uint32_t RowData(int row) const;
    bool IsCached(int row) const { return m_rows.count(row) != 0; }
    // The rows the cache holds now, and the most it keeps.
    int CachedRows() const { return static_cast<int>(m_rows.size()); }
    int CacheBound() const { return kMaxCachedRows; }

    bool IsEdited(int col, int row) const;
    bool HasEdits(int row) const;
    // The row was written back (or given up): its edits are forgotten.
    void ClearEdits(int row);

    // Empties the cache (rows with edits stay) and asks the view to repaint.
    void Reload();
    // Rows fetched from the source since the model was made (benchmarks).
    std::int64_t RowsFetched() const { return m_rowsFetched; }
    // Fills the row now, unless cached, with the rows after it to the end of
    // the screen (a screen of rows when the row is not on it).
    void EnsureRow(int row) const;
    // Fills the rows first to first + count - 1 that are not cached, each run
    // of missing rows in one request.
    void EnsureRows(int first, int count) const;

    void SetDefaultTextColour(const QColor& colour);
    void SetRowTextColour(int row, const QColor& colour);
    // Many rows at once, with one notice to the view.
    void SetRowsTextColour(const std::vector<int>& rows, const QColor& colour);
    void ClearRowsTextColour(const std::vector<int>& rows);
    void ClearRowTextColour(int row);
    void ClearRowTextColours();
    void SetHeaderFont(const QFont& font) { m_headerFont = font; }
    void SetHeaderColour(const QColor& colour) { m_headerColour = colour; }

private:
    struct Row {
        std::vector<QVariant> cells;
        std::vector<unsigned> pictures;
        std::vector<bool> edited;
        std::uint32_t data = 0;
        int edits = 0;
    };
    Row& RowAt(int row) const;
    void FillRun(int first, int count) const;
    void Evict() const;
    void EmitRow(int row);

    GridControl& m_control;
    int m_rowCount = 0;
    std::vector<GridCellType> m_types;
    std::vector<QString> m_headers;
    int m_headerHolds = 0;
    int m_heldFirst = -1;   // titles changed while held, first to last
    int m_heldLast = -1;
    mutable std::unordered_map<int, Row> m_rows;
    mutable std::deque<std::pair<int, int>> m_runs;   // rows filled together (first, count), oldest first
    mutable bool m_filling = false;
    mutable std::int64_t m_rowsFetched = 0;
    QColor m_textColour = Qt::black;
    std::unordered_map<int, QColor> m_rowColours;
    QFont m_headerFont;
    QColor m_headerColour;
};
