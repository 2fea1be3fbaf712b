#include "browser/layout/EditLayoutDlg.h"

#include "browser/base/BrowserAssert.h"
#include "browser/base/BrowserSettings.h"
#include "browser/layout/ColumnDlg.h"
#include "browser/layout/Layout.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutRec.h"
#include "browser/layout/LayoutVol.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/WndHelpers.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/stddialogs/FontDlg.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, 44, 0);
constexpr unsigned kLayoutNotFoundId = 12892;   // "Layout "%ld" not found!"
constexpr unsigned kEditLayoutTitleId = 12888;  // "Edit Layout"

using D = EditLayoutDlg;
constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "View:", .row = 0, .col = 0},
    {.id = D::kIdView, .kind = CtrlKind::Label, .row = 0, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Name:", .row = 1, .col = 0},
    {.id = D::kIdName, .kind = CtrlKind::Edit, .limit = 25, .row = 1, .col = 1, .colSpan = 2},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "A&vailable Columns", .row = 2, .col = 0},
    {.id = D::kIdFields, .kind = CtrlKind::List, .style = kCtlSort, .row = 3, .col = 0, .rowSpan = 4},
    {.id = D::kIdInsert, .kind = CtrlKind::Button, .caption = "&Insert >>", .row = 3, .col = 1},
    {.id = D::kIdRemove, .kind = CtrlKind::Button, .caption = "<< &Remove", .row = 4, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Selected Columns", .row = 2, .col = 2},
    {.id = D::kIdColumns, .kind = CtrlKind::List, .row = 3, .col = 2, .rowSpan = 4},
    {.id = D::kIdShowHeaders, .kind = CtrlKind::CheckBox, .caption = "Display C&olumn Headers", .row = 7, .col = 2},
    {.id = D::kIdOptions, .kind = CtrlKind::GroupBox, .caption = "Column Options for Field '%s'", .row = 8, .col = 0,
     .colSpan = 3},
    {.id = D::kIdHeaderLabel, .kind = CtrlKind::Label, .caption = "Hea&der:", .row = 9, .col = 0},
    {.id = D::kIdHeader, .kind = CtrlKind::Edit, .limit = 63, .row = 9, .col = 1, .colSpan = 2},
    {.id = D::kIdWidthLabel, .kind = CtrlKind::Label, .caption = "&Width:", .row = 10, .col = 0},
    {.id = D::kIdWidth, .kind = CtrlKind::Edit, .row = 10, .col = 1},
    {.id = D::kIdUnits, .kind = CtrlKind::Label, .caption = "characters", .row = 10, .col = 2},
    {.id = D::kIdJustGroup, .kind = CtrlKind::GroupBox, .caption = "Justification", .row = 11, .col = 0},
    {.id = D::kIdJustLeft, .kind = CtrlKind::Radio, .caption = "Le&ft", .style = kCtlGroup, .row = 12, .col = 0},
    {.id = D::kIdJustCenter, .kind = CtrlKind::Radio, .caption = "C&enter", .row = 12, .col = 1},
    {.id = D::kIdJustRight, .kind = CtrlKind::Radio, .caption = "Righ&t", .row = 12, .col = 2},
    {.id = D::kIdBitmapAsText, .kind = CtrlKind::CheckBox, .caption = "Display &Bitmap As Text", .row = 13, .col = 0,
     .colSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 3},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 3},
    {.id = D::kIdCellFonts, .kind = CtrlKind::Button, .caption = "&Cell Fonts", .row = 2, .col = 3},
    {.id = D::kIdHeaderFonts, .kind = CtrlKind::Button, .caption = "&Header Fonts", .row = 3, .col = 3},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = D::kTemplateId, .caption = "Edit Layout", .controls = kControls};

// The [Browser] DisplayColHeaders value, read once and kept for the run.
int& ShowHeadersKept()
{
    static int value = GetDisplayColHeaders();
    return value;
}

}  // namespace

EditLayoutDlg::EditLayoutDlg(QWidget* parent, Volume& table, LayoutRec& record, const QString& caption)
    : Dialog(parent, kTemplate),
      m_table(table),
      m_record(record),
      m_caption(caption),
      m_cellFont(record.GetCellFont()),
      m_headerFont(record.GetHeaderFont())
{
}

