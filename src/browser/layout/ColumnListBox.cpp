#include "browser/layout/ColumnListBox.h"

#include "browser/base/BrowserAssert.h"
#include "browser/layout/ColumnDlg.h"
#include "browser/layout/Layout.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, 43, 0);

// The record an item owns.
struct ColumnObject final : ListItemObject {
    explicit ColumnObject(const ColumnInfo& info) : column(info) {}
    ColumnInfo column;
};

}  // namespace

bool ColumnListBox::Attach(QWidget* dialog, unsigned id, Volume& table, bool bShowHeaders)
{
    m_volume = &table;
    m_showHeaders = bShowHeaders;
    if (!FindControl(dialog, id))
        return false;
    ListBox::Attach(dialog, id);
    EnableDrag(true, true);
    return true;
}

Volume& ColumnListBox::Table() const
{
    BrowserCheck(m_volume != nullptr, kSite | __LINE__, "poVol");
    return *m_volume;
}

QString ColumnListBox::ItemTextOf(const ColumnInfo& column) const
{
    if (m_showHeaders)
        return column.title;
    const FieldDesc* field = column.field > 0 ? Table().GetField(static_cast<std::uint16_t>(column.field)) : nullptr;
    return field ? field->GetDisplayName() : QString();
}

ColumnInfo ColumnListBox::GetColumn(int index) const
{
    BrowserCheck(GetCount() > 0, kSite | __LINE__, "GetCount()");
    const auto* object = dynamic_cast<const ColumnObject*>(GetItemObject(index));
    return object ? object->column : ColumnInfo::Init(0);
}

void ColumnListBox::SetColumn(const ColumnInfo& column, int index)
{
    BrowserCheck(GetCount() > 0, kSite | __LINE__, "GetCount()");
    index = index < 0 ? GetCurSel() : index;
    auto* object = dynamic_cast<ColumnObject*>(GetItemObject(index));
    if (!object)
        return;
    object->column = column;
    const QString text = ItemTextOf(column);
    if (text != GetItemText(index))
        SetItemText(text, index);
}

void ColumnListBox::AddColumn(const ColumnInfo& column, int index)
{
    auto object = std::make_unique<ColumnObject>(column);
    const QString text = ItemTextOf(column);
    if (index < 0 || index >= GetCount())
        AddObject(text, std::move(object), true);
    else
        InsertObject(index, text, std::move(object), true);
}

void ColumnListBox::AddDefaultColumn(std::int16_t field, int index)
{
    // The default column of the field, as a layout on the table makes it.
    Layout layout(Table(), false);
    AddColumn(layout.DefaultColumn(field), index);
}

void ColumnListBox::SetShowHeaders(bool bShow)
{
    if (bShow == m_showHeaders)
        return;
    m_showHeaders = bShow;
    List()->setUpdatesEnabled(false);
    for (int i = 0; i < GetCount(); ++i)
        if (const auto* object = dynamic_cast<const ColumnObject*>(GetItemObject(i)))
            SetItemText(ItemTextOf(object->column), i);
    List()->setUpdatesEnabled(true);
}

bool ColumnListBox::HasBitmap(int index) const
{
    if (GetCount() == 0)
        return false;
    return ColumnDlg::FieldHasBitmap(Table(), GetColumn(index).field);
}

std::vector<ColumnInfo> ColumnListBox::Columns() const
{
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < GetCount(); ++i)
        columns.push_back(GetColumn(i));
    return columns;
}
