/*
 * Shows the records of a source, which derived classes move and read one at a time, as rows of a
 * grid control. SetUp lays out the columns and the row count; the control then asks for rows
 * through OnFillRows as it needs them. Edits only mark the row as dirty, and CommitRow stores them
 * when the row is left or the rows are filled again. The selection is read from the control when
 * first asked for after a change, while tags hold a uid and look up their row again after a
 * reload. Many methods move the source, so GoToActiveRow must precede work on the active record.
 */
#include "browser/grid/GridBase.h"

#include "browser/base/BrowserAssert.h"
#include "browser/base/BrowserSettings.h"
#include "browser/grid/GridRedrawLock.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/grid/GridRowsMime.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WaitStatus.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/WndHelpers.h"
#include "framework/dialogs/BusyScope.h"
#include "framework/paint/GdiBitmap.h"
#include "framework/paint/StdColors.h"
#include "platform/grid/GridColumnSetUp.h"
#include "platform/grid/GridModel.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileGridBase, 0);

// Justification 0 left, 1 centre, 2 right.
constexpr Qt::Alignment kJustAlign[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignVCenter};
constexpr double kMinColumnWidth = 0.2;   // a column dragged to nothing comes back this wide
constexpr double kRowHeaderWidth = 1.5;

}  // namespace

