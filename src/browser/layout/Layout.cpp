/*
 * Holds the columns, fonts and name of one table view, with a cursor that the column getters and
 * setters work on. Callers place the cursor with Seek, FindField or Next and then read or change
 * that column; a cursor past the end fails the check in GetColumn and Current. Setters and
 * structural edits mark the layout as changed, and Reset clears the mark. The table is kept by
 * pointer and must outlive the layout.
 */
#include "browser/layout/Layout.h"

#include "db/FieldDesc.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "db/formatters/FieldFmtr.h"
#include "browser/base/BrowserAssert.h"
#include "util/ResString.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileLayout, 0);

constexpr int kMaxDefaultChars = 15;

// Takes a wide integer so that the limits are applied before the value is narrowed to 16 bits;
// narrowing first could wrap a large width.
std::int16_t ClampWidth(long long hundredths)
{
    return static_cast<std::int16_t>(std::clamp<long long>(hundredths, ColumnInfo::kMinWidth, ColumnInfo::kMaxWidth));
}

}  // namespace

Layout::Layout(Volume& table, bool bAllFields) : m_volume(&table)
{
    const std::uint16_t n = table.NumFields();
    BrowserCheck(n > 0, kSite | __LINE__, "uNumFields");
    for (std::uint16_t f = 1; f <= n; ++f) {
        if (!table.GetField(f)->IsVisible())
            continue;
        if (!bAllFields && m_columns.size() >= kDefaultVisibleColumns)
            break;
        // These entries carry the field number for now; Reset below replaces them with full
        // default columns.
        m_columns.push_back(ColumnInfo::Init(static_cast<std::int16_t>(f)));
    }
    // A table without visible fields still gets one column, on field 1, which exists because of
    // the check on n.
    if (m_columns.empty())
        m_columns.push_back(ColumnInfo::Init(1));
    Reset();
}

Layout::Layout(Volume& table, std::vector<ColumnInfo> columns) : m_columns(std::move(columns)), m_volume(&table)
{
    // The columns are kept as passed, unlike in the other constructor, where Reset rebuilds them
    // from the fields.
    SetDefaultFontsAndName();
}

Layout Layout::LayoutOfFields(Volume& table, const std::vector<std::int16_t>& fields)
{
    std::vector<ColumnInfo> columns;
    for (std::int16_t f : fields)
        columns.push_back(ColumnInfo::Init(f));
    Layout layout(table, std::move(columns));
    // Fills in titles, widths and justification. Hidden fields and repeats in the list are kept,
    // and an empty list gives a layout without columns.
    layout.Reset();
    return layout;
}

FontDesc Layout::DefaultCellFont() { return FontDesc::Default(); }

FontDesc Layout::DefaultHeaderFont()
{
    FontDesc font = FontDesc::Default();
    font.bold = true;
    return font;
}

void Layout::SetDefaultFontsAndName()
{
    m_name = LoadResString(kDefaultNameId);
    m_cellFont = DefaultCellFont();
    m_headerFont = DefaultHeaderFont();
}

void Layout::Reset()
{
    SetDefaultFontsAndName();
    // Keeps the choice and order of the columns but drops their titles, widths and other options.
    for (ColumnInfo& column : m_columns)
        column = DefaultColumn(column.field);
    m_current = 0;
    m_changed = false;
}

ColumnInfo Layout::DefaultColumn(std::int16_t field) const
{
    ColumnInfo info = ColumnInfo::Init(field);
    FieldDesc* desc = m_volume->GetField(static_cast<std::uint16_t>(field));
    info.title = ColumnInfo::FitTitle(desc->GetDisplayName());
    // The cap applies to the field's width and not to the title. A display width of 40 with a
    // 4-character title gives max(15, 6) = 15 characters, stored as 1500; a width of 5 with a
    // 20-character title gives max(5, 22) = 22, stored as 2200.
    int chars = std::min<int>(desc->GetDisplayWidth(), kMaxDefaultChars);
    chars = std::max<int>(chars, static_cast<int>(info.title.size()) + 2);
    info.width = ClampWidth(chars * 100LL);
    switch (desc->GetDisplayKind()) {
    case kFieldString:
    case kFieldChoice: info.just = 0; break;
    case kFieldShort:
    case kFieldLong:
    case kFieldMoney:
    case kFieldNumber: info.just = 2; break;
    default: info.just = 1; break;
    }
    // Comes after the switch because a picture is centered whatever the kind of its field, even a
    // numeric one.
    if (desc->GetActiveFmtr().HasBitmap())
        info.just = 1;
    info.bitmapAsText = 0;
    return info;
}

void Layout::Next()
{
    // May stop one past the last column, which is how a walk over the columns ends.
    if (m_current < m_columns.size())
        ++m_current;
}

void Layout::Seek(int index)
{
    BrowserCheck(index >= 0 && index < NumCols(), kSite | __LINE__, "uIndex < NumCols()");
    m_current = static_cast<std::size_t>(index);
}

