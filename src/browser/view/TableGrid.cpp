#include "browser/view/TableGrid.h"

#include "browser/base/BrowserAssert.h"
#include "browser/base/BrowserSettings.h"
#include "browser/view/GridContextMenu.h"
#include "browser/view/GridKeys.h"
#include "browser/grid/GridRedrawLock.h"
#include "browser/view/TableGridOwner.h"
#include "db/DbProgress.h"
#include "db/FieldDesc.h"
#include "db/formatters/FieldFmtr.h"
#include "db/TableLock.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "framework/base/StatusText.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WaitStatus.h"
#include "framework/base/WinMessageEvent.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/grid/GridColumnSetUp.h"
#include "util/Clock.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QApplication>
#include "platform/grid/GridColumnHeader.h"
#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileTableGrid, 0);

}  // namespace

TableGrid::TableGrid(QWidget* parent, TableGridOwner* owner) : LayoutGrid(parent), m_owner(owner)
{
    m_typeAheadTimer.setSingleShot(true);
    connect(&m_typeAheadTimer, &QTimer::timeout, this, &TableGrid::OnTypeAheadTimer);
    // A double click on a column's header is the owner's too (its sort).
    connect(horizontalHeader(), &GridColumnHeader::sectionDoubleClicked, this,
            [this](int col) { OpenRecord(col, kHeaderRow); });
}

void TableGrid::OpenRecord(int col, int row)
{
    SendWinMessage(parentWidget(), kMsgCellDoubleClick, static_cast<std::uintptr_t>(col), nullptr, row);
}

int TableGrid::OnCellPress(const QPoint& globalPos, int, int)
{
    GridContextMenu::Show(*this, globalPos, m_owner ? m_owner->GetContextMenuItems() : std::span<const GridMenuItem>{});
    return 1;
}

TableGrid::~TableGrid() = default;

Volume& TableGrid::GetVolume() const
{
    BrowserCheck(m_volume != nullptr, kSite | __LINE__, "poVol");
    return *m_volume;
}

Layout& TableGrid::GetLayout() const
{
    BrowserCheck(m_layout != nullptr, kSite | __LINE__, "poLayout");
    return *m_layout;
}

std::uint16_t TableGrid::FieldOf(int col) const
{
    return static_cast<std::uint16_t>(GetLayout().ColumnAt(col).field);
}

void TableGrid::Create(std::unique_ptr<Layout> layout)
{
    BrowserCheck(layout != nullptr, kSite | __LINE__, "poLayout");
    m_volume = &layout->GetVolume();
    m_layout = std::move(layout);
    m_fetched = m_fetchedShown = false;
    SetUp();
}

void TableGrid::SetLayout(std::unique_ptr<Layout> layout)
{
    BrowserCheck(layout != nullptr, kSite | __LINE__, "poLayout");
    m_layout = std::move(layout);
    Reconfigure(false, true);
}

void TableGrid::Reconfigure(bool bKeepActiveCell, bool bApplyFonts)
{
    GridRedrawLock lock(*this);
    WaitCursor wait;
    if (!bKeepActiveCell)
        SetActiveCell(0, 0);
    {
        GridColumnSetUp setUp(*this);
        // Fonts first: widths count characters of the cell font.
        if (bApplyFonts)
            ApplyFonts();
        SetUpColumns();
    }
    FillRows(-1);
}

bool TableGrid::Moved(DbResult result)
{
    m_fetched = m_fetchedShown = false;
    return result == kDbOk;
}

// --- Positioning ------------------------------------------------------------------

bool TableGrid::GoFirst()
{
    const DbResult r = GetVolume().First();
    m_fetched = m_fetchedShown = false;
    return r == kDbOk || r == kDbErrKeyOrRecDeleted;
}

bool TableGrid::GoLast()
{
    const DbResult r = GetVolume().Last();
    m_fetched = m_fetchedShown = false;
    return r == kDbOk || r == kDbErrKeyOrRecDeleted;
}