GridBase::GridBase(QWidget* parent) : GridControl(parent)
{
    // Picture cells show the program's bitmap of the id their column answers.
    SetPictureSource([](unsigned bitmapId) { return GdiBitmap::Find(bitmapId); });
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

GridBase::~GridBase() = default;

// --- Answers of the base ----------------------------------------------------------

bool GridBase::IsVirtual() { return true; }
int GridBase::GetColumnKind(int) { return kKindPicture; }
void GridBase::SetColumnWidthValue(int, double) {}
unsigned GridBase::GetColumnBitmap(int) { return 0; }
QString GridBase::GetColumnFormat(int) { return QString(); }
bool GridBase::GetColumnEditFlag(int) { return false; }
int GridBase::OnCellPress(const QPoint&, int, int) { return 0; }
// Answers yes, so a grid with nothing to store can still clear its dirty mark and let the row go.
bool GridBase::CommitRow(std::int32_t) { return true; }
bool GridBase::IsReloadColumn(int) { return false; }
void GridBase::OpenRecord(int, int) {}
// The false sends ToggleTagsOfSelection to the slower way of positioning each row for its uid.
bool GridBase::ReadRowUids(std::int32_t, std::int32_t, std::vector<std::int32_t>&) { return false; }
std::optional<RecordRows> GridBase::DraggedRecords() { return std::nullopt; }

int GridBase::KindOf(int col) const
{
    // A column outside the recorded kinds is treated as text, so a call before the columns are set
    // up does not read past the vector.
    return col >= 0 && col < static_cast<int>(m_kinds.size()) ? m_kinds[static_cast<std::size_t>(col)] : kKindText;
}

// --- Set-up --------------------------------------------------------------------

void GridBase::SetUp()
{
    // One layout of the view for the fonts, the columns and the row count.
    GridColumnSetUp setUp(*this);
    // The one-time part of the set-up; while the flag is down, a repeated call refreshes fonts,
    // columns and row count but keeps the tags.
    if (m_setUpPending) {
        m_setUpPending = false;
        m_selectionChanged = true;
        m_tags.Clear();
        GridTagColor();
        GridCustScrollBar();
        SetRowHeaderWidth(kRowHeaderWidth);
    }
    // Fonts first: widths count characters of the cell font.
    ApplyFonts();
    SetUpColumns();
    if (IsVirtual())
        SetRowCount(NumRows());
}

void GridBase::SetUpColumns()
{
    const int cols = NumCols();
    SetColumnCount(cols);
    // The vector gets its full size before the loop, because SetUpColumn records a kind only for a
    // column that already has a place in it.
    m_kinds.assign(static_cast<std::size_t>(cols), kKindText);
    GridColumnSetUp titles(*this);
    for (int c = 0; c < cols; ++c)
        SetUpColumn(c);
}

void GridBase::SetUpColumn(int col)
{
    const int kind = GetColumnKind(col);
    if (col < static_cast<int>(m_kinds.size()))
        m_kinds[static_cast<std::size_t>(col)] = kind;
    SetColumnWidth(col, GetColumnWidthValue(col));
    GridCellType type;
    const int just = ColJust(col);
    // This affects only the wording of the check; the kinds listed are the ones the switch below
    // names, so the rest match its default case.
    const bool bStatic = kind != kKindText && kind != kKindText1 && kind != kKindText6 && kind != kKindNumber &&
                         kind != kKindCurrency && kind != kKindShort && kind != kKindLong &&
                         kind != kKindPicture && kind != kKindDate && kind != kKindTime;
    BrowserCheck(just >= 0 && just < 3, kSite | __LINE__,
                 bStatic ? "ColJust(nCol) < DIM(GawStaticJust)" : "ColJust(nCol) < DIM(GawEditJust)");
    // The justification is used directly as an index, so it has to be 0, 1 or 2.
    type.alignment = kJustAlign[just];
    switch (kind) {
    case kKindText:
    case kKindText1:
    case kKindText6:
        type.kind = GridCellKind::Edit;
        type.maxLength = GetColumnMaxLength(col);
        break;
    case kKindNumber:
    case kKindCurrency:
        type.kind = GridCellKind::Number;
        type.minimum = -2147483647.0;
        type.maximum = 2147483647.0;
        type.decimals = 2;
        type.bCurrency = kind == kKindCurrency;
        break;
    case kKindShort:
    case kKindLong:
        type.kind = GridCellKind::Integer;
        // Both ranges are symmetric, so -32768 lies outside the short one although 16 bits could
        // hold it.
        type.minimum = kind == kKindShort ? -32767 : -2147483647.0;
        type.maximum = kind == kKindShort ? 32767 : 2147483647.0;
        break;
    case kKindPicture: type.kind = GridCellKind::Picture; break;
    case kKindDate:
    case kKindTime:
        type.kind = GridCellKind::DateTime;
        type.format = GetColumnFormat(col);
        break;
    default: type.kind = GridCellKind::Static; break;
    }
    SetColumnCellType(col, type);
    SetHeaderText(col, GetColumnTitle(col));
}

void GridBase::ApplyFonts()
{
    SetCellFont(GetCellFont().MakeFont(*this));
    SetHeaderFont(GetHeaderFont().MakeFont(*this));
    SetHeaderColour(ColorFromRef(GetHeaderColor()));
    SetDefaultTextColour(ColorFromRef(GetCellColor()));
    // The tag colour depends on the cell colour, which may just have changed, so the tagged rows
    // are coloured again at the end.
    ColourTaggedRows();
}

void GridBase::Reload(bool bKeepCurrent)
{
    GridRedrawLock lock(*this);
    // Tagged rows may have other numbers after the reload, so the colours go before the tags are
    // looked up again.
    if (NumTags() > 0)
        ClearRowTextColours();
    // Looking up the tags moves the source, so its current row has to be read before that.
    const std::int32_t row = bKeepCurrent ? GetCurrentRow() : -1;
    ResyncTagRows(true);
    if (bKeepCurrent) {
        // The control needs the new row count before a row near the new end can become active.
        if (GetRowCount() != NumRows())
            SetRowCount(NumRows());
        SetActiveCell(std::max(GetActiveCol(), 0), row);
    }
    FillRows(-1);
    ColourTaggedRows();
}

void GridBase::FillRows(std::int32_t firstRow)
{
    (void)CommitPendingRow();   // an edit the table refused stays in its row, told by the write
    // A negative row means to start from what is visible now.
    if (firstRow < 0)
        firstRow = GetFirstVisibleRow();
    const std::int32_t rows = NumRows();
    // The table may have shrunk: a start at row 40 with only 30 rows left goes back to row 0.
    if (firstRow >= rows)
        firstRow = 0;
    if (GetRowCount() != rows)
        SetRowCount(rows);
    ReloadRows();
    // The shown rows at once, in one run from the first.
    Model().EnsureRows(firstRow, GetRowsShown());
}

int GridBase::OnFillRows(int first, int count)
{
    // From the first row the source reads on from its first record.
    std::int32_t positioned = -1;
    // Returns how many rows were filled, which is less than asked for when the source ends early.
    // For first 20 and count 3 the source is placed on row 20 once and then stepped twice; no step
    // follows the last row.
    if (count <= 0 || !GoToRowFrom(first, positioned))
        return 0;
    int filled = 0;
    for (;;) {
        FillRow(first + filled);
        ++filled;
        if (filled >= count || !GoNext())
            break;
    }
    return filled;
}

void GridBase::FillRow(std::int32_t row)
{
    // The values come from the record the source stands on; the row number only says where they
    // go, so the caller must have positioned the source.
    FetchShownFields();
    const int cols = GetColumnCount();
    for (int c = 0; c < cols; ++c) {
        const int kind = KindOf(c);
        if (kind == kKindPicture) {
            SetCellPicture(c, row, GetColumnBitmap(c));
            continue;
        }
        // Numbers keep the formatter's text; the control reads them as numbers.
        const QString text = GetCellText(c);
        // An empty number becomes a blank cell instead of an empty text for the control to read as
        // a number.
        if (text.isEmpty() && (kind == kKindNumber || kind == kKindCurrency || kind == kKindShort || kind == kKindLong))
            SetCellBlank(c, row);
        else
            SetCellText(c, row, text);
    }
    // The uid is kept with the row, so GetRowData can later answer without moving the source.
    SetRowData(row, static_cast<std::uint32_t>(GetCurrentUid()));
}

std::uint32_t GridBase::GetRowData(std::int32_t row, bool bFetch)
{
    std::uint32_t data = GridControl::GetRowData(row);
    // Zero means that the uid is not known yet. Fetching it moves the source to that row and
    // leaves it there, so a caller that needs the active record has to go back. A row that cannot
    // be reached still gives 0.
    if (data == 0 && bFetch && GoToRow(row)) {
        data = static_cast<std::uint32_t>(GetCurrentUid());
        GridControl::SetRowData(row, data);
    }
    return data;
}

// --- Redrawing ------------------------------------------------------------------

void GridBase::LockRedraw()
{
    // Locks nest: only the first one stops the drawing, and only the release of the last one
    // starts it again.
    if (m_redrawLocks++ == 0)
        SetRedraw(false);
}

void GridBase::UnlockRedraw()
{
    // An unlock without a matching lock is ignored, so the count cannot drop below zero.
    if (m_redrawLocks > 0 && --m_redrawLocks == 0)
        SetRedraw(true);
}

// --- Active cell and commits ------------------------------------------------------

int GridBase::GetActiveCol() const
{
    int col = -1;
    int row = -1;
    GetActiveCell(col, row);
    return col;
}

std::int32_t GridBase::GetActiveRow() const
{
    int col = -1;
    int row = -1;
    GetActiveCell(col, row);
    return row;
}

bool GridBase::SetActiveRow(std::int32_t row) { return SetActiveCell(std::max(GetActiveCol(), 0), row); }

bool GridBase::GoToActiveRow() { return GoToRow(GetActiveRow()); }

bool GridBase::CommitPendingRow()
{
    // The editor is closed before the flag is tested, so an edit it hands over while closing is
    // still counted.
    CommitOpenEditor();
    if (!m_rowDirty)
        return true;
    const std::int32_t row = GetActiveRow();
    // After a refusal the row stays dirty and keeps its edits, and the next commit tries again.
    if (!CommitRow(row))
        return false;
    // The flag goes down before the reload, because Reload runs FillRows, which calls this method
    // again; that inner call then finds nothing to commit.
    m_rowDirty = false;
    ClearRowEdits(row);
    ReloadRows();   // the row shows what was stored
    if (m_reloadAfterCommit) {
        m_reloadAfterCommit = false;
        Reload(false);
    }
    return true;
}

void GridBase::OnCellEdited(int col, int)
{
    m_rowDirty = true;
    // One edited column that needs a reload is enough; the wish is kept until the row has been
    // stored.
    m_reloadAfterCommit = m_reloadAfterCommit || IsReloadColumn(col);
}

bool GridBase::OnLeaveRow(int oldRow, int newRow)
{
    // A move within the same row is not leaving it, so the edits go on collecting.
    if (oldRow == newRow || !m_rowDirty)
        return true;
    // The old row is named explicitly, unlike in CommitPendingRow, which commits the active one. A
    // false answer tells the control that the row could not be stored.
    if (!CommitRow(oldRow))
        return false;
    m_rowDirty = false;
    ClearRowEdits(oldRow);
    ReloadRows();   // the row shows what was stored
    if (m_reloadAfterCommit) {
        m_reloadAfterCommit = false;
        Reload(false);
    }
    return true;
}

// --- Selection ------------------------------------------------------------------

void GridBase::OnSelectionChanged()
{
    // Only notes the change. The blocks are read at the next question about the selection, so a
    // long run of changes costs one read.
    m_selectionChanged = true;
    m_selection.MarkChanged();
}

void GridBase::ReadSelectionBlocks()
{
    if (!m_selectionChanged)
        return;
    // The current row and column counts go along with the blocks, so the selection is judged
    // against the size of the grid at the time of reading.
    m_selection.Read(GetSelectionBlocks(), GetRowCount(), GetColumnCount());
    m_selectionChanged = false;
}

void GridBase::BeginColumns() { ReadSelectionBlocks(); m_selection.BeginColumns(); }
int GridBase::NextSelectedColumn() { return m_selection.NextSelectedColumn(); }
// Has to come before the first NextSelectedRow, which only continues the walk and does not read
// the control again.
void GridBase::BeginRows() { ReadSelectionBlocks(); m_selection.BeginRows(); }
std::int32_t GridBase::NextSelectedRow() { return m_selection.NextSelectedRow(); }
bool GridBase::HasMultipleColumns() { ReadSelectionBlocks(); return m_selection.HasMultipleColumns(); }
bool GridBase::HasMultipleSelection() { ReadSelectionBlocks(); return m_selection.HasMultipleRows(); }
int GridBase::CountSelectedColumns() { ReadSelectionBlocks(); return m_selection.CountSelectedColumns(); }
std::int32_t GridBase::CountSelectedRows() { ReadSelectionBlocks(); return m_selection.CountSelectedRows(); }
bool GridBase::IsCellSelected(int col, std::int32_t row) { ReadSelectionBlocks(); return m_selection.IsCellSelected(col, row); }
bool GridBase::IsWholeRows() { ReadSelectionBlocks(); return m_selection.IsWholeRows(); }
bool GridBase::IsAllRows() { ReadSelectionBlocks(); return m_selection.IsAllRows(); }

void GridBase::ClearSelection()
{
    ClearGridSelection();
    // The change is marked here as well, so the next question does not depend on a notice from the
    // control.
    OnSelectionChanged();
}

void GridBase::Select(const GridBlock& block, SelectMode mode)
{
    switch (mode) {
    case SelectMode::Replace: SelectBlock(block, GridControl::SelectMode::Replace); break;
    case SelectMode::Add: SelectBlock(block, GridControl::SelectMode::Add); break;
    // Extending spans from the active cell to the last corner of the block; its first corner is
    // not used. With the active cell at column 2, row 5 and a last corner at column 4, row 3,
    // columns 2 to 4 of rows 3 to 5 are added.
    case SelectMode::Extend: {
        int col = -1;
        int row = -1;
        GetActiveCell(col, row);
        if (col < 0)
            break;
        SelectBlock({std::min(col, block.lastCol), std::min(row, block.lastRow), std::max(col, block.lastCol),
                     std::max(row, block.lastRow)},
                    GridControl::SelectMode::Add);
        break;
    }
    default: ReportError(kSite | __LINE__, "Assertion failure.");
    }
    OnSelectionChanged();
}

void GridBase::SelectRow(std::int32_t row, SelectMode mode) { Select({0, row, GetColumnCount() - 1, row}, mode); }
void GridBase::SelectColumn(int col, SelectMode mode) { Select({col, 0, col, GetRowCount() - 1}, mode); }

void GridBase::SelectAll()
{
    if (IsWholeRows() && IsAllRows())
        return;
    ClearSelection();
    if (GetRowCount() > 0 && GetColumnCount() > 0)
        Select({0, 0, GetColumnCount() - 1, GetRowCount() - 1}, SelectMode::Add);
}

void GridBase::SelectRowCommand()
{
    if (IsWholeRows())
        return;
    // Every row is already covered, so widening them to full width amounts to the whole grid.
    if (IsAllRows()) {
        SelectAll();
        return;
    }
    // The blocks can be used directly because IsWholeRows above has brought them up to date.
    if (m_selection.Blocks().empty())
        return;
    // Only the latest block is widened: columns 1 to 2 of rows 3 to 6 become the whole of rows 3
    // to 6, and earlier blocks stay as they are.
    const GridBlock last = m_selection.Blocks().back();
    Select({0, last.firstRow, GetColumnCount() - 1, last.lastRow}, SelectMode::Add);
}

void GridBase::SelectColumnCommand()
{
    if (IsAllRows())
        return;
    // The mirror of the row command: whole rows stretched over the full height are the whole grid.
    if (IsWholeRows()) {
        SelectAll();
        return;
    }
    if (m_selection.Blocks().empty())
        return;
    const GridBlock last = m_selection.Blocks().back();
    Select({last.firstCol, 0, last.lastCol, GetRowCount() - 1}, SelectMode::Add);
}

void GridBase::BeginPositioned(bool bByUid)
{
    // Starts a walk that NextPositioned continues. By uid it survives rows that move during the
    // walk; by row it needs no list, but the row numbers must stay as they are.
    m_positionByUid = bByUid;
    m_positionUids.clear();
    m_positionIndex = 0;
    m_positionedRow = -1;
    BeginRows();
    if (!bByUid)
        return;
    // Rows move as their keys change: take every uid before the first write.
    for (std::int32_t r = NextSelectedRow(); r >= 0; r = NextSelectedRow())
        m_positionUids.push_back(static_cast<std::int32_t>(GetRowData(r, true)));
}

std::vector<std::int32_t> GridBase::SelectedUids()
{
    std::vector<std::int32_t> uids;
    BeginRows();
    for (std::int32_t r = NextSelectedRow(); r >= 0; r = NextSelectedRow())
        if (const auto uid = static_cast<std::int32_t>(GetRowData(r, true)); uid > 0)
            uids.push_back(uid);
    // Reading a row's uid may have moved the source off the active row; a
    // grid without an active row has none to go back to.
    static_cast<void>(GoToActiveRow());
    return uids;
}

std::int32_t GridBase::NextPositioned()
{
    if (m_positionByUid) {
        if (m_positionIndex >= m_positionUids.size())
            return -1;
        // The walk ends with -1 at the first uid that is 0 or cannot be found, just as it does at
        // the end of the list.
        const std::int32_t uid = m_positionUids[m_positionIndex++];
        if (uid == 0 || !GoToUid(uid))
            return -1;
        return GetCurrentRow();
    }
    const std::int32_t row = NextSelectedRow();
    // Neighbouring rows are reached by a single step from the last one, so the caller must leave
    // the source on the row it was given.
    if (row < 0 || !GoToRowFrom(row, m_positionedRow))
        return -1;
    return row;
}

bool GridBase::DeleteSelectedRows()
{
    BeginRows();
    // Taken before the refill so that the active cell can return to the same column.
    const int col = std::max(GetActiveCol(), 0);
    bool bAll = true;
    std::int32_t first = -1;
    {
        GridRedrawLock lock(*this);
        // Many rows take a while: the busy dialog counts them and may stop the walk.
        BusyScope busy(kDeletingId);
        std::int32_t deleted = 0;
        // The selected row numbers were read before the first deletion and stay in those terms:
        // for rows 3, 5 and 6 the source is sent to 3, 4 and 4.
        for (std::int32_t r = NextSelectedRow(); r >= 0; r = NextSelectedRow()) {
            if (first < 0)
                first = r;
            // The first row is deleted without a step of the busy dialog, so a cancel takes effect
            // from the second row on. Rows deleted before a stop stay deleted.
            if (deleted > 0) {
                busy.Step();
                if (busy.IsCancelled()) {
                    bAll = false;
                    break;
                }
            }
            // Rows move up as records go.
            if (!GoToRow(r - deleted)) {
                bAll = false;
                break;
            }
            if (!DeleteCurrentRow()) {
                bAll = false;
                break;
            }
            // Only a row that went gives up its tag: the later tags move up with their rows.
            (void)m_tags.RemoveTag(r - deleted, 0, true);   // an untagged row has no entry to remove
            ++deleted;
        }
        // The refresh runs however the loop ended, so no deleted row stays on screen.
        m_rowDirty = false;
        // Both marks go down before FillRows, which would otherwise commit an old edit to a row
        // that may now show another record.
        m_reloadAfterCommit = false;
        ClearRowTextColours();
        FillRows(-1);
        ColourTaggedRows();
    }
    const std::int32_t rows = GetRowCount();
    // The row that moved into the place of the first deleted one becomes active, or the last row
    // when the end was deleted: first 8 with 8 rows left gives row 7.
    if (first >= 0 && rows > 0)
        SetActiveCell(col, std::min(first, rows - 1));
    ClearSelection();
    return bAll;
}

// --- Tags -----------------------------------------------------------------------

bool GridBase::AddTag(std::int32_t row, std::int32_t uid)
{
    // A record is tagged once at most, whether it is known by row or by uid. A negative row with a
    // valid uid is allowed and stands for a tag whose row is not known.
    if (m_tags.IsFull() || (row >= 0 && m_tags.IsRowTagged(row)) || (uid > 0 && m_tags.FindUid(uid) >= 0))
        return false;
    if (uid == 0)
        uid = static_cast<std::int32_t>(GetRowData(row, true));
    // A row whose record cannot be reached has no uid to keep.
    return uid > 0 && m_tags.AddTag(row, uid);
}

bool GridBase::RemoveTag(std::int32_t row, std::int32_t uid, bool bShift)
{
    const bool bRemoved = m_tags.RemoveTag(row, uid, bShift);
    // With the shift, this row number now belongs to the record that followed, so the colour is
    // taken from that record's tag. Without it the caller has to see to the colour.
    if (bShift && row >= 0)
        ColourRow(row, m_tags.IsRowTagged(row));
    return bRemoved;
}

bool GridBase::ToggleTag(std::int32_t row)
{
    // A negative row stands for the active one; if there is none, nothing is toggled.
    if (row < 0)
        row = GetActiveRow();
    if (row < 0)
        return false;
    bool bTagged = false;
    if (!ToggleTagAt(row, false, bTagged))
        return false;
    ColourRow(row, bTagged);
    return true;
}

bool GridBase::ToggleTagAt(std::int32_t row, bool bPositioned, bool& bTagged)
{
    // The source already stands on the row: its uid without another seek.
    const bool bUntagged = !m_tags.IsRowTagged(row) && !m_tags.IsFull();
    // A uid of 0 makes AddTag find it through the row data, which may move the source.
    return ToggleTagWithUid(row, bPositioned && bUntagged ? GetCurrentUid() : 0, bTagged);
}

bool GridBase::ToggleTagWithUid(std::int32_t row, std::int32_t uid, bool& bTagged)
{
    // The return value says whether the row changed, and bTagged gives its new state. A full list
    // refuses new tags only; a tagged row can still be untagged.
    bTagged = m_tags.IsRowTagged(row);
    if (!bTagged && m_tags.IsFull())
        return false;
    if (bTagged) {
        bTagged = false;
        return m_tags.RemoveTag(row, 0, false);
    }
    bTagged = AddTag(row, uid);
    return bTagged;
}

std::int32_t GridBase::SelectedRunEnd(std::int32_t row) const
{
    // Finds how far the selection surely runs on from this row, using only blocks that start at or
    // above it. For row 4, blocks over rows 2 to 6 and 3 to 9 give 9, while a block starting at
    // row 7 is not joined on.
    std::int32_t end = row;
    for (const GridBlock& b : m_selection.Blocks())
        if (b.firstRow <= row && b.lastRow > end)
            end = b.lastRow;
    // A block may reach past the last row, so the end is held to the row count, though never below
    // the row itself.
    return std::min(end, std::max(row, GetRowCount() - 1));
}

bool GridBase::GoToRowFrom(std::int32_t row, std::int32_t& positioned)
{
    // Takes the cheapest way to the row: one step when it follows the last position, the first
    // record for row 0, otherwise a seek. Rows 5, 6 and 9 make a seek, a step and a seek. After a
    // step the row number is checked, since the source may not have landed on the expected row.
    const bool bOn = positioned >= 0 && row == positioned + 1 ? GoNext() && GetCurrentRow() == row
                                                              : (row == 0 ? GoFirst() : GoToRow(row));
    // A failure forgets the position, so the next call does not step on from an unknown place.
    positioned = bOn ? row : -1;
    return bOn && (row != 0 || GetCurrentRow() == 0);
}

bool GridBase::ToggleTagsOfSelection()
{
    GridRedrawLock lock(*this);
    WaitStatus wait(kTaggingId);
    BeginRows();
    std::int32_t positioned = -1;
    std::vector<int> tagged;
    std::vector<int> untagged;
    // The uids of the run of selected rows ahead, read at once: a row
    // positioned and read for its uid alone costs far more.
    std::vector<std::int32_t> uids;
    std::int32_t uidsFirst = -1;
    bool bReadAhead = true;
    bool bAll = true;
    for (std::int32_t r = NextSelectedRow(); r >= 0; r = NextSelectedRow()) {
        std::int32_t uid = 0;
        // Only a row about to be tagged needs a uid; untagging goes by the row alone.
        if (!m_tags.IsRowTagged(r) && !m_tags.IsFull()) {
            // Reads ahead again only when the row lies outside the uids held. The count stops at
            // the free tags, so a run of 100 rows with 40 tags left asks for 40 uids.
            if (bReadAhead && (r < uidsFirst || r - uidsFirst >= static_cast<std::int32_t>(uids.size()))) {
                uidsFirst = r;
                const std::int32_t count = std::min(SelectedRunEnd(r) - r + 1, TagList::kMaxTags - m_tags.NumTags());
                // A refused or incomplete read turns reading ahead off for the rest of the walk,
                // and each row left is then positioned by itself.
                if (!ReadRowUids(r, count, uids) || uids.size() != static_cast<std::size_t>(count)) {
                    uids.clear();
                    bReadAhead = false;
                }
            }
            if (r - uidsFirst < static_cast<std::int32_t>(uids.size()))
                uid = uids[static_cast<std::size_t>(r - uidsFirst)];
            // Without a uid read ahead the row is positioned and asked.
            if (uid <= 0 && GoToRowFrom(r, positioned))
                uid = GetCurrentUid();
        }
        bool bTagged = false;
        // The first row that cannot be toggled ends the walk; its state and those of the rows
        // after it stay as they were.
        if (!ToggleTagWithUid(r, uid, bTagged)) {
            bAll = false;
            break;
        }
        (bTagged ? tagged : untagged).push_back(r);
    }
    // The rows toggled keep their new state, also when the limit stopped it.
    SetRowsTextColour(tagged, TagColour());
    ClearRowsTextColour(untagged);
    return bAll;
}

bool GridBase::NextTag()
{
    const std::optional<std::int32_t> target = m_tags.NextTagRow(GetActiveRow());
    // Without a tag to go to, the active row stays where it is and the answer is false.
    return target && SetActiveRow(*target);
}

bool GridBase::PrevTag()
{
    const std::optional<std::int32_t> target = m_tags.PrevTagRow(GetActiveRow());
    return target && SetActiveRow(*target);
}

QColor GridBase::TagColour()
{
    std::uint32_t colour = GridTagColor();
    // A tag colour equal to the cell colour would not show, so another standard colour is taken in
    // its place.
    if (colour == GetCellColor())
        colour = GetOtherStdColor(colour);
    return ColorFromRef(colour);
}

void GridBase::ColourRow(std::int32_t row, bool bTagged)
{
    if (bTagged)
        SetRowTextColour(row, TagColour());
    else
        ClearRowTextColour(row);
}

void GridBase::ColourTaggedRows()
{
    std::vector<int> rows;
    rows.reserve(m_tags.Entries().size());
    // A tag whose row is not known has nothing to colour.
    for (const TagEntry& e : m_tags.Entries())
        if (e.row >= 0)
            rows.push_back(e.row);
    SetRowsTextColour(rows, TagColour());
}

void GridBase::ClearTags()
{
    ClearRowTextColours();
    m_tags.Clear();
}

void GridBase::ResyncTagRows(bool bForgetRows)
{
    if (m_tags.NumTags() == 0)
        return;
    WaitCursor wait;
    // When the rows are kept, the search by seeks below looks up only the tags that have none yet.
    if (bForgetRows)
        m_tags.ForgetRows();
    const std::int32_t rows = NumRows();
    // More tags than a quarter of the rows makes a full pass: of 100 rows, 26 tags lead to the
    // pass and 25 to seeks. The division drops the remainder, so with fewer than 4 rows a single
    // tag is enough.
    if (m_tags.NumTags() > rows / 4) {
        // Many tags: one pass over the records.
        bool bMore = GoFirst();
        bool bStarted = false;
        m_tags.AssignRows([&](std::int32_t& uid, std::int32_t& row) {
            // The source already stands on the first record at the first call, so stepping starts
            // with the second. Once a step fails, bMore stays false and the source is not moved
            // again.
            if (bStarted)
                bMore = bMore && GoNext();
            bStarted = true;
            if (!bMore)
                return false;
            uid = GetCurrentUid();
            row = GetCurrentRow();
            return true;
        });
    } else {
        // Few tags: one seek each.
        for (int i = 0; i < m_tags.NumTags(); ++i) {
            const TagEntry& e = m_tags.EntryAt(i);
            // A uid that is not found leaves its tag without a row, and the last step of this
            // method then drops it.
            if (e.row < 0 && GoToUid(e.uid))
                m_tags.SetRow(i, GetCurrentRow());
        }
    }
    // Removal waits until the loops are done, since dropping an entry earlier would shift the
    // indexes still to be visited.
    m_tags.DropUnknownAndSort();
}

bool GridBase::ReadTags(const QByteArray& bytes)
{
    std::optional<TagList> stored = TagList::Read(bytes);
    // The old tags go even when the stored bytes cannot be read, so after a false answer the grid
    // has none.
    ClearTags();
    if (!stored)
        return false;
    m_tags = std::move(*stored);
    if (m_tags.NumTags() > 0) {
        // Rows that came with the stored tags are not forgotten before the lookup.
        ResyncTagRows(false);
        ColourTaggedRows();
    }
    return true;
}

// --- Keys, mouse, drag and messages ---------------------------------------------

bool GridBase::OnKey(QKeyEvent& event)
{
    // A key may move or extend the selection, so it is marked as changed before the key is
    // handled; if it did not change, the cost is one more read.
    OnSelectionChanged();
    const Qt::KeyboardModifiers mods = event.modifiers();
    switch (event.key()) {
    case Qt::Key_F2: StartEditing(); return true;
    case Qt::Key_Space:
        // Space with Shift or Ctrl is left to others, and only the plain key starts editing.
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier))
            return false;
        StartEditing();
        return true;
    case Qt::Key_E:
        if (!(mods & Qt::ControlModifier))
            return false;
        StartEditing();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: SendCommand(kCmdEdit, parentWidget()); return true;
    case Qt::Key_Insert:
        (void)CommitPendingRow();   // as in FillRows
        SendCommand(kCmdAdd, parentWidget());
        return true;
    case Qt::Key_Delete: SendCommand(kCmdDelete, parentWidget()); return true;
    case Qt::Key_Escape: m_drag.Cancel(); return true;
    default: return false;
    }
}

