#pragma once
// The grid control's row cache, also seen as a table model (for the
// accessibility of the grid and for code that reads cells by index). It
// keeps no copy of its source: rows are asked from the control
// (GridControl::OnFillRows) as they come into view, the rows of the screen
// not yet cached in one request, and kept while they are near the screen;
// the cache holds at most a few screens of rows (CacheBound), and a row with
// edited cells stays in it until the control is told it was written back.
// Values per cell: the value (text, or a number the user typed; none for a
// blank), the text shown for it, a picture id, and whether the user edited
// it; the painter keeps the text's measured width beside it.
#include "platform/grid/GridCellType.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include <algorithm>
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
    // The cache's bound is this many screens of rows, and never below the floor.
    static constexpr int kCachedScreens = 3;
    static constexpr int kMinCachedRows = 64;

    // A cell of a row that goes is blanked member by member (Cells): a
    // member added here is blanked there too.
    struct Cell {
        QVariant value;          // none when the value is the text (bTextValue)
        QString text;            // as shown
        unsigned picture = 0;
        bool bEdited = false;
        bool bTextValue = false;
        // Measured by the painter for a font generation: the text's width,
        // and the text elided to the width it was last painted in.
        mutable unsigned metricsGeneration = 0;
        mutable int textWidth = -1;
        mutable int elidedFor = -1;
        mutable QString elided;
        // The shown text's glyphs when it is drawn from them (none: through
        // the text engine), laid out for the text kept by glyphsFor: the
        // whole text (-2) or the text elided to that width.
        mutable int glyphsFor = -1;
        mutable int glyphsWidth = 0;
        mutable QList<quint32> glyphs;
        mutable QList<QPointF> glyphPositions;
        // No text, no value (a blank or an empty text).
        bool IsEmpty() const { return text.isEmpty() && !value.isValid(); }
    };
    // A row's cells. Their storage is handed to a pool kept for every grid
    // when the row leaves the cache, and the next row cached takes it, so a
    // screen of rows is not allocated afresh at every open of a grid.
    class Cells : public std::vector<Cell> {
    public:
        Cells() = default;
        Cells(Cells&&) noexcept = default;
        Cells& operator=(Cells&&) noexcept = default;
        Cells(const Cells&) = delete;
        Cells& operator=(const Cells&) = delete;
        ~Cells();
        // count blank cells, on pooled storage when this row has none.
        void Make(std::size_t count);
        // The cell at col, to be written: only the span of cells written
        // since the row took its storage is blanked again when it goes.
        // Outside it every cell is blank but for being text-valued, which
        // an empty cell takes without a write (Flag).
        Cell& Write(std::size_t col)
        {
            m_writtenFrom = std::min(m_writtenFrom, col);
            m_writtenTo = std::max(m_writtenTo, col + 1);
            return (*this)[col];
        }
        Cell& Flag(std::size_t col)
        {
            m_flaggedFrom = std::min(m_flaggedFrom, col);
            m_flaggedTo = std::max(m_flaggedTo, col + 1);
            return (*this)[col];
        }

    private:
        std::size_t m_writtenFrom = SIZE_MAX;
        std::size_t m_writtenTo = 0;
        std::size_t m_flaggedFrom = SIZE_MAX;
        std::size_t m_flaggedTo = 0;
    };
    struct Row {
        Cells cells;
        std::uint32_t data = 0;
        int edits = 0;
    };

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
    // A text value: shown as it is, whatever the column's kind.
    void SetText(int col, int row, const QString& text);
    QVariant Value(int col, int row) const;
    // The user's value for a cell: the cell is marked edited and the
    // control told (OnCellEdited). False for a cell that cannot be edited.
    bool SetEditedValue(int col, int row, const QVariant& value);
    void SetPicture(int col, int row, unsigned bitmapId);
    void SetRowData(int row, std::uint32_t data);
    // 0 when the row is not cached.
    std::uint32_t RowData(int row) const;
    bool IsCached(int row) const { return m_rows.count(row) != 0; }
    // The cached row, or none; for the painter.
    const Row* CachedRow(int row) const;
    int CachedRows() const { return static_cast<int>(m_rows.size()); }
    int CacheBound() const;

    bool IsEdited(int col, int row) const;
    bool HasEdits(int row) const;
    // The row was written back (or given up): its edits are forgotten.
    void ClearEdits(int row);

    // Empties the cache (rows with edits stay) and asks the control to repaint.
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
    const QColor& DefaultTextColour() const { return m_textColour; }
    void SetRowTextColour(int row, const QColor& colour);
    // Many rows at once, with one notice.
    void SetRowsTextColour(const std::vector<int>& rows, const QColor& colour);
    void ClearRowsTextColour(const std::vector<int>& rows);
    void ClearRowTextColour(int row);
    void ClearRowTextColours();
    // The row's text colour (the default when it has none of its own).
    const QColor& RowTextColour(int row) const;
    void SetHeaderFont(const QFont& font) { m_headerFont = font; }
    void SetHeaderColour(const QColor& colour) { m_headerColour = colour; }
    const QColor& HeaderColour() const { return m_headerColour; }

private:
    Row& RowAt(int row) const;
    // Rows leave the cache here only: the row last looked up is forgotten.
    template <typename Pred> void EraseRowsIf(Pred pred);
    void ClearRows();
    void FillRun(int first, int count) const;
    void Evict() const;
    void EmitRows(int first, int last);
    QString ShownText(int col, const QVariant& value) const;

    GridControl& m_control;
    int m_rowCount = 0;
    std::vector<GridCellType> m_types;
    std::vector<QString> m_headers;
    int m_headerHolds = 0;
    int m_heldFirst = -1;   // titles changed while held, first to last
    int m_heldLast = -1;
    mutable std::unordered_map<int, Row> m_rows;
    // The row a fill writes to, cell after cell (nodes keep their place
    // until erased).
    mutable int m_lastRow = -1;
    mutable Row* m_lastRowPtr = nullptr;
    mutable std::deque<std::pair<int, int>> m_runs;   // rows filled together (first, count), oldest first
    mutable bool m_filling = false;
    mutable std::int64_t m_rowsFetched = 0;
    QColor m_textColour = Qt::black;
    std::unordered_map<int, QColor> m_rowColours;
    QFont m_headerFont;
    QColor m_headerColour;
};
