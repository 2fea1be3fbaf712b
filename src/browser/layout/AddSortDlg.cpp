#include "browser/layout/AddSortDlg.h"

#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WinMessageEvent.h"
#include "util/MessageBox.h"

namespace {

using D = AddSortDlg;
constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "A&vailable Fields", .row = 0, .col = 0},
    {.id = D::kIdFields, .kind = CtrlKind::List, .style = kCtlSort, .row = 1, .col = 0, .rowSpan = 4},
    {.id = D::kIdInsert, .kind = CtrlKind::Button, .caption = "&Insert >>", .row = 1, .col = 1},
    {.id = D::kIdRemove, .kind = CtrlKind::Button, .caption = "<< &Remove", .row = 2, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Selected Fields", .row = 0, .col = 2},
    {.id = D::kIdSortFields, .kind = CtrlKind::List, .row = 1, .col = 2, .rowSpan = 4},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 5, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 5, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = D::kTemplateId, .caption = "Add Sort", .controls = kControls};

}  // namespace

AddSortDlg::AddSortDlg(Volume& table) : Dialog(nullptr, kTemplate), m_table(table) {}

unsigned AddSortDlg::InitControls()
{
    m_fields.Attach(this, kIdFields);
    m_fields.EnableDrag(true, false);
    m_sortFields.Attach(this, kIdSortFields);
    m_sortFields.EnableDrag(true, true);
    const std::uint16_t count = m_table.NumFields();
    for (std::uint16_t number = 1; number <= count; ++number) {
        const FieldDesc* field = m_table.GetField(number);
        if (field && field->IsSortable() && !field->IsBlob() && field->IsVisible())
            m_fields.AddItem(field->GetDisplayName(), number);
    }
    if (m_fields.GetCount() > 0) {
        m_fields.SetCurSel(0);
    } else {
        ErrorBox("There is no sortable fields defined.");
        PostOKCancel(false);
    }
    UpdateButtons();
    return kIdFields;
}

void AddSortDlg::MoveField(int mode, int index)
{
    const int c = m_sortFields.GetCount();
    if (index < 0 && c > 0)
        index = m_sortFields.GetCurSel();
    const int selected = m_fields.GetCurSel();
    if (selected < 0)
        return;
    const QString text = m_fields.GetItemText(selected);
    const std::uint32_t number = m_fields.GetItemData(selected);
    if (mode == 1)
        m_sortFields.InsertItem(c == 0 ? 0 : index + 1, text, number, true);
    else
        m_sortFields.AddItem(text, number, true);
    m_fields.DeleteItem(selected);
    UpdateButtons();
}

void AddSortDlg::RemoveField()
{
    const int selected = m_sortFields.GetCurSel();
    if (selected < 0)
        return;
    m_fields.AddItem(m_sortFields.GetItemText(selected), m_sortFields.GetItemData(selected));
    m_sortFields.DeleteItem(selected);
    UpdateButtons();
}

std::vector<std::uint16_t> AddSortDlg::SortFields() const
{
    std::vector<std::uint16_t> fields;
    for (int i = 0; i < m_sortFields.GetCount(); ++i)
        fields.push_back(static_cast<std::uint16_t>(m_sortFields.GetItemData(i)));
    return fields;
}

void AddSortDlg::UpdateButtons()
{
    const int c = m_sortFields.GetCount();
    QWidget* focus = focusWidget();
    if (c == 0 && focus && (focus == Item(1) || focus == Item(kIdRemove)))
        if (QWidget* cancel = Item(2))
            cancel->setFocus();
    EnableItem(1, c > 0);
    EnableItem(kIdRemove, c > 0);
    const bool bInsert = c < kMaxSortFields && m_fields.GetCount() > 0;
    if (!bInsert && focus && focus == Item(kIdInsert))
        if (QWidget* cancel = Item(2))
            cancel->setFocus();
    EnableItem(kIdInsert, bInsert);
}

bool AddSortDlg::InsideList(const ListBox& list) const
{
    return list.ItemFromPoint(ListBox::DragPoint()) != -1;
}

void AddSortDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdInsert:
        if (m_sortFields.GetCount() < kMaxSortFields)
            MoveField(1, -1);
        break;
    case kIdFields:
        if (IsDblClkNotify(command.code) && m_sortFields.GetCount() < kMaxSortFields)
            MoveField(0, -1);
        break;
    case kIdSortFields:
        if (IsDblClkNotify(command.code))
            RemoveField();
        break;
    case kIdRemove: RemoveField(); break;
    default: break;
    }
}

bool AddSortDlg::OnWinMessage(WinMessageEvent& message)
{
    const auto source = static_cast<unsigned>(message.WParam());
    switch (message.Message()) {
    case kMsgDragQueryDrop:
        if (source == kIdFields && m_sortFields.GetCount() >= kMaxSortFields)
            message.SetResult(0);
        else
            message.SetResult(InsideList(m_sortFields) || InsideList(m_fields) ? 1 : 0);
        return true;
    case kMsgDragDrop:
        message.SetResult(1);
        if (source == kIdSortFields) {
            RemoveField();
        } else if (source == kIdFields && m_sortFields.GetCount() < kMaxSortFields) {
            const int target = m_sortFields.ItemFromPoint(ListBox::DragPoint());
            if (target == -1) {
                message.SetResult(0);
            } else if (target >= 0) {
                m_sortFields.SetCurSel(target);
                MoveField(1, -1);
            } else {
                MoveField(0, -1);
            }
        }
        return true;
    default: return false;
    }
}

bool AddSortDlg::CheckOK()
{
    const std::vector<std::uint16_t> key = SortFields();
    const int n = static_cast<int>(key.size());
    if (n == 0)
        return false;
    if (n > kMaxSortFields) {
        ErrorBox("A sort cannot have more than %u fields.", unsigned(kMaxSortFields));
        return false;
    }
    if (m_table.FindIndex(key.data(), n) != 0) {
        ErrorBox("There is already an index that includes the fields \"%s\".",
                 m_table.BuildKeyName(key.data(), n).toUtf8().constData());
        return false;
    }
    return m_table.AddIndex(key.data(), n, kIndexSecondary) == kDbOk;
}
