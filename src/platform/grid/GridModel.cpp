/*
 * Serves a table view from a sparse cache of rows that the control fills on demand. A read passes
 * through EnsureRow to FillRun, where the control's OnFillRows sets the cells; m_filling then
 * stops nested fills and the notices of EmitRows. Filled runs are logged in order, and Evict drops
 * the oldest once the cache passes its bound. Rows with edits survive eviction and Reload, but not
 * a change of the column set or a row count that cuts them off. Storage of dropped rows goes into
 * a shared pool for later rows.
 */
#include "platform/grid/GridModel.h"

#include "platform/grid/GridControl.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

GridModel::GridModel(GridControl& control) : QAbstractTableModel(&control), m_control(control) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_types.size());
}

namespace {

// Emptied cell storage of rows gone, for the rows to come. Never destroyed:
// a grid may outlive the program's static objects.
std::vector<std::vector<GridModel::Cell>>& CellPool()
{
    static auto& pool = *new std::vector<std::vector<GridModel::Cell>>;
    return pool;
}

// A few screens of rows of every grid open at once.
constexpr std::size_t kPooledRows = 512;
// A pooled cell keeps the storage of a text up to this many characters.
constexpr qsizetype kKeptTextCapacity = 64;

}  // namespace

// Hands the row's storage to the pool instead of freeing it, unless there is none or the pool is
// full. The cells must be blank by then, because Make gives them out as they are: its resize
// leaves existing cells untouched.
GridModel::Cells::~Cells()
{
    if (capacity() == 0)
        return;
    auto& pool = CellPool();
    if (pool.size() >= kPooledRows)
        return;
    // Blank cells, each keeping the storage of a short text it held alone:
    // the next row's text is copied into it (SetText), so that neither the
    // cell nor the record the text was read into allocates again. Cells
    // never written are blank still: a row of many columns shows few, and
    // its storage is not walked through at every row that goes.
    const std::size_t flaggedTo = std::min(m_flaggedTo, size());
    // A cell that SetText only flagged differs from a blank one in bTextValue alone, so this span
    // needs one store per cell.
    for (std::size_t c = m_flaggedFrom; c < flaggedTo; ++c)
        (*this)[c].bTextValue = false;
    const std::size_t to = std::min(m_writtenTo, size());
    // Member by member, each only when it holds something: most cells hold
    // a text and nothing else.
    for (std::size_t c = m_writtenFrom; c < to; ++c) {
        Cell& cell = (*this)[c];
        if (cell.value.isValid())
            cell.value = QVariant();
        // A buffer shared with another string is let go, since writing to it would need a copy
        // anyway. One held alone and not too long is cut to length 0, which keeps its storage.
        if (cell.text.isDetached() && cell.text.capacity() <= kKeptTextCapacity)
            cell.text.resize(0);
        else
            cell.text = QString();
        cell.picture = 0;
        cell.bEdited = cell.bTextValue = false;
        cell.metricsGeneration = 0;
        cell.textWidth = cell.elidedFor = cell.glyphsFor = -1;
        cell.glyphsWidth = 0;
        if (!cell.elided.isNull())
            cell.elided = QString();
        if (cell.glyphs.capacity() != 0)
            cell.glyphs = QList<quint32>();
        if (cell.glyphPositions.capacity() != 0)
            cell.glyphPositions = QList<QPointF>();
    }
    // The cast picks the move of the base vector, so the pool takes over the buffer and no cell is
    // copied.
    pool.push_back(std::move(static_cast<std::vector<Cell>&>(*this)));
}

// Takes the most recently pooled storage when this row has none of its own, then fits it to the
// column count. Both spans start reversed (from SIZE_MAX, to 0), so the blanking loops of the
// destructor do not run for a row that was never written.
void GridModel::Cells::Make(std::size_t count)
{
    auto& pool = CellPool();
    if (capacity() == 0 && !pool.empty()) {
        swap(pool.back());
        pool.pop_back();
    }
    m_writtenFrom = m_flaggedFrom = SIZE_MAX;
    m_writtenTo = m_flaggedTo = 0;
    resize(count);
}

// Finds the row or adds it, so a lookup that must not add one uses CachedRow instead. The last row
// is remembered, which spares repeated calls for one row the lookup. Whoever erases rows must
// reset m_lastRowPtr, or it would point at a freed row. The cells are made here, to the width of
// m_types.
GridModel::Row& GridModel::RowAt(int row) const
{
    if (row != m_lastRow || !m_lastRowPtr) {
        m_lastRowPtr = &m_rows[row];
        m_lastRow = row;
    }
    Row& r = *m_lastRowPtr;
    if (r.cells.size() != m_types.size()) {
        if (r.cells.empty())
            r.cells.Make(m_types.size());
        else
            r.cells.resize(m_types.size());
    }
    return r;
}