bool TableGrid::GoNext()
{
    const DbResult r = GetVolume().Next();
    m_fetched = m_fetchedShown = false;
    return r == kDbOk || r == kDbErrKeyOrRecDeleted;
}

bool TableGrid::GoPrior()
{
    const DbResult r = GetVolume().Prior();
    m_fetched = m_fetchedShown = false;
    return r == kDbOk || r == kDbErrKeyOrRecDeleted;
}

bool TableGrid::GoToRow(std::int32_t row)
{
    Volume& volume = GetVolume();
    if (row < 0)
        return Moved(kDbErrRecNotFound);
    if (volume.HasFilters()) {
        const auto uid = static_cast<std::int32_t>(GridBase::GetRowData(row, false));
        return Moved(uid != 0 && volume.FindUid(uid) == 0 ? kDbOk : kDbErrRecNotFound);
    }
    const DbResult r = volume.GoToSeqNo(row + 1);
    if (r == kDbErrKeyOrRecDeleted) {
        // The record is gone: the table stands on its first record, which is
        // not the row asked for, so nothing may be written to it.
        (void)volume.First();
        return Moved(r);
    }
    return Moved(r);
}

bool TableGrid::GoToUid(std::int32_t uid) { return Moved(GetVolume().FindUid(uid) == 0 ? kDbOk : kDbErrRecNotFound); }

std::int32_t TableGrid::GetCurrentRow()
{
    const std::int32_t seqNo = GetVolume().GetSeqNo();
    return seqNo <= 0 ? 0 : seqNo - 1;
}

std::int32_t TableGrid::GetCurrentUid()
{
    Volume& volume = GetVolume();
    if (!volume.HasUid())
        return 0;
    // Tagging and re-finding tags ask many rows for their uid alone.
    if (m_fetched)
        return volume.GetRecord().GetUid();
    return m_fetchedShown ? m_shown->GetUid() : volume.ReadCurrentUid();
}

bool TableGrid::ReadRowUids(std::int32_t first, std::int32_t count, std::vector<std::int32_t>& uids)
{
    Volume& volume = GetVolume();
    // Rows are sequence numbers only without the table's own filters.
    if (!volume.HasUid() || volume.HasFilters())
        return false;
    std::vector<std::optional<std::int32_t>> values;
    if (volume.GetCursor().ReadIntRange(volume.UidField(), first + 1, count, values) != kDbOk)
        return false;
    uids.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        uids[i] = values[i].value_or(0);
    return true;
}

std::optional<RecordRows> TableGrid::DraggedRecords()
{
    Volume& volume = GetVolume();
    if (!volume.IsOpen() || !volume.HasUid())
        return std::nullopt;
    RecordRows rows;
    rows.tablePath = volume.GetName();
    rows.viewType = volume.GetViewType();
    rows.uids = SelectedUids();
    if (const std::int32_t active = GetActiveRow(); active >= 0)
        rows.activeUid = static_cast<std::int32_t>(GetRowData(active, true));
    if (rows.uids.empty())
        return std::nullopt;
    return rows;
}

void TableGrid::FetchRecord()
{
    if (m_fetched)
        return;
    Record& record = GetVolume().GetRecord();
    // A record that cannot be read shows blank rather than the one before it.
    if (record.Read() != kDbOk)
        record.Init();
    m_fetched = true;
}

void TableGrid::FetchShownFields()
{
    if (m_fetched || m_fetchedShown)
        return;
    Volume& volume = GetVolume();
    if (!m_shown)
        m_shown = std::make_unique<Record>();
    if (m_shown->GetVolume() != &volume)
        m_shown->Attach(volume);
    // A record that cannot be read shows blank rather than the one before it.
    if (m_shown->ReadFields(ShownFields()) != kDbOk)
        m_shown->Init();
    m_fetchedShown = true;
}

Record& TableGrid::CellRecord() const
{
    return m_fetchedShown && !m_fetched ? *m_shown : GetVolume().GetRecord();
}

