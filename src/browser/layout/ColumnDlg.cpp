#include "browser/layout/ColumnDlg.h"

#include "browser/layout/Layout.h"
#include "browser/layout/LayoutGrid.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "db/formatters/FieldFmtr.h"
#include "framework/base/NotifyCodes.h"

#include <cmath>

std::int16_t ColumnDlg::CharsToHundredths(double chars)
{
    return static_cast<std::int16_t>(std::lround(chars * 100.0));
}

bool ColumnDlg::FieldHasBitmap(Volume& table, std::int16_t field)
{
    const FieldDesc* desc = field > 0 ? table.GetField(static_cast<std::uint16_t>(field)) : nullptr;
    if (!desc)
        return false;
    const FieldFmtr* formatter = desc->GetFmtr() ? desc->GetFmtr() : desc->GetDefaultFmtr();
    return formatter && formatter->HasBitmap();
}

ColumnDlg::ColumnDlg(LayoutGrid& grid, const DialogTemplate& tmpl) : Dialog(&grid, tmpl), m_grid(grid) {}

unsigned ColumnDlg::InitControls()
{
    m_bitmapCheck.Attach(this, kIdBitmapAsText);
    m_widthEdit.Attach(this, kIdWidth, 2, 2, 1.00, 99.00);
    m_headerEdit.Attach(this, kIdHeader, ColumnInfo::kMaxTitleChars, FilterEdit::kAnything);
    m_just.Init(this, kIdJustLeft, 3);
    (void)m_fields.Attach(this, kIdFields, m_grid.GetVolume(), FieldListBox::VisibleOnly(), true, nullptr, true);   // the template has it
    if (SeekActiveColumn())
        m_fields.FindItemData(static_cast<std::uint32_t>(m_grid.GetLayout().GetFieldNumber()), true);
    ShowColumn();
    return kIdFields;
}

bool ColumnDlg::SeekActiveColumn()
{
    Layout& layout = m_grid.GetLayout();
    const int col = m_grid.GetActiveCol();
    if (col < 0 || col >= layout.NumCols())
        return false;
    layout.Seek(col);
    return true;
}

void ColumnDlg::ShowColumn()
{
    const int selected = m_fields.GetCurSel();
    const auto field = static_cast<std::int16_t>(selected >= 0 ? m_fields.GetItemData(selected) : 0);
    const ColumnInfo column = ColumnForField(field);
    m_widthEdit.SetValue(column.width * 0.01, false);
    m_just.SetCheck(column.just);
    m_headerEdit.SetText(column.title);
    if (QCheckBox* box = m_bitmapCheck.Box()) {
        box->setChecked(column.bitmapAsText != 0);
        box->setEnabled(FieldHasBitmap(m_grid.GetVolume(), field));
    }
}

ColumnInfo ColumnDlg::ReadColumn() const
{
    const int selected = m_fields.GetCurSel();
    ColumnInfo column = ColumnInfo::Init(static_cast<std::int16_t>(selected >= 0 ? m_fields.GetItemData(selected) : 0));
    column.width = CharsToHundredths(m_widthEdit.GetValue());
    column.just = static_cast<std::int16_t>(std::max(0, m_just.GetCheck()));
    column.title = ColumnInfo::FitTitle(m_headerEdit.GetText());
    column.bitmapAsText = m_bitmapCheck.Box() && m_bitmapCheck.Box()->isChecked() ? 1 : 0;
    return column;
}

void ColumnDlg::Apply() { ApplyColumn(ReadColumn()); }

void ColumnDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id != kIdFields)
        return;
    if (IsSelChangeNotify(command.code))
        ShowColumn();
    else if (IsDblClkNotify(command.code))
        Choose();
}

bool ColumnDlg::CheckOK()
{
    Apply();
    return true;
}
