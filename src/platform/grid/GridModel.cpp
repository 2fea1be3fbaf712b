#include "platform/grid/GridModel.h"

#include "platform/grid/GridControl.h"

#include <QLocale>

#include <algorithm>

GridModel::GridModel(GridControl& control) : QAbstractTableModel(&control), m_control(control) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_types.size());
}

GridModel::Row& GridModel::RowAt(int row) const
{
    Row& r = m_rows[row];
    const std::size_t cols = m_types.size();
    if (r.cells.size() != cols) {
        r.cells.resize(cols);
        r.pictures.resize(cols, 0);
        r.edited.resize(cols, false);
    }
    return r;
}

void GridModel::EnsureRow(int row) const
{
    if (row < 0 || row >= m_rowCount || m_filling || m_rows.count(row))
        return;
    // A row on the screen brings the rest of the screen below it (the view
    // paints from the top); any other row a screen from it, where the view
    // is about to go.
    const int first = m_control.GetFirstVisibleRow();
    const int shown = m_control.GetRowsShown();
    const int end = std::min(m_rowCount, row >= first && row < first + shown ? first + shown : row + shown);
    int count = 1;
    while (row + count < end && !m_rows.count(row + count))
        ++count;
    FillRun(row, count);
}

void GridModel::EnsureRows(int first, int count) const
{
    const int end = std::min(m_rowCount, first + count);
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

void GridModel::FillRun(int first, int count) const
{
    if (m_filling)
        return;
    m_filling = true;
    const int filled = m_control.OnFillRows(first, count);
    m_filling = false;
    m_rowsFetched += std::max(filled, 0);
    // Rows the source could not give stay blank rather than being asked again.
    for (int r = first; r < first + count; ++r)
        RowAt(r);
    m_runs.emplace_back(first, count);
    Evict();
}

void GridModel::Evict() const
{
    while (m_rows.size() > static_cast<std::size_t>(kMaxCachedRows) && m_runs.size() > 1) {
        const auto [first, count] = m_runs.front();
        m_runs.pop_front();
        for (int r = first; r < first + count; ++r) {
            auto it = m_rows.find(r);
            if (it != m_rows.end() && it->second.edits == 0)
                m_rows.erase(it);
        }
    }
}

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
        auto it = m_rows.find(row);
        if (it == m_rows.end() || type.kind == GridCellKind::Picture)
            return {};
        const QVariant& v = it->second.cells[static_cast<std::size_t>(col)];
        if (!v.isValid())
            return QString();
        if (type.kind == GridCellKind::Number && v.typeId() != QMetaType::QString)
            return QLocale().toString(v.toDouble(), 'f', type.decimals);
        return v.toString();
    }
    case Qt::EditRole:
        EnsureRow(row);
        return Value(col, row);
    case Qt::TextAlignmentRole: return QVariant::fromValue(type.alignment);
    case Qt::ForegroundRole: {
        auto it = m_rowColours.find(row);
        return it != m_rowColours.end() ? it->second : m_textColour;
    }
    case kRowDataRole: EnsureRow(row); return RowData(row);
    case kPictureRole: {
        EnsureRow(row);
        auto it = m_rows.find(row);
        return it == m_rows.end() ? 0u : it->second.pictures[static_cast<std::size_t>(col)];
    }
    case kEditedRole: return IsEdited(col, row);
    default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !CellType(index.column()).IsEditable())
        return false;
    const int row = index.row();
    const int col = index.column();
    Row& r = RowAt(row);
    const auto c = static_cast<std::size_t>(col);
    r.cells[c] = value;
    if (!r.edited[c]) {
        r.edited[c] = true;
        ++r.edits;
    }
    emit dataChanged(index, index);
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
        case Qt::ForegroundRole: return m_headerColour.isValid() ? QVariant(m_headerColour) : QVariant();
        default: return {};
        }
    }
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
}

void GridModel::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_rowCount)
        return;
    if (m_rowCount == 0) {
        // From no rows nothing is lost by a reset, and the row header lays
        // out all its sections in one pass; an insertion costs it far more
        // per row at a hundred thousand rows.
        beginResetModel();
        m_rowCount = rows;
        endResetModel();
    } else if (rows > m_rowCount) {
        beginInsertRows({}, m_rowCount, rows - 1);
        m_rowCount = rows;
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, m_rowCount - 1);
        m_rowCount = rows;
        std::erase_if(m_rows, [rows](const auto& entry) { return entry.first >= rows; });
        std::erase_if(m_rowColours, [rows](const auto& entry) { return entry.first >= rows; });
        endRemoveRows();
    }
}

void GridModel::SetColumnCount(int cols)
{
    cols = std::max(cols, 0);
    beginResetModel();
    m_types.assign(static_cast<std::size_t>(cols), GridCellType{});
    m_headers.assign(static_cast<std::size_t>(cols), QString());
    m_rows.clear();
    m_runs.clear();
    endResetModel();
}