// The remembered row is forgotten first, as the predicate may erase it.
template <typename Pred> void GridModel::EraseRowsIf(Pred pred)
{
    m_lastRow = -1;
    m_lastRowPtr = nullptr;
    std::erase_if(m_rows, pred);
}

void GridModel::ClearRows()
{
    m_lastRow = -1;
    m_lastRowPtr = nullptr;
    m_rows.clear();
}

const GridModel::Row* GridModel::CachedRow(int row) const
{
    auto it = m_rows.find(row);
    return it == m_rows.end() ? nullptr : &it->second;
}

int GridModel::CacheBound() const
{
    return std::max(kMinCachedRows, kCachedScreens * m_control.GetRowsShown());
}

// Fetches a run rather than a single row. With row 100 first and 20 rows shown, a missing row 105
// asks for rows up to 119, and a missing row 300 for 300 to 319. The run ends early at a row
// already cached or at the end of the table.
void GridModel::EnsureRow(int row) const
{
    if (row < 0 || row >= m_rowCount || m_filling || m_rows.count(row))
        return;
    // A row on the screen brings the rest of the screen below it (the
    // painter goes from the top); any other row a screen from it, where the
    // view is about to go.
    const int first = m_control.GetFirstVisibleRow();
    const int shown = m_control.GetRowsShown();
    const int end = std::min(m_rowCount, row >= first && row < first + shown ? first + shown : row + shown);
    int count = 1;
    while (row + count < end && !m_rows.count(row + count))
        ++count;
    FillRun(row, count);
}

// Fetches each gap as one run: with 10 to 19 wanted and 13 and 14 cached, it asks for 10 to 12,
// then for 15 to 19.
void GridModel::EnsureRows(int first, int count) const
{
    const int end = static_cast<int>(std::min<std::int64_t>(m_rowCount, std::int64_t(first) + count));
    for (int r = std::max(first, 0); r < end;) {
        if (m_rows.count(r)) {
            ++r;
            continue;
        }
        int run = 1;
        while (r + run < end && !m_rows.count(r + run))
            ++run;
        FillRun(r, run);
        r += run;
    }
}

// Has the control fill the run while m_filling is set, so that a read made during the fill cannot
// start another one. The flag is cleared before Evict and before the blank rows are added.
void GridModel::FillRun(int first, int count) const
{
    if (m_filling)
        return;
    m_filling = true;
    // The cache grows to its bound once, not by a rehash at every doubling.
    const auto bound = static_cast<std::size_t>(CacheBound()) + static_cast<std::size_t>(count);
    if (m_rows.bucket_count() < bound)
        m_rows.reserve(bound);
    const int filled = m_control.OnFillRows(first, count);
    m_filling = false;
    m_rowsFetched += std::max(filled, 0);
    // Rows the source could not give stay blank rather than being asked again.
    for (int r = first; r < first + count; ++r)
        RowAt(r);
    // Logged at the back, which makes the newest run the last one Evict considers.
    m_runs.emplace_back(first, count);
    Evict();
}

// Walks the runs from the oldest until the cache is within its bound. A run that touches the
// screen by even one row is passed over whole and stays listed. The cache can remain above the
// bound when the rows left are shown or edited.
void GridModel::Evict() const
{
    const auto bound = static_cast<std::size_t>(CacheBound());
    if (m_rows.size() <= bound)
        return;
    // The oldest runs go first; never the rows on the screen, nor a row with edits.
    const int shownFirst = m_control.GetFirstVisibleRow();
    const int shownEnd = shownFirst + m_control.GetRowsShown();
    for (auto run = m_runs.begin(); run != m_runs.end() && m_rows.size() > bound;) {
        const auto [first, count] = *run;
        // Both ends are exclusive: with row 100 first on the screen, a run of 90 to 99 ends at 100
        // and does not overlap.
        if (first < shownEnd && first + count > shownFirst) {
            ++run;
            continue;
        }
        for (int r = first; r < first + count; ++r) {
            // A run may name rows already gone: shrinking the table erases rows but leaves m_runs
            // as it is.
            auto it = m_rows.find(r);
            if (it != m_rows.end() && it->second.edits == 0) {
                if (&it->second == m_lastRowPtr) {
                    m_lastRow = -1;
                    m_lastRowPtr = nullptr;
                }
                m_rows.erase(it);
            }
        }
        run = m_runs.erase(run);
    }
}