const DbFieldSet& TableGrid::ShownFields()
{
    Volume& volume = GetVolume();
    const int cols = GetColumnCount();
    // Asked at every row a screen fills: the columns are held against the
    // layout's own list, without a checked look-up per column.
    const std::vector<ColumnInfo>& columns = GetLayout().Columns();
    const auto count = static_cast<std::size_t>(cols);
    bool same = m_shownVolume == &volume && m_shownColumns.size() == count && count <= columns.size();
    for (std::size_t c = 0; same && c < count; ++c)
        same = m_shownColumns[c] == static_cast<std::uint16_t>(columns[c].field);
    if (same)
        return m_shownFields;
    m_shownVolume = &volume;
    m_shownColumns.clear();
    m_shownFields = DbFieldSet();
    for (int c = 0; c < cols; ++c) {
        const std::uint16_t field = FieldOf(c);
        m_shownColumns.push_back(field);
        if (const FieldDesc* desc = field != 0 ? volume.GetField(field) : nullptr)
            desc->GetActiveFmtr().AddFieldsRead(field, m_shownFields);
    }
    if (volume.HasUid())
        m_shownFields.Add(volume.UidField());
    return m_shownFields;
}

// --- Columns --------------------------------------------------------------------

int TableGrid::NumCols() { return GetLayout().NumCols(); }
FontDesc TableGrid::GetHeaderFont() { return GetLayout().GetHeaderFont(); }
FontDesc TableGrid::GetCellFont() { return GetLayout().GetCellFont(); }
namespace {

// A layout that keeps the default colour has chosen none: the grid shows the
// palette's, so that it reads on a dark palette too.
std::uint32_t ChosenOr(std::uint32_t colour, std::uint32_t layoutDefault, const QColor& palette)
{
    if (colour != layoutDefault)
        return colour;
    return static_cast<std::uint32_t>(palette.red()) | static_cast<std::uint32_t>(palette.green()) << 8 |
           static_cast<std::uint32_t>(palette.blue()) << 16;
}

}  // namespace

std::uint32_t TableGrid::GetHeaderColor()
{
    return ChosenOr(GetLayout().GetHeaderFont().colour, Layout::DefaultHeaderFont().colour,
                    palette().color(QPalette::ButtonText));
}

std::uint32_t TableGrid::GetCellColor()
{
    return ChosenOr(GetLayout().GetCellFont().colour, Layout::DefaultCellFont().colour, palette().color(QPalette::Text));
}

int TableGrid::GetColumnKind(int col)
{
    Layout& layout = GetLayout();
    layout.Seek(col);
    return layout.GetCellType();
}

void TableGrid::SetColumnWidthValue(int col, double width)
{
    Layout& layout = GetLayout();
    layout.Seek(col);
    layout.SetWidthChars(width);
}

double TableGrid::GetColumnWidthValue(int col) { return GetLayout().ColumnAt(col).width * 0.01; }
int TableGrid::ColJust(int col) { return GetLayout().ColumnAt(col).just; }
QString TableGrid::GetColumnTitle(int col) { return GetLayout().ColumnAt(col).title; }

unsigned TableGrid::GetColumnBitmap(int col)
{
    FetchShownFields();
    Layout& layout = GetLayout();
    layout.Seek(col);
    return layout.GetBitmapId(CellRecord());
}

int TableGrid::GetColumnMaxLength(int col) { return GetVolume().GetField(FieldOf(col))->GetLength(); }

QString TableGrid::GetCellText(int col)
{
    Record& record = CellRecord();
    const std::uint16_t field = FieldOf(col);
    // A blank number shows blank, so that it can stay blank.
    switch (KindOf(col)) {
    case kKindNumber:
    case kKindCurrency:
    case kKindShort:
    case kKindLong:
        if (record.IsBlank(field))
            return QString();
        break;
    default: break;
    }
    return record.FormatBuf(field, kCellTextSize);
}

std::int32_t TableGrid::NumRows() { return GetVolume().GetRecordCount(); }

bool TableGrid::IsReloadColumn(int col) { return GetVolume().IsKeyField(FieldOf(col)); }

// --- Writes -----------------------------------------------------------------------