// Moves the cursor to the first column on the field; when there is none, it returns -1 and the
// cursor stays where it was.
int Layout::FindField(std::int16_t field)
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field == field) {
            m_current = i;
            return static_cast<int>(i);
        }
    }
    return -1;
}

ColumnInfo& Layout::Current()
{
    BrowserCheck(IsValid(), kSite | __LINE__, "IsValid()");
    return m_columns[m_current];
}

const ColumnInfo& Layout::GetColumn() const
{
    BrowserCheck(IsValid(), kSite | __LINE__, "IsValid()");
    return m_columns[m_current];
}

std::int16_t Layout::GetFieldNumber() const { return GetColumn().field; }
QString Layout::GetTitle() const { return GetColumn().title; }
std::int16_t Layout::GetJust() const { return GetColumn().just; }
bool Layout::GetBitmapAsText() const { return GetColumn().bitmapAsText != 0; }
std::int16_t Layout::GetWidth() const { return GetColumn().width; }
double Layout::GetWidthChars() const { return GetColumn().width * 0.01; }

void Layout::SetTitle(const QString& title)
{
    Current().title = ColumnInfo::FitTitle(title);
    m_changed = true;
}

void Layout::SetJust(std::int16_t just)
{
    Current().just = just;
    m_changed = true;
}

void Layout::SetBitmapAsText(bool bAsText)
{
    Current().bitmapAsText = bAsText ? 1 : 0;
    m_changed = true;
}

void Layout::SetWidth(int hundredths)
{
    Current().width = ClampWidth(hundredths);
    m_changed = true;
}

void Layout::SetWidthChars(double chars)
{
    // Rounds because a decimal width is seldom exact in binary: 1.15 * 100.0 comes out just below
    // 115 and would be cut to 114.
    Current().width = ClampWidth(std::llround(chars * 100.0));
    m_changed = true;
}

void Layout::SetColumn(const ColumnInfo& info)
{
    // Stores the column as given, without the title fitting and width limits of the single
    // setters, so the caller must pass values that already fit.
    Current() = info;
    m_changed = true;
}

QString Layout::Format(Record& record) const
{
    return record.Format(static_cast<std::uint16_t>(GetFieldNumber()));
}

std::uint16_t Layout::GetDisplayKind() const
{
    return m_volume->GetField(static_cast<std::uint16_t>(GetFieldNumber()))->GetDisplayKind();
}

std::uint16_t Layout::GetCellType() const
{
    FieldDesc* desc = m_volume->GetField(static_cast<std::uint16_t>(GetFieldNumber()));
    // Tested before the kind, so a choice field with bitmaps is a picture cell; with bitmapAsText
    // set it falls through to kCellStatic.
    if (!GetBitmapAsText() && desc->GetActiveFmtr().HasBitmap())
        return kCellPicture;
    switch (desc->GetDisplayKind()) {
    case kFieldString: return kCellText;
    case kFieldShort: return kCellShort;
    case kFieldLong: return kCellLong;
    case kFieldMoney: return kCellCurrency;
    case kFieldNumber: return kCellNumber;
    default: return kCellStatic;
    }
}

unsigned Layout::GetBitmapId(Record& record) const
{
    // Callers must test GetCellType first: a column set to show its bitmaps as text fails this
    // check too.
    BrowserCheck(GetCellType() == kCellPicture, kSite | __LINE__, "CellType() == CellType::TYPE_PICTURE");
    const auto field = static_cast<std::uint16_t>(GetFieldNumber());
    return m_volume->GetField(field)->GetActiveFmtr().GetBitmapId(record, field);
}

void Layout::InsertColumn(int position, const ColumnInfo& info)
{
    // A position equal to NumCols() appends. The cursor is an index and is not adjusted, so after
    // an insertion at or before it, it names a different column and has to be placed again.
    if (NumCols() >= kMaxColumns || position < 0 || position > NumCols())
        return;
    m_columns.insert(m_columns.begin() + position, info);
    m_changed = true;
}

void Layout::RemoveColumn(int position)
{
    // The last remaining column cannot be removed; such a request is ignored, as is a position out
    // of range.
    if (NumCols() <= 1 || position < 0 || position >= NumCols())
        return;
    m_columns.erase(m_columns.begin() + position);
    // Removing the last of 5 columns while the cursor is on it (4) moves the cursor to 3, so it
    // stays on a column.
    if (m_current >= m_columns.size())
        m_current = m_columns.size() - 1;
    m_changed = true;
}

void Layout::SetName(const QString& name)
{
    m_name = name.left(kMaxNameChars);
    m_changed = true;
}

void Layout::SetUid(std::int32_t uid)
{
    m_uid = uid;
    m_changed = true;
}

void Layout::SetViewType(std::int16_t viewType)
{
    m_viewType = viewType;
    m_changed = true;
}

// Fonts, name, uid and view type belong to the whole layout, so their setters work wherever the
// cursor is. They mark a change even when the new value equals the old one.
void Layout::SetCellFont(const FontDesc& font)
{
    m_cellFont = font;
    m_changed = true;
}

void Layout::SetHeaderFont(const FontDesc& font)
{
    m_headerFont = font;
    m_changed = true;
}