void GridModel::RemoveColumn(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    beginRemoveColumns({}, col, col);
    m_types.erase(m_types.begin() + col);
    m_headers.erase(m_headers.begin() + col);
    m_rows.clear();
    m_runs.clear();
    endRemoveColumns();
}

void GridModel::SetCellType(int col, const GridCellType& type)
{
    if (col >= 0 && col < columnCount())
        m_types[static_cast<std::size_t>(col)] = type;
}

const GridCellType& GridModel::CellType(int col) const
{
    static const GridCellType kNone;
    return col >= 0 && col < columnCount() ? m_types[static_cast<std::size_t>(col)] : kNone;
}

void GridModel::SetHeaderText(int col, const QString& text)
{
    if (col < 0 || col >= columnCount())
        return;
    m_headers[static_cast<std::size_t>(col)] = text;
    if (m_headerHolds == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    m_heldFirst = m_heldFirst < 0 ? col : std::min(m_heldFirst, col);
    m_heldLast = std::max(m_heldLast, col);
}

void GridModel::ReleaseHeaderNotices()
{
    if (m_headerHolds == 0 || --m_headerHolds > 0)
        return;
    const int first = m_heldFirst;
    const int last = std::min(m_heldLast, columnCount() - 1);
    m_heldFirst = m_heldLast = -1;
    if (first >= 0 && first <= last)
        emit headerDataChanged(Qt::Horizontal, first, last);
}

QString GridModel::HeaderText(int col) const
{
    return col >= 0 && col < columnCount() ? m_headers[static_cast<std::size_t>(col)] : QString();
}

void GridModel::EmitRow(int row)
{
    if (!m_filling && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::SetValue(int col, int row, const QVariant& value)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= m_rowCount)
        return;
    Row& r = RowAt(row);
    r.cells[static_cast<std::size_t>(col)] = value;
    EmitRow(row);
}

QVariant GridModel::Value(int col, int row) const
{
    auto it = m_rows.find(row);
    if (it == m_rows.end() || col < 0 || col >= columnCount())
        return {};
    return it->second.cells[static_cast<std::size_t>(col)];
}

void GridModel::SetPicture(int col, int row, unsigned bitmapId)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= m_rowCount)
        return;
    RowAt(row).pictures[static_cast<std::size_t>(col)] = bitmapId;
    EmitRow(row);
}

void GridModel::SetRowData(int row, std::uint32_t value)
{
    // Only a cached row keeps it: the control holds no copy of the table.
    auto it = m_rows.find(row);
    if (it != m_rows.end())
        it->second.data = value;
}

std::uint32_t GridModel::RowData(int row) const
{
    auto it = m_rows.find(row);
    return it == m_rows.end() ? 0 : it->second.data;
}

bool GridModel::IsEdited(int col, int row) const
{
    auto it = m_rows.find(row);
    return it != m_rows.end() && col >= 0 && col < columnCount() && it->second.edited[static_cast<std::size_t>(col)];
}

bool GridModel::HasEdits(int row) const
{
    auto it = m_rows.find(row);
    return it != m_rows.end() && it->second.edits > 0;
}

void GridModel::ClearEdits(int row)
{
    auto it = m_rows.find(row);
    if (it == m_rows.end())
        return;
    std::fill(it->second.edited.begin(), it->second.edited.end(), false);
    it->second.edits = 0;
}

void GridModel::Reload()
{
    std::erase_if(m_rows, [](const auto& entry) { return entry.second.edits == 0; });
    m_runs.clear();
    if (m_rowCount > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

void GridModel::SetDefaultTextColour(const QColor& colour) { m_textColour = colour; }

void GridModel::SetRowTextColour(int row, const QColor& colour)
{
    m_rowColours[row] = colour;
    EmitRow(row);
}

void GridModel::SetRowsTextColour(const std::vector<int>& rows, const QColor& colour)
{
    m_rowColours.reserve(m_rowColours.size() + rows.size());
    for (int row : rows)
        m_rowColours[row] = colour;
    if (!rows.empty() && columnCount() > 0)
        emit dataChanged(index(*std::min_element(rows.begin(), rows.end()), 0),
                         index(*std::max_element(rows.begin(), rows.end()), columnCount() - 1));
}

void GridModel::ClearRowsTextColour(const std::vector<int>& rows)
{
    for (int row : rows)
        m_rowColours.erase(row);
    if (!rows.empty() && columnCount() > 0)
        emit dataChanged(index(*std::min_element(rows.begin(), rows.end()), 0),
                         index(*std::max_element(rows.begin(), rows.end()), columnCount() - 1));
}

void GridModel::ClearRowTextColour(int row)
{
    if (m_rowColours.erase(row))
        EmitRow(row);
}

void GridModel::ClearRowTextColours()
{
    m_rowColours.clear();
    if (m_rowCount > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}