bool TableGrid::DeleteCurrentRow()
{
    const DbResult r = GetVolume().DeleteRecord();
    m_fetched = m_fetchedShown = false;
    return r == kDbOk;
}

bool TableGrid::DeleteSelectedRows()
{
    TableLock lock(GetVolume(), DbLockType::Write);
    if (!lock.IsAcquired())
        return false;
    return GridBase::DeleteSelectedRows();
}

bool TableGrid::CommitRow(std::int32_t row)
{
    if (!GoToRow(row))
        return false;
    Record& record = GetVolume().GetRecord();
    if (record.Read() != kDbOk)
        return false;
    m_fetched = true;
    // Rows move when another user adds or deletes records: the edited record
    // is the one the row showed, found again by its uid when it moved.
    const auto shownUid = static_cast<std::int32_t>(GridBase::GetRowData(row, false));
    if (shownUid != 0 && GetVolume().HasUid() && record.GetUid() != shownUid) {
        if (!GoToUid(shownUid) || record.Read() != kDbOk)
            return false;
        m_fetched = true;
    }
    // Only what the user edited: an untouched cell never overwrites its
    // field (blank numbers stay blank, values keep their precision, and a
    // second column on the same field does not undo the first).
    const int cols = GetColumnCount();
    for (int c = 0; c < cols; ++c) {
        if (!IsCellEdited(c, row))
            continue;
        const std::uint16_t field = FieldOf(c);
        DbResult r = kDbOk;
        switch (KindOf(c)) {
        case kKindText:
        case kKindText1:
        case kKindText6:
        case kKindDate:
        case kKindTime: r = record.SetString(field, GetCellTextAt(c, row)); break;
        case kKindNumber:
        case kKindCurrency: {
            const std::optional<double> value = GetCellFloat(c, row);
            r = value ? record.SetDouble(field, *value) : record.SetBlank(field);
            break;
        }
        case kKindShort: {
            const std::optional<std::int32_t> value = GetCellLong(c, row);
            r = value ? record.SetShort(field, static_cast<std::int16_t>(*value)) : record.SetBlank(field);
            break;
        }
        case kKindLong: {
            const std::optional<std::int32_t> value = GetCellLong(c, row);
            r = value ? record.SetLong(field, *value) : record.SetBlank(field);
            break;
        }
        default: break;
        }
        if (r != kDbOk)
            return false;
    }
    if (record.Modify() != kDbOk)
        return false;
    NotifyTableChanged();
    return true;
}

void TableGrid::NotifyTableChanged()
{
    if (m_owner)
        m_owner->NotifyTableChanged();
}

QString TableGrid::GetFindSection()
{
    return m_owner ? m_owner->GetFindSection() : QString();
}

bool TableGrid::HasSelection() { return CountSelectedRows() > 1 || CountSelectedColumns() > 1; }

bool TableGrid::ToggleTags()
{
    TableLock lock(GetVolume(), DbLockType::Read);
    if (!lock.IsAcquired())
        return false;
    return ToggleTagsOfSelection();
}

bool TableGrid::FindText(std::uint16_t field, const QString& text, bool bFromNext)
{
    (void)CommitPendingRow();   // an edit the table refused stays in its row, told by the write
    if (bFromNext && !GoToActiveRow())
        return false;
    Volume& volume = GetVolume();
    if (field > volume.NumFields())
        return false;
    const int r = volume.FindMatch(field, text, bFromNext, GetFindContaining() != 0);
    m_fetched = m_fetchedShown = false;
    if (r != 0) {
        WarningBox(kNotFoundId);
        return false;
    }
    const std::int32_t row = volume.GetSeqNo() - 1;
    ClearSelection();
    SetActiveRow(row);
    SelectRow(row, SelectMode::Replace);
    return true;
}