void GridBase::OnDoubleClick(int col, int row) { OpenRecord(col, row); }

void GridBase::OnContextPress(int col, int row, const QPoint& globalPos)
{
    // A press inside the selection keeps it, so that a menu can act on all the selected rows;
    // outside it, the pressed cell becomes active first.
    if (!IsCellSelected(col, row))
        SetActiveCell(col, row);
    OnCellPress(globalPos, col, row);
}

void GridBase::OnColumnResized(int col, double chars)
{
    if (chars <= 0.0) {
        chars = kMinColumnWidth;
        SetColumnWidth(col, chars);
    }
    // The width passed on is the corrected one, so a column dragged to nothing is not recorded
    // with a width of 0.
    SetColumnWidthValue(col, chars);
}

void GridBase::mousePressEvent(QMouseEvent* event)
{
    OnSelectionChanged();
    int col = -1;
    int row = -1;
    const QPoint point = event->position().toPoint();
    // A press on a selected cell is held back from the control, because it may begin a drag of the
    // selected rows and an ordinary click would replace the selection. With Shift the press goes
    // on to the control.
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) && m_rowDragAllowed &&
        CellAt(point, col, row) && IsCellSelected(col, row)) {
        m_drag.Press(point, col, row);
        return;
    }
    m_drag.Cancel();
    GridControl::mousePressEvent(event);
}