// Only a value that is not a string, in a Number column, is formatted by the default locale:
// 1234.5 with 2 decimals reads 1,234.50 in US English. A string stays as it is, and an invalid
// value gives an empty text.
QString GridModel::ShownText(int col, const QVariant& value) const
{
    if (!value.isValid())
        return QString();
    const GridCellType& type = CellType(col);
    if (type.kind == GridCellKind::Number && value.typeId() != QMetaType::QString)
        return QLocale().toString(value.toDouble(), 'f', type.decimals);
    return value.toString();
}

// Roles that read a cell's content call EnsureRow first, so a plain read can run a fetch through
// the control. kEditedRole does not, since a row that is not cached has no edits to report.
QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    const GridCellType& type = CellType(col);
    switch (role) {
    case Qt::DisplayRole: {
        EnsureRow(row);
        const Row* r = CachedRow(row);
        // The row can still be absent here, because EnsureRow fetches nothing while a fill runs.
        if (!r || type.kind == GridCellKind::Picture)
            return {};
        return r->cells[static_cast<std::size_t>(col)].text;
    }
    case Qt::EditRole:
        EnsureRow(row);
        return Value(col, row);
    case Qt::TextAlignmentRole: return QVariant::fromValue(type.alignment);
    case Qt::ForegroundRole: return RowTextColour(row);
    case kRowDataRole: EnsureRow(row); return RowData(row);
    case kPictureRole: {
        EnsureRow(row);
        const Row* r = CachedRow(row);
        return r ? r->cells[static_cast<std::size_t>(col)].picture : 0u;
    }
    case kEditedRole: return IsEdited(col, row);
    default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    return index.isValid() && role == Qt::EditRole && SetEditedValue(index.column(), index.row(), value);
}

// Stores an edit and marks the cell. The row's count is of edited cells, not of edits: changing
// the same cell twice adds 1. While it is above zero, Evict and Reload keep the row. OnCellEdited
// comes last, when value, text and count are all in place.
bool GridModel::SetEditedValue(int col, int row, const QVariant& value)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= m_rowCount || !CellType(col).IsEditable())
        return false;
    Row& r = RowAt(row);
    Cell& cell = r.cells.Write(static_cast<std::size_t>(col));
    cell.value = value;
    cell.bTextValue = false;
    cell.text = ShownText(col, value);
    // A width measured for the old text must not be taken for the new one; -1 is what a blank cell
    // holds.
    cell.textWidth = -1;
    if (!cell.bEdited) {
        cell.bEdited = true;
        ++r.edits;
    }
    emit dataChanged(index(row, col), index(row, col));
    m_control.RowsChanged(row, row);
    m_control.OnCellEdited(col, row);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (CellType(index.column()).IsEditable())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        switch (role) {
        case Qt::DisplayRole: return HeaderText(section);
        case Qt::FontRole: return m_headerFont;
        // An invalid variant leaves the colour to the view's own style.
        case Qt::ForegroundRole: return m_headerColour.isValid() ? QVariant(m_headerColour) : QVariant();
        default: return {};
        }
    }
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
}

// Growing fetches nothing; the new rows are filled when read. Shrinking from 100 to 80 announces
// rows 80 to 99 as removed and drops their cells, edits and colours, so that these numbers start
// blank if the table grows again.
void GridModel::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_rowCount)
        return;
    if (rows > m_rowCount) {
        beginInsertRows({}, m_rowCount, rows - 1);
        m_rowCount = rows;
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, m_rowCount - 1);
        m_rowCount = rows;
        EraseRowsIf([rows](const auto& entry) { return entry.first >= rows; });
        std::erase_if(m_rowColours, [rows](const auto& entry) { return entry.first >= rows; });
        endRemoveRows();
    }
}

// Resets even when the count is unchanged: types and headers return to their defaults and cached
// rows go, edits included. Row colours stay, as they do not depend on columns.
void GridModel::SetColumnCount(int cols)
{
    cols = std::max(cols, 0);
    beginResetModel();
    m_types.assign(static_cast<std::size_t>(cols), GridCellType{});
    m_headers.assign(static_cast<std::size_t>(cols), QString());
    ClearRows();
    m_runs.clear();
    endResetModel();
}

