/*
 * Finds, loads, checks and saves the stored column layouts of one view type. The free functions
 * position the LAYOUT volume on a record, and the manager's methods then read that record into a
 * LayoutRec of their own. Loading runs from the uid wanted, through the first stored layout of the
 * view type, to a default layout built from the table, and each record's columns are checked
 * before a Layout is made of them. Attach must come first, since loading and saving stop at
 * Table() without a table.
 */
#include "browser/layout/LayoutManager.h"

#include "browser/base/BrowserAssert.h"
#include "browser/layout/LayoutRec.h"
#include "browser/layout/LayoutVol.h"
#include "framework/base/WaitStatus.h"
#include "util/MessageBox.h"

#include <algorithm>
#include <utility>

namespace {

// The last part is left 0 so that each check can OR its own source line into the code.
constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileLayoutManager, 0);

// The layout's search, its record and its columns read in one read
// transaction, which costs as much as the reads themselves; ended before a
// warning waits for the user and by a save's write.
class OneRead {
public:
    explicit OneRead(Volume& volume) : m_volume(volume) { m_volume.BeginRead(); }
    ~OneRead() { m_volume.EndRead(); }
    OneRead(const OneRead&) = delete;
    OneRead& operator=(const OneRead&) = delete;

private:
    Volume& m_volume;
};

// Keeps a damaged count usable as a loop bound: a stored 250 gives 100 and a stored -3 gives 0,
// which callers treat as no columns.
int ColumnCount(const LayoutRec& rec)
{
    return std::clamp<int>(rec.GetNumColumns(), 0, Layout::kMaxColumns);
}

}  // namespace

bool HasLayoutsOfViewType(std::int16_t viewType, LayoutVol& layouts)
{
    LayoutRec rec(layouts);
    return ReadFirstLayoutOfViewType(viewType, layouts, rec);
}

// The view type leads the table's primary key, so its records adjoin: the seek finds the first one
// and the walk ends at the first record of another type.
bool ReadFirstLayoutOfViewType(std::int16_t viewType, LayoutVol& layouts, LayoutRec& rec)
{
    if (layouts.SeekShort(LayoutVol::kViewType, viewType, false) != 0)
        return false;
    // The blank record every open table keeps is no layout: a stored layout
    // has at least one column.
    for (;;) {
        if (rec.Read() != kDbOk || rec.GetViewType() != viewType)
            return false;
        if (rec.GetNumColumns() > 0)
            return true;
        if (layouts.Next() != kDbOk)
            return false;
    }
}

// The record read here is local, so callers rely on the position left in the volume and read the
// record again for themselves.
bool LayoutExists(std::int32_t uid, std::int16_t viewType, LayoutVol& layouts)
{
    if (layouts.FindUid(uid) != 0)
        return false;
    LayoutRec rec(layouts);
    return rec.Read() == kDbOk && rec.GetViewType() == viewType;
}

LayoutManager::LayoutManager(LayoutVol& layouts) : m_layouts(layouts) {}

void LayoutManager::Attach(Volume& table, std::int16_t viewType)
{
    m_table = &table;
    m_viewType = viewType;
}

Volume& LayoutManager::Table() const
{
    BrowserCheck(m_table != nullptr, kSite | __LINE__, "poVol");
    return *m_table;
}

bool LayoutManager::IsCurrentDefault() const
{
    // Without the validity test, two unset uids (-1 and -1) would compare as equal.
    return IsDefaultLayoutValid() && m_defaultUid == m_currentUid;
}

std::unique_ptr<Layout> LayoutManager::LoadDefaultLayout()
{
    BrowserCheck(IsDefaultLayoutValid(), kSite | __LINE__, "IsDefaultLayoutValid()");
    // Passing true makes a missing default return null with a warning instead of falling back to
    // another layout.
    return LoadLayout(m_defaultUid, true);
}

std::unique_ptr<Layout> LayoutManager::LoadLayout(std::int32_t uid, bool bDefault)
{
    Table();
    // The current uid may itself still be -1. LoadLayout(0, false) then skips the lookup and goes
    // on to the first stored layout of the view type or, if there is none, to a new default.
    if (uid <= 0)
        uid = m_currentUid;
    LayoutRec rec(m_layouts);
    const OneRead read(m_layouts);
    if (uid != -1 && LayoutExists(uid, m_viewType, m_layouts) && rec.Read() == kDbOk)
        return LoadFromRecord(rec);
    if (uid == m_defaultUid && bDefault) {
        m_layouts.EndRead();
        WarningBox(kDefaultMissingId);
        return nullptr;
    }
    if (ReadFirstLayoutOfViewType(m_viewType, m_layouts, rec))
        return LoadFromRecord(rec);
    return MakeDefaultLayout(true);
}