void GridBase::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag.IsActive()) {
        // While a press is held, moves do not reach the control. The drag starts only beyond Qt's
        // drag distance, so a slight tremble still counts as a click.
        if (m_drag.Move(event->position().toPoint(), QApplication::startDragDistance()))
            StartRowDrag();
        return;
    }
    GridControl::mouseMoveEvent(event);
}

void GridBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_drag.IsActive()) {
        GridControl::mouseReleaseEvent(event);
        return;
    }
    // Both are read before ReleaseAt ends the press.
    const int col = m_drag.PressCol();
    const int row = m_drag.PressRow();
    // A release without a drag makes up for the click held back at the press: the cell becomes
    // active and replaces the selection.
    if (m_drag.ReleaseAt(event->position().toPoint()) == GridRowDrag::Release::Click && SetActiveCell(col, row))
        Select({col, row, col, row}, SelectMode::Replace);
}

void GridBase::StartRowDrag()
{
    const std::int32_t rows = CountSelectedRows();
    // The owner may name its own cursor; the drag shows Qt's when it answers 0.
    SendWinMessage(parentWidget(), rows > 1 ? kMsgDragCursorMany : kMsgDragCursorOne);
    auto* drag = new QDrag(this);
    // Ownership leaves the unique_ptr here and passes to the drag with setMimeData; the message in
    // between only lends the data to the owner.
    GridRowsMime* mime = NewDragData().release();
    // The owner may add what other programs take (the files of documents);
    // those rows are offered for copying only, so that no file manager moves
    // the files away.
    const bool bForOthers = SendWinMessage(parentWidget(), kMsgRowsOutbound, 0, mime) != 0;
    drag->setMimeData(mime);
    // Escape ends the drag without a drop.
    drag->exec(bForOthers ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction);
    // The drag takes the button release for itself, so mouseReleaseEvent does not end the press
    // and it has to be done here.
    m_drag.Cancel();
}