// Cached rows are dropped, edits included, because cells are stored by column number: kept, those
// after the removed column would stand under the wrong type and header.
void GridModel::RemoveColumn(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    beginRemoveColumns({}, col, col);
    m_types.erase(m_types.begin() + col);
    m_headers.erase(m_headers.begin() + col);
    ClearRows();
    m_runs.clear();
    endRemoveColumns();
}

void GridModel::SetCellType(int col, const GridCellType& type)
{
    if (col < 0 || col >= columnCount())
        return;
    m_types[static_cast<std::size_t>(col)] = type;
    // Cached numbers are shown by the column's new type.
    for (auto& [row, r] : m_rows) {
        if (static_cast<std::size_t>(col) >= r.cells.size())
            continue;
        Cell& cell = r.cells[static_cast<std::size_t>(col)];
        // A text is shown as it is, whatever the kind; a blank stays blank.
        if (cell.bTextValue || !cell.value.isValid())
            continue;
        cell.text = ShownText(col, cell.value);
        cell.textWidth = -1;
    }
}

// A column out of range gets a default type, so callers need not check the number first.
const GridCellType& GridModel::CellType(int col) const
{
    static const GridCellType kNone;
    return col >= 0 && col < columnCount() ? m_types[static_cast<std::size_t>(col)] : kNone;
}

// The text is stored at once, but under a hold its notice waits. Held columns merge into one span:
// setting columns 2 and 7 leads to a single notice for 2 to 7.
void GridModel::SetHeaderText(int col, const QString& text)
{
    if (col < 0 || col >= columnCount())
        return;
    m_headers[static_cast<std::size_t>(col)] = text;
    if (m_headerHolds == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        m_control.HeaderChanged();
        return;
    }
    m_heldFirst = m_heldFirst < 0 ? col : std::min(m_heldFirst, col);
    m_heldLast = std::max(m_heldLast, col);
}

// Holds nest, and only the release that brings the count to zero sends the notice. A release
// without a hold does nothing.
void GridModel::ReleaseHeaderNotices()
{
    if (m_headerHolds == 0 || --m_headerHolds > 0)
        return;
    const int first = m_heldFirst;
    // Columns may have been removed during the hold, so the span is cut to those still there.
    const int last = std::min(m_heldLast, columnCount() - 1);
    m_heldFirst = m_heldLast = -1;
    if (first >= 0 && first <= last) {
        emit headerDataChanged(Qt::Horizontal, first, last);
        m_control.HeaderChanged();
    }
}

QString GridModel::HeaderText(int col) const
{
    return col >= 0 && col < columnCount() ? m_headers[static_cast<std::size_t>(col)] : QString();
}

// Silent during a fill, which sets cells one by one and would otherwise send a notice for each.
void GridModel::EmitRows(int first, int last)
{
    if (m_filling || first > last)
        return;
    // Without columns there is no valid index to name, so only the control is told.
    if (columnCount() > 0)
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    m_control.RowsChanged(first, last);
}

// Keeps the value beside its formatted text, so that SetCellType can format it again later. The
// edit mark and count are left alone: a row only set this way can still be evicted.
void GridModel::SetValue(int col, int row, const QVariant& value)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= m_rowCount)
        return;
    Cells& cells = RowAt(row).cells;
    const auto c = static_cast<std::size_t>(col);
    if (!value.isValid() && cells[c].IsEmpty()) {
        // A blank into a cell holding nothing: a fill blanks every column
        // it does not show, and those cells stay out of the written span.
        cells[c].bTextValue = false;
        EmitRows(row, row);
        return;
    }
    Cell& cell = cells.Write(c);
    cell.value = value;
    cell.bTextValue = false;
    cell.text = ShownText(col, value);
    cell.textWidth = -1;
    EmitRows(row, row);
}

void GridModel::SetText(int col, int row, const QString& text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= m_rowCount)
        return;
    // What SetValue does for a text, without a variant: the text is the
    // value. A screen's fill sets every cell this way, an empty text into
    // each column it does not show: such a cell, holding nothing, only
    // becomes text-valued.
    Cells& cells = RowAt(row).cells;
    const auto c = static_cast<std::size_t>(col);
    if (text.isEmpty() && cells[c].IsEmpty()) {
        cells.Flag(c).bTextValue = true;
        EmitRows(row, row);
        return;
    }
    Cell& cell = cells.Write(c);
    if (cell.value.isValid())
        cell.value.clear();
    cell.bTextValue = true;
    const qsizetype n = text.size();
    // Reuses the cell's own buffer when it is unshared and large enough, which saves an
    // allocation. The address test keeps memcpy from copying a text onto itself. Otherwise the
    // assignment shares the caller's buffer.
    if (n > 0 && &text != &cell.text && n <= cell.text.capacity() && cell.text.isDetached()) {
        cell.text.resize(n);
        std::memcpy(cell.text.data(), text.constData(), static_cast<std::size_t>(n) * sizeof(QChar));
    } else {
        cell.text = text;
    }
    cell.textWidth = -1;
    EmitRows(row, row);
}

