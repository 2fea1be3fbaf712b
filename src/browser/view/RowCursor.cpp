/*
 * Walks a grid's table over the rows of one scope, fetching each record on the way. The
 * constructor runs First, which gathers the columns, sets the scope's counter and takes the first
 * step through Next; Next gets a row number from NextInScope and then moves the table. The
 * selected scope keeps its place in the grid itself, the other two in counters here. Cell and
 * title calls seek the shared layout, so they move its current column.
 */
#include "browser/view/RowCursor.h"

#include "browser/base/BrowserAssert.h"
#include "browser/layout/Layout.h"
#include "browser/view/TableGrid.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileRowCursor, 0);

}  // namespace

RowCursor::RowCursor(TableGrid& grid, int scope, bool bAllFields)
    : m_grid(grid), m_scope(scope), m_allFields(bAllFields)
{
    if (bAllFields)
        m_ownLayout = std::make_unique<Layout>(grid.GetVolume(), true);
    (void)First();   // IsStarted says whether it began
}

RowCursor::~RowCursor() = default;

Layout& RowCursor::GetLayout() { return m_ownLayout ? *m_ownLayout : m_grid.GetLayout(); }

bool RowCursor::First()
{
    m_started = false;
    m_row = -1;
    m_positioned = -1;
    // The columns first: taking them reads the selection blocks afresh.
    CollectColumns();
    switch (m_scope) {
    case kAllRows:
        if (!m_grid.GoFirst())
            return false;
        m_rowCounter = 0;
        break;
    case kSelectedRows:
        m_grid.BeginRows();
        break;
    case kTaggedRows:
        if (m_grid.NumTags() == 0)
            return false;
        m_tagIndex = 0;
        break;
    default:
        return false;
    }
    m_started = true;
    // The result is dropped: a scope may begin and still yield no row, so CurrentRow has to be
    // checked as well as IsStarted.
    Next();
    return true;
}

std::int32_t RowCursor::NextInScope()
{
    switch (m_scope) {
    case kAllRows:
        // NumRows is asked at each step, so the end follows the table's size; three rows give 0,
        // 1, 2 and then -1.
        return m_rowCounter < m_grid.NumRows() ? m_rowCounter++ : -1;
    case kSelectedRows:
        return m_grid.NextSelectedRow();
    case kTaggedRows:
        return m_tagIndex < m_grid.NumTags() ? m_grid.TagAt(m_tagIndex++) : -1;
    default:
        BrowserCheck(false, kSite | __LINE__, "Assertion failure.");
        return -1;
    }
}

std::int32_t RowCursor::Next()
{
    m_row = -1;
    if (!m_started)
        return -1;
    const std::int32_t row = NextInScope();
    // A row that cannot be reached answers -1 just as the end does, though the scope's counter has
    // already passed it.
    if (row < 0 || !m_grid.GoToRowFrom(row, m_positioned))
        return -1;
    m_grid.FetchRecord();
    m_row = row;
    return row;
}

void RowCursor::CollectColumns()
{
    m_columns.clear();
    // Selected column numbers count in the grid's layout; they would point at other fields in the
    // private one, which is therefore walked whole.
    if (m_scope == kSelectedRows && !m_allFields) {
        m_grid.BeginColumns();
        for (int col = m_grid.NextSelectedColumn(); col >= 0; col = m_grid.NextSelectedColumn())
            m_columns.push_back(col);
        return;
    }
    for (int col = 0; col < GetLayout().NumCols(); ++col)
        m_columns.push_back(col);
}

QString RowCursor::CellText(int col)
{
    Layout& layout = GetLayout();
    layout.Seek(col);
    // The text comes from the table's current record, so it belongs to CurrentRow only until the
    // table moves.
    return layout.Format(m_grid.GetVolume().GetRecord());
}

QString RowCursor::ColumnTitle(int col)
{
    Layout& layout = GetLayout();
    layout.Seek(col);
    return layout.GetTitle();
}

bool RowCursor::IsBlobColumn(int col)
{
    Layout& layout = GetLayout();
    layout.Seek(col);
    const std::int16_t field = layout.GetFieldNumber();
    // A column without a field number is no BLOB, and the table is not asked for its field.
    return field > 0 && m_grid.GetVolume().GetField(static_cast<std::uint16_t>(field))->IsBlob();
}