unsigned EditLayoutDlg::InitControls()
{
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    const bool bShowHeaders = ShowHeadersKept() != 0;
    (void)m_columns.Attach(this, kIdColumns, m_table, bShowHeaders);   // the template has both lists
    m_showHeaders.Attach(this, kIdShowHeaders);
    m_showHeaders.Box()->setChecked(bShowHeaders);
    (void)m_fields.Attach(this, kIdFields, m_table, FieldListBox::VisibleOnly(), true, nullptr, true);
    m_fields.EnableDrag(true, false);
    m_bitmapCheck.Attach(this, kIdBitmapAsText);
    m_width.Attach(this, kIdWidth, 2, 2, 1.00, 99.00);
    m_header.Attach(this, kIdHeader, ColumnInfo::kMaxTitleChars, FilterEdit::kAnything);
    m_just.Init(this, kIdJustLeft, 3);
    if (auto* group = FindControlAs<QGroupBox>(this, kIdOptions))
        m_optionsFormat = group->title();
    m_name.Attach(this, kIdName, Layout::kMaxNameChars, FilterEdit::kAnything);
    m_name.SetText(m_record.GetName());
    const QFont varFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SetItemFont(kIdView, &varFont);
    SetItemText(kIdView, GetViewTitle(m_record.GetViewType()));
    const int n = m_record.GetNumColumns();
    if (n > 0) {
        const QByteArray bytes = m_record.ReadColumnBytes();
        for (int i = 0; i < n && (i + 1) * ColumnInfo::kSize <= bytes.size(); ++i)
            if (std::optional<ColumnInfo> column = ColumnInfo::FromBytes(bytes.constData() + i * ColumnInfo::kSize))
                m_columns.AddColumn(*column, -1);
    }
    if (m_columns.GetCount() > 0) {
        m_columns.SetCurSel(0);
        ShowColumn();
    } else {
        ShowNoColumn();
    }
    UpdateButtons();
    return kIdName;
}

void EditLayoutDlg::ShowOptionsFor(const QString& name)
{
    QString text = m_optionsFormat;
    text.replace(QStringLiteral("%s"), name);
    if (auto* group = FindControlAs<QGroupBox>(this, kIdOptions))
        group->setTitle(text);
}

void EditLayoutDlg::PutColumn(int mode, int index)
{
    const int n = m_columns.GetCount();
    if (index < 0 && n > 0)
        index = m_columns.GetCurSel();
    m_changed = true;
    if (mode == 2) {
        if (n == 0 || index < 0)
            return;
        ColumnInfo column = m_columns.GetColumn(index);
        const QCheckBox* box = m_bitmapCheck.Box();
        column.bitmapAsText = box && box->isChecked() && box->isEnabled() ? 1 : 0;
        column.just = static_cast<std::int16_t>(std::max(0, m_just.GetCheck()));
        column.width = ColumnDlg::CharsToHundredths(m_width.GetValue());
        column.title = ColumnInfo::FitTitle(m_header.GetText());
        m_columns.SetColumn(column, index);
        return;
    }
    const int selected = m_fields.GetCurSel();
    if (selected < 0)
        return;
    const auto field = static_cast<std::int16_t>(m_fields.GetItemData(selected));
    m_columns.AddDefaultColumn(field, mode == 0 ? -1 : index + 1);
    if (selected + 1 < m_fields.GetCount())
        m_fields.SetCurSel(selected + 1);
    ShowColumn();
}

void EditLayoutDlg::RemoveColumn()
{
    if (m_columns.GetCount() == 0)
        return;
    m_columns.FreeItemObject(m_columns.GetCurSel(), true);
    if (m_columns.GetCount() == 0)
        ShowNoColumn();
    else
        ShowColumn();
    m_changed = true;
}

void EditLayoutDlg::ShowColumn()
{
    BrowserCheck(m_columns.GetCount() > 0, kSite | __LINE__, "oCurCols.GetCount()");
    const ColumnInfo column = m_columns.GetColumn();
    UpdateBitmapCheck();
    if (QCheckBox* box = m_bitmapCheck.Box())
        box->setChecked(column.bitmapAsText != 0);
    m_header.SetText(column.title);
    m_width.SetValue(column.width * 0.01, false);
    m_just.SetCheck(column.just);
    const FieldDesc* field = column.field > 0 ? m_table.GetField(static_cast<std::uint16_t>(column.field)) : nullptr;
    ShowOptionsFor(field ? field->GetDisplayName() : QString());
}

void EditLayoutDlg::ShowNoColumn()
{
    UpdateBitmapCheck();
    if (QCheckBox* box = m_bitmapCheck.Box())
        box->setChecked(false);
    m_header.SetText(QString());
    m_width.SetValue(0, false);
    ShowOptionsFor(QStringLiteral("No Field Selected"));
}

void EditLayoutDlg::UpdateBitmapCheck()
{
    EnableItem(kIdBitmapAsText, m_columns.GetCount() > 0 && m_columns.HasBitmap());
}