// The selected rows of an update, each with the table on its record. Rows
// that move while they are written are walked by uid, over the uid index: a
// row's place there never changes with the update, and a search on the index
// the table stands on costs neither a change of index nor a new snapshot of
// the table's order. The table goes back to its own index at the end.
class TableGrid::UidWalk {
public:
    UidWalk(TableGrid& grid, bool bByUid, std::uint16_t field) : m_grid(grid), m_volume(grid.GetVolume())
    {
        m_grid.BeginPositioned(false);
        if (!bByUid)
            return;
        m_bByUid = true;
        for (std::int32_t r = m_grid.NextSelectedRow(); r >= 0; r = m_grid.NextSelectedRow())
            m_uids.push_back(static_cast<std::int32_t>(m_grid.GetRowData(r, true)));
        std::sort(m_uids.begin(), m_uids.end());   // the uid index's order
        m_noted = m_volume.GetCurrentIndex();
        const std::uint16_t uidIndex = m_volume.IndexIdForKey(m_volume.UidField());
        m_bSwitched = field != m_volume.UidField() && uidIndex != 0 && uidIndex != m_noted
                      && m_volume.SwitchToIndex(uidIndex) == kDbOk;
    }
    ~UidWalk()
    {
        if (m_bSwitched)
            (void)m_volume.SwitchToIndex(m_noted);   // reported inside; the grid reloads after the walk
    }
    UidWalk(const UidWalk&) = delete;
    UidWalk& operator=(const UidWalk&) = delete;

    // Positions the table on the next row; false at the end or when a row is gone.
    bool Next()
    {
        if (!m_bByUid)
            return m_grid.NextPositioned() >= 0;
        if (m_next >= m_uids.size())
            return false;
        const std::int32_t uid = m_uids[m_next++];
        return uid != 0 && m_volume.FindUid(uid) == 0;
    }

private:
    TableGrid& m_grid;
    Volume& m_volume;
    bool m_bByUid = false;
    bool m_bSwitched = false;
    std::uint16_t m_noted = 0;
    std::vector<std::int32_t> m_uids;
    std::size_t m_next = 0;
};

TableGrid::UpdateCount TableGrid::GlobalUpdate(std::uint16_t field, const QString& text)
{
    UpdateCount count;
    Volume& volume = GetVolume();
    // Rows move when their key changes, and leave a filter they no longer
    // match: then the rows are found again by uid.
    const bool bByUid = volume.IsKeyField(field) || volume.HasRowFilter();
    TableLock lock(volume, DbLockType::Write);
    if (!lock.IsAcquired()) {
        count.bTableLocked = true;
        return count;
    }
    const int col = std::max(GetActiveCol(), 0);
    const std::int32_t activeRow = GetActiveRow();
    {
        // One commit for all the records; what was written before a Cancel or
        // a failure is kept, as it would be written record by record.
        const bool bTransaction = volume.BeginTransaction() == kDbOk;
        const auto busy = Seam<DbProgress>::Get().BeginBusy(LoadResString(kUpdatingId));
        Record& record = volume.GetRecord();
        UidWalk walk(*this, bByUid, field);
        while (walk.Next()) {
            m_fetched = m_fetchedShown = false;
            if (busy->IsCancelled())
                break;
            const DbResult locked = volume.TryLockRecord();
            if (locked == kDbErrRecLocked) {
                ++count.skipped;
                continue;
            }
            if (locked != kDbOk)
                break;
            const bool bWritten =
                record.Read() == kDbOk && record.SetText(field, text) == kDbOk && record.Modify() == kDbOk;
            (void)volume.UnlockRecord();   // reported inside; the lock goes with the cursor at the latest
            if (!bWritten)
                break;
            ++count.updated;
            busy->Step();
        }
        if (bTransaction && volume.CommitTransaction() != kDbOk) {   // shown inside
            // A commit that failed may leave the transaction open: its writes go.
            (void)volume.GetCursor().RollbackTransaction();
            count.bFailed = true;
            count.updated = 0;
        }
        m_fetched = m_fetchedShown = false;
    }
    if (count.updated == 0)
        return count;
    if (bByUid) {
        Reload(false);
        SetActiveCell(col, std::min(activeRow, std::max(NumRows() - 1, 0)));
    } else {
        GridRedrawLock redraw(*this);
        FillRows(-1);
    }
    NotifyTableChanged();
    return count;
}