std::unique_ptr<GridRowsMime> GridBase::NewDragData()
{
    auto mime = std::make_unique<GridRowsMime>(this);
    if (const std::optional<RecordRows> records = DraggedRecords())
        RecordRowsMime::Put(*mime, *records);
    return mime;
}

std::intptr_t GridBase::AskParentAboutRows(unsigned message, GridBase* source, const QPoint& globalPos)
{
    // The block lives on the stack and is valid only during the call, so the parent must not keep
    // its address. Without a source the count is 0.
    RowDropBlock block{source, globalPos, source ? source->CountSelectedRows() : 0};
    return SendWinMessage(parentWidget(), message, 0, &block);
}

namespace {

GridBase* RowsSource(const QMimeData* mime)
{
    // Data of another type gives null, so drags that do not carry this program's grid rows are
    // ignored.
    const auto* rows = qobject_cast<const GridRowsMime*>(mime);
    return rows ? rows->Source() : nullptr;
}

}  // namespace

void GridBase::dragEnterEvent(QDragEnterEvent* event)
{
    if (GridBase* source = RowsSource(event->mimeData());
        source && AskParentAboutRows(kMsgRowsDragOver, source, mapToGlobal(event->position().toPoint())) != 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GridBase::dragMoveEvent(QDragMoveEvent* event)
{
    // The parent is asked again at every move, since its answer may differ with the position.
    if (GridBase* source = RowsSource(event->mimeData());
        source && AskParentAboutRows(kMsgRowsDragOver, source, mapToGlobal(event->position().toPoint())) != 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GridBase::dropEvent(QDropEvent* event)
{
    GridBase* source = RowsSource(event->mimeData());
    if (!source) {
        event->ignore();
        return;
    }
    // The drop is accepted whatever the parent answers, whereas the drag events before it depend
    // on that answer.
    AskParentAboutRows(kMsgRowsDropped, source, mapToGlobal(event->position().toPoint()));
    event->acceptProposedAction();
}

bool GridBase::event(QEvent* event)
{
    // Colours the layout leaves to the palette follow it.
    if (event->type() == QEvent::PaletteChange && !m_setUpPending)
        ApplyFonts();
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        switch (message->Message()) {
        case kMsgRowsDragOver:
        case kMsgRowsDropped:
            // A drop on a grid is a drop on its owner.
            message->SetResult(SendWinMessage(parentWidget(), message->Message(), message->WParam(),
                                              message->Pointer(), message->LParam()));
            return true;
        case kMsgWinIniChange: {
            const auto* section = static_cast<const QString*>(message->Pointer());
            // A change without a section name may concern anything, and "Intl" covers the regional
            // formats, so both fill the shown rows again with freshly formatted texts; other
            // sections are only taken note of.
            if (!section || section->isEmpty() || section->compare(QLatin1String("Intl"), Qt::CaseInsensitive) == 0) {
                GridRedrawLock lock(*this);
                FillRows(-1);
            }
            return true;
        }
        default: break;
        }
    }
    return GridControl::event(event);
}