// Reads the cache only, so a caller that needs the row calls EnsureRow first, as data does. An
// empty text from SetText comes back as an empty string, while a blank from SetValue comes back
// invalid.
QVariant GridModel::Value(int col, int row) const
{
    const Row* r = CachedRow(row);
    if (!r || col < 0 || col >= columnCount())
        return {};
    const Cell& cell = r->cells[static_cast<std::size_t>(col)];
    return cell.bTextValue ? QVariant(cell.text) : cell.value;
}

void GridModel::SetPicture(int col, int row, unsigned bitmapId)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= m_rowCount)
        return;
    RowAt(row).cells.Write(static_cast<std::size_t>(col)).picture = bitmapId;
    EmitRows(row, row);
}

void GridModel::SetRowData(int row, std::uint32_t value)
{
    // Only a cached row keeps it: the control holds no copy of the table.
    auto it = m_rows.find(row);
    if (it != m_rows.end())
        it->second.data = value;
}

// A row that is not cached gives 0 too, so 0 does not tell whether the row is there.
std::uint32_t GridModel::RowData(int row) const
{
    const Row* r = CachedRow(row);
    return r ? r->data : 0;
}

bool GridModel::IsEdited(int col, int row) const
{
    const Row* r = CachedRow(row);
    return r && col >= 0 && col < columnCount() && r->cells[static_cast<std::size_t>(col)].bEdited;
}

bool GridModel::HasEdits(int row) const
{
    const Row* r = CachedRow(row);
    return r && r->edits > 0;
}

// Drops the marks but keeps the values. With the count at zero, Evict and Reload may discard the
// row again.
void GridModel::ClearEdits(int row)
{
    auto it = m_rows.find(row);
    if (it == m_rows.end())
        return;
    for (Cell& cell : it->second.cells)
        cell.bEdited = false;
    it->second.edits = 0;
}

// Erases the rows without edits, so that the next read of each fetches it anew. The notice for the
// whole table is what makes a view read again.
void GridModel::Reload()
{
    EraseRowsIf([](const auto& entry) { return entry.second.edits == 0; });
    m_runs.clear();
    if (m_rowCount > 0)
        EmitRows(0, m_rowCount - 1);
}

void GridModel::SetDefaultTextColour(const QColor& colour)
{
    m_textColour = colour;
    if (m_rowCount > 0)
        m_control.RowsChanged(0, m_rowCount - 1);
}

// Colours are kept apart from the cached rows and so outlast eviction and Reload. The reference
// points into m_rowColours or at the default colour, and must not be used after the row's colour
// is cleared.
const QColor& GridModel::RowTextColour(int row) const
{
    auto it = m_rowColours.find(row);
    return it != m_rowColours.end() ? it->second : m_textColour;
}

void GridModel::SetRowTextColour(int row, const QColor& colour)
{
    m_rowColours[row] = colour;
    EmitRows(row, row);
}

// Sends one notice from the lowest to the highest row: rows 3, 40 and 12 report 3 to 40, those
// between included. An empty list sends none, as it has no lowest row to dereference.
void GridModel::SetRowsTextColour(const std::vector<int>& rows, const QColor& colour)
{
    m_rowColours.reserve(m_rowColours.size() + rows.size());
    for (int row : rows)
        m_rowColours[row] = colour;
    if (!rows.empty())
        EmitRows(*std::min_element(rows.begin(), rows.end()), *std::max_element(rows.begin(), rows.end()));
}

void GridModel::ClearRowsTextColour(const std::vector<int>& rows)
{
    for (int row : rows)
        m_rowColours.erase(row);
    if (!rows.empty())
        EmitRows(*std::min_element(rows.begin(), rows.end()), *std::max_element(rows.begin(), rows.end()));
}

void GridModel::ClearRowTextColour(int row)
{
    // Erase returns how many entries went, so a row without a colour of its own causes no notice.
    if (m_rowColours.erase(row))
        EmitRows(row, row);
}

void GridModel::ClearRowTextColours()
{
    m_rowColours.clear();
    if (m_rowCount > 0)
        EmitRows(0, m_rowCount - 1);
}