// --- Type-ahead -------------------------------------------------------------------

bool TableGrid::event(QEvent* event)
{
    // Ctrl+C copies rows here, not the Edit menu's text copy.
    if (event->type() == QEvent::ShortcutOverride && GridKeys::IsGridKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return GridBase::event(event);
}

bool TableGrid::OnKey(QKeyEvent& event)
{
    // Before the type-ahead: Shift+Space selects the row, it types nothing.
    if (GridKeys::Handle(*this, event))
        return true;
    const QString text = event.text();
    const bool bPlain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (bPlain && text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
        if (m_searchRunning)
            return true;
        if (m_typeAhead.size() < kMaxTypeAhead) {
            // A space before anything was typed edits the cell.
            if (text == QLatin1String(" ") && m_typeAhead.isEmpty()) {
                StartEditing();
                return true;
            }
            m_typeAhead += text;
            SetStatusText(m_typeAhead);
        }
        // Each character restarts the delay; the timer is armed once and
        // re-aimed at its tick rather than restarted per keystroke.
        m_lastTypedMs = ClockMonotonicMs();
        if (!m_typeAheadTimer.isActive())
            m_typeAheadTimer.start(static_cast<int>(GetSearchTimeout()));
        return true;
    }
    return GridBase::OnKey(event);
}

void TableGrid::OnTypeAheadTimer()
{
    const auto timeout = static_cast<std::int64_t>(GetSearchTimeout());
    const std::int64_t quiet = ClockMonotonicMs() - m_lastTypedMs;
    if (quiet >= 0 && quiet < timeout) {
        m_typeAheadTimer.start(static_cast<int>(timeout - quiet));
        return;
    }
    RunTypeAhead();
}

Record& TableGrid::TypeAheadKey(Volume& volume)
{
    // Binding a record to eighty fields costs as much as the search: the key
    // is kept while it is bound to the table's fields as they are now.
    if (!m_seekKey || m_seekKey->GetVolume() != &volume || !volume.IsOpen() || !m_seekKey->IsAttached() ||
        &m_seekKey->GetBuffer().Fields() != &volume.GetCursor().GetFields())
        m_seekKey = std::make_unique<Record>(volume);
    return *m_seekKey;
}

void TableGrid::RunTypeAhead()
{
    m_typeAheadTimer.stop();
    if (m_typeAhead.isEmpty() || m_typeAhead == QLatin1String(" ")) {
        m_typeAhead.clear();
        SetStatusTextId(0);
        return;
    }
    m_searchRunning = true;
    (void)CommitPendingRow();   // as for Find
    QString text = m_typeAhead;
    text[0] = text[0].toUpper();
    Volume& volume = GetVolume();
    const std::uint16_t field = volume.GetSortField();
    int r = 0;
    if (field == volume.GetFirstKeyField() && volume.GetField(field)->GetStorageKind() == kFieldString) {
        // The first record at or after the text in the current order: its
        // row is all that is wanted, the rows shown are read when painted.
        Record& key = TypeAheadKey(volume);
        r = key.SetString(field, text) == kDbOk
                ? volume.SeekKey(key, 1, DbSearchCond::GreaterEqual, DbKeyRead::PositionOnly)
                : kDbErrRecNotFound;
    } else {
        r = volume.SeekText(field, text, false);
    }
    m_fetched = m_fetchedShown = false;
    if (r != 0) {
        QApplication::beep();
        SetStatusText(FormatResString(kTypeAheadNotFoundId, qUtf8Printable(text)));
    } else {
        if (const QString section = GetFindSection(); !section.isEmpty()) {
            SetFindFieldId(section, field);
            SetFindSearchValue(section, text);
            SetFindContaining(0);
        }
        // The selection follows the current cell to the row found.
        const std::int32_t row = volume.GetSeqNo() - 1;
        if (SetActiveRow(row)) {
            const int col = std::max(GetActiveCol(), 0);
            Select({col, row, col, row}, SelectMode::Replace);
        }
    }
    m_typeAhead.clear();
    m_searchRunning = false;
}