void EditLayoutDlg::UpdateButtons()
{
    const int n = m_columns.GetCount();
    const bool bNamed = !m_name.GetText().trimmed().isEmpty();
    QWidget* focus = focusWidget();
    if ((n == 0 || !bNamed) && focus && (focus == Item(1) || focus == Item(kIdRemove)))
        if (QWidget* cancel = Item(2))
            cancel->setFocus();
    UpdateBitmapCheck();
    EnableItem(1, n > 0 && bNamed);
    for (const unsigned id : {unsigned(kIdRemove), unsigned(kIdWidth), unsigned(kIdWidthLabel), unsigned(kIdUnits),
                              unsigned(kIdHeader), unsigned(kIdHeaderLabel), unsigned(kIdJustGroup),
                              unsigned(kIdOptions)})
        EnableItem(id, n > 0);
    m_just.EnableAll(n > 0);
    const bool bInsert = n < Layout::kMaxColumns;
    if (!bInsert && focus && focus == Item(kIdInsert))
        if (QWidget* cancel = Item(2))
            cancel->setFocus();
    EnableItem(kIdInsert, bInsert);
}

void EditLayoutDlg::ChooseFont(bool bHeader)
{
    FontDesc& font = bHeader ? m_headerFont : m_cellFont;
    FontDlg dialog(this, font, FontDlg::kColorOnly, LoadResString(bHeader ? kHeaderFontTitleId : kCellFontTitleId));
    if (dialog.Execute())
        font = dialog.GetFontDesc();
}

void EditLayoutDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdInsert: PutColumn(1, -1); break;
    case kIdRemove: RemoveColumn(); break;
    case kIdHeaderFonts: ChooseFont(true); break;
    case kIdCellFonts: ChooseFont(false); break;
    case kIdShowHeaders: {
        const bool bShow = m_showHeaders.Box()->isChecked();
        ShowHeadersKept() = bShow ? 1 : 0;
        SetDisplayColHeaders(bShow ? 1 : 0);
        m_columns.SetShowHeaders(bShow);
        return;
    }
    case kIdFields:
        if (!IsDblClkNotify(command.code))
            return;
        if (m_columns.GetCount() < Layout::kMaxColumns)
            PutColumn(0, -1);
        break;
    case kIdColumns:
        if (m_columns.GetCount() == 0)
            break;
        if (IsSelChangeNotify(command.code)) {
            PutColumn(2, m_columns.GetPrevSel());
            ShowColumn();
        } else if (IsReselectNotify(command.code)) {
            PutColumn(2, -1);
        } else if (IsDblClkNotify(command.code)) {
            RemoveColumn();
        } else {
            return;
        }
        break;
    case kIdName:
        if (!IsEditChangeNotify(command.code))
            return;
        break;
    default: return;
    }
    UpdateButtons();
}

bool EditLayoutDlg::OnWinMessage(WinMessageEvent& message)
{
    const auto source = static_cast<unsigned>(message.WParam());
    const QPoint point = ListBox::DragPoint();
    switch (message.Message()) {
    case kMsgDragQueryDrop:
        if (source == kIdFields && m_columns.GetCount() >= Layout::kMaxColumns)
            message.SetResult(0);
        else
            message.SetResult(m_columns.ItemFromPoint(point) != -1 || m_fields.ItemFromPoint(point) != -1 ? 1 : 0);
        return true;
    case kMsgDragDrop:
        message.SetResult(1);
        if (source == kIdColumns) {
            RemoveColumn();
            UpdateButtons();
        } else if (source == kIdFields && m_columns.GetCount() < Layout::kMaxColumns) {
            const int target = m_columns.ItemFromPoint(point);
            if (target == -1) {
                message.SetResult(0);
                return true;
            }
            if (target >= 0) {
                m_columns.SetCurSel(target);
                PutColumn(1, -1);
            } else {
                PutColumn(0, -1);
            }
            UpdateButtons();
        }
        return true;
    default: return false;
    }
}

bool EditLayoutDlg::CheckOK()
{
    const int n = m_columns.GetCount();
    if (n == 0)
        return false;
    PutColumn(2, -1);
    // Another dialog may have moved the LAYOUT table meanwhile.
    if (Volume* layouts = m_record.GetVolume(); layouts && layouts->FindUid(m_record.GetUid()) != 0)
        return false;
    if (m_record.WriteColumns(m_columns.Columns()) != kDbOk)
        return false;
    m_record.SetCellFont(m_cellFont);
    m_record.SetHeaderFont(m_headerFont);
    m_record.SetName(m_name.GetText());
    return m_record.Modify() == kDbOk;
}

bool CheckLayoutExists(std::int32_t uid, std::int16_t viewType)
{
    if (LayoutExists(uid, viewType, GetLayoutVol()))
        return true;
    WarningBox(kLayoutNotFoundId, static_cast<long>(uid));
    return false;
}

bool RunEditLayout(QWidget* parent, Layout& layout)
{
    if (!CheckLayoutExists(layout.GetUid(), layout.GetViewType()))
        return false;
    LayoutRec record(GetLayoutVol());
    if (record.Read() != kDbOk)
        return false;
    EditLayoutDlg dialog(parent, layout.GetVolume(), record, LoadResString(kEditLayoutTitleId));
    return dialog.Execute() && dialog.IsChanged();
}