// Refuses the whole set if one column is unusable, because a Layout must not hold a field number
// the table lacks. The blob may be longer than needed but not shorter: 3 columns need 420 bytes,
// so 419 give none.
std::optional<std::vector<ColumnInfo>> LayoutManager::ReadColumns(LayoutRec& rec, int count)
{
    const QByteArray bytes = rec.ReadColumnBytes();
    if (bytes.size() < static_cast<qsizetype>(count) * ColumnInfo::kSize)
        return std::nullopt;
    const std::uint16_t numFields = Table().NumFields();
    std::vector<ColumnInfo> columns;
    columns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::optional<ColumnInfo> column = ColumnInfo::FromBytes(bytes.constData() + i * ColumnInfo::kSize);
        if (!column || column->field < 1 || column->field > numFields || column->just < 0 || column->just > 2)
            return std::nullopt;
        // An odd width does no harm to the data, so it is pulled into range and the column kept.
        column->width = std::clamp(column->width, ColumnInfo::kMinWidth, ColumnInfo::kMaxWidth);
        columns.push_back(std::move(*column));
    }
    return columns;
}

std::unique_ptr<Layout> LayoutManager::LoadFromRecord(LayoutRec& rec)
{
    int n = ColumnCount(rec);
    if (n == 0 || rec.GetViewType() != m_viewType) {
        m_layouts.EndRead();
        WarningBox(n == 0 ? kNoColumnsId : kWrongViewId);
        // This reuses rec, so the count is taken again below and the uid, name and fonts come from
        // the replacement record.
        if (!ReadFirstLayoutOfViewType(m_viewType, m_layouts, rec) || ColumnCount(rec) == 0)
            return MakeDefaultLayout(true);
        n = ColumnCount(rec);
    }
    const std::int32_t uid = rec.GetUid();
    std::optional<std::vector<ColumnInfo>> columns = ReadColumns(rec, n);
    if (!columns) {
        // A column record the table cannot show: the default columns under
        // the stored layout's uid, so that saving them repairs the record.
        m_layouts.EndRead();
        WarningBox(kNoColumnsId);
        std::unique_ptr<Layout> layout = MakeDefaultLayout(false);
        layout->SetUid(uid);
        layout->SetName(rec.GetName());
        // Cleared last, because setting the uid and name raises the flag.
        layout->SetChanged(false);
        m_currentUid = uid;
        return layout;
    }
    m_currentUid = uid;
    // The constructor names the layout "Default" and gives it the default fonts, so the stored
    // name and fonts have to be set afterwards.
    auto layout = std::make_unique<Layout>(Table(), std::move(*columns));
    layout->SetName(rec.GetName());
    layout->SetUid(uid);
    layout->SetViewType(rec.GetViewType());
    layout->SetCellFont(rec.GetCellFont());
    layout->SetHeaderFont(rec.GetHeaderFont());
    layout->SetChanged(false);
    return layout;
}

// Updates the record with the layout's uid, or inserts one if that uid is not stored under this
// view type. The fields are set before the columns are written, because that write already stores
// the record buffer.
bool LayoutManager::SaveLayout(Layout& layout)
{
    Table();
    WaitStatus wait(kSavingId);
    LayoutRec rec(m_layouts);
    if (LayoutExists(layout.GetUid(), m_viewType, m_layouts)) {
        if (rec.Read() != kDbOk)
            return false;
    } else {
        if (rec.InsertEmpty(false) != 0)
            return false;
        // Handed over before the columns are written, so that another save after a failed write
        // finds this record and does not insert a second one.
        layout.SetUid(rec.GetUid());
        m_currentUid = rec.GetUid();
    }
    rec.SetViewType(m_viewType);
    rec.SetName(layout.GetName());
    rec.SetEnumAsText();
    rec.SetCellFont(layout.GetCellFont());
    rec.SetHeaderFont(layout.GetHeaderFont());
    std::vector<ColumnInfo> columns = layout.Columns();
    if (columns.size() > static_cast<std::size_t>(Layout::kMaxColumns))
        columns.resize(Layout::kMaxColumns);
    if (rec.WriteColumns(columns) != kDbOk || rec.Modify() != kDbOk)
        return false;   // the engine has reported it; the layout stays changed
    layout.SetChanged(false);
    return true;
}

std::unique_ptr<Layout> LayoutManager::MakeDefaultLayout(bool bSave)
{
    // False limits the layout to the first 10 visible fields.
    auto layout = std::make_unique<Layout>(Table(), false);
    layout->SetViewType(m_viewType);
    if (bSave)
        (void)SaveLayout(*layout);   // used either way: one that could not be stored stays changed, to be saved later
    return layout;
}
