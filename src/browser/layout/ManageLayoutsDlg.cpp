/*
 * Runs the Select Layout dialog over the records of one view type. InitControls fills a sorted
 * list whose items carry the layouts' uids, and the buttons add, copy, edit and delete records
 * directly in the table. One record buffer, m_record, serves the listing, the editing and the
 * final choice, so each step reads it afresh before relying on it. On Done, CheckOK reads the
 * chosen record into it, and GetChosenLayout then builds the layout from there.
 */
#include "browser/layout/ManageLayoutsDlg.h"

#include "browser/layout/EditLayoutDlg.h"
#include "browser/layout/Layout.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QFontDatabase>

namespace {

constexpr unsigned kAddTitleId = 12887;        // "Add Layout"
constexpr unsigned kEditTitleId = 12888;       // "Edit Layout"
constexpr unsigned kDuplicateTitleId = 12889;  // "Duplicate Layout"
constexpr unsigned kDeleteQuestionId = 12890;  // "Delete selected layout?"
constexpr unsigned kDeleteDefaultId = 12891;   // "You are about to delete the default layout.  Are you sure?"
constexpr unsigned kNoneId = 11335;            // "None"

using D = ManageLayoutsDlg;
// The two Default Layout labels start hidden, yet their text is still kept up to date. Button 1 is
// the one UpdateButtons enables as Done.
constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Current Layout:", .row = 0, .col = 0},
    {.id = D::kIdCurrent, .kind = CtrlKind::Label, .caption = "None", .row = 0, .col = 1},
    {.id = D::kIdDefaultLabel, .kind = CtrlKind::Label, .caption = "Default Layout:", .style = kCtlHidden, .row = 1,
     .col = 0},
    {.id = D::kIdDefault, .kind = CtrlKind::Label, .caption = "None", .style = kCtlHidden, .row = 1, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "A&vailable Layouts", .row = 2, .col = 0},
    {.id = D::kIdLayouts, .kind = CtrlKind::List, .style = kCtlSort, .row = 3, .col = 0, .rowSpan = 7, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "&Done", .row = 3, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 4, .col = 2},
    {.id = D::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add...", .row = 5, .col = 2},
    {.id = D::kIdEdit, .kind = CtrlKind::Button, .caption = "&Edit...", .row = 6, .col = 2},
    {.id = D::kIdDelete, .kind = CtrlKind::Button, .caption = "De&lete", .row = 7, .col = 2},
    {.id = D::kIdDuplicate, .kind = CtrlKind::Button, .caption = "D&uplicate...", .row = 8, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 9, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = D::kTemplateId, .caption = "Select Layout", .controls = kControls};

int AskYesNo(unsigned textId)
{
    // The second button, No, is the default, so pressing Enter by habit does not delete a layout.
    return ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, AppIdentity::Title(), LoadResString(textId));
}

}  // namespace

ManageLayoutsDlg::ManageLayoutsDlg(QWidget* parent, LayoutManager& manager, Volume& table, std::int16_t viewType)
    : Dialog(parent, kTemplate), m_record(GetLayoutVol()), m_manager(manager), m_table(table), m_viewType(viewType)
{
}

unsigned ManageLayoutsDlg::InitControls()
{
    m_layouts.Attach(this, kIdLayouts);
    const QFont varFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SetItemFont(kIdCurrent, &varFont);
    SetItemFont(kIdDefault, &varFont);
    m_currentUid = m_manager.GetCurrentUid();
    m_defaultUid = m_manager.GetDefaultUid();
    LayoutVol& layouts = GetLayoutVol();
    // Leaves the volume on the first layout, but with its record read elsewhere, so the loop
    // starts by reading that same record into m_record.
    if (HasLayoutsOfViewType(m_viewType, layouts)) {
        for (;;) {
            if (m_record.Read() != kDbOk || m_record.GetViewType() != m_viewType)
                break;
            // Skips the blank record an open table keeps, which has no columns.
            if (m_record.GetNumColumns() > 0) {
                const std::int32_t uid = m_record.GetUid();
                m_layouts.AddItem(m_record.GetName(), static_cast<std::uint32_t>(uid));
                if (uid == m_currentUid)
                    SetItemText(kIdCurrent, m_record.GetName());
                if (uid == m_defaultUid)
                    SetItemText(kIdDefault, m_record.GetName());
            }
            if (layouts.Next() != kDbOk)
                break;
        }
    }
    // If the current layout is not in the list, the first row is selected so that the buttons have
    // something to act on.
    if (m_layouts.GetCount() > 0 && m_layouts.FindItemData(static_cast<std::uint32_t>(m_currentUid), true) < 0)
        m_layouts.SetCurSel(0);
    UpdateButtons();
    return kIdLayouts;
}

// Gives -1 when no row is selected, the same value that stands for an unset uid elsewhere.
std::int32_t ManageLayoutsDlg::SelectedUid() const
{
    const int selected = m_layouts.GetCurSel();
    return selected >= 0 ? static_cast<std::int32_t>(m_layouts.GetItemData(selected)) : -1;
}

// The current layout cannot be deleted, and Done is off while it is selected unless it was edited
// here, since there would be nothing to apply. At 1000 layouts Add and Duplicate go off.
void ManageLayoutsDlg::UpdateButtons()
{
    const int n = m_layouts.GetCount();
    const bool bCurrentSelected = n > 0 && SelectedUid() == m_currentUid;
    EnableItem(kIdDelete, n > 0 && !bCurrentSelected);
    EnableItem(kIdEdit, n > 0);
    EnableItem(kIdAdd, n < kMaxLayouts);
    EnableItem(kIdDuplicate, n < kMaxLayouts);
    EnableItem(1, !bCurrentSelected || m_currentEdited);
}

// Both ways need a stored record before the editor opens: the editor works on m_record, and a
// duplicate's columns can only be written to a record that exists.
void ManageLayoutsDlg::AddLayout(bool bDuplicate)
{
    LayoutVol& layouts = GetLayoutVol();
    std::vector<ColumnInfo> columns;
    if (bDuplicate) {
        if (!CheckLayoutExists(SelectedUid(), m_viewType) || m_record.Read() != kDbOk)
            return;
        const int n = m_record.GetNumColumns();
        // Read before the insert, while the source is still the table's current record.
        const QByteArray bytes = m_record.ReadColumnBytes();
        // Stops at the end of the bytes whatever the count says: a count of 5 with 300 bytes
        // copies 2 columns, as a third would need 420. WriteColumns then stores 2 as the copy's
        // count.
        for (int i = 0; i < n && (i + 1) * ColumnInfo::kSize <= bytes.size(); ++i)
            if (std::optional<ColumnInfo> column = ColumnInfo::FromBytes(bytes.constData() + i * ColumnInfo::kSize))
                columns.push_back(*column);
    } else {
        m_record.Init();
        m_record.SetViewType(m_viewType);
        m_record.SetCellFont(Layout::DefaultCellFont());
        m_record.SetHeaderFont(Layout::DefaultHeaderFont());
    }
    if (m_record.Insert(false) != 0)
        return;
    // Taken after the insert, so it names the new record and not the source; the clean-up below
    // finds the record by it.
    const std::int32_t uid = m_record.GetUid();
    if (bDuplicate && (m_record.WriteColumns(columns) != kDbOk || m_record.Modify() != kDbOk)) {
        if (layouts.FindUid(uid) == 0)
            (void)layouts.DeleteRecord();   // a half-made copy is no layout; a failure has been shown
        return;
    }
    EditLayoutDlg dialog(this, m_table, m_record, LoadResString(bDuplicate ? kDuplicateTitleId : kAddTitleId));
    if (dialog.Execute()) {
        m_layouts.AddItem(m_record.GetName(), static_cast<std::uint32_t>(uid), true);
    } else if (layouts.FindUid(uid) == 0) {
        (void)layouts.DeleteRecord();   // a failure has been shown; the list never showed the record
    }
    UpdateButtons();
}

void ManageLayoutsDlg::DeleteSelected()
{
    const std::int32_t uid = SelectedUid();
    if (uid == -1)
        return;
    if (uid == m_defaultUid) {
        if (AskYesNo(kDeleteDefaultId) != IDYES)
            return;
        m_defaultUid = -1;
        // The manager is told now and not on Done, because the deletion does not wait for Done
        // either.
        m_manager.SetDefaultUid(-1);
        SetItemText(kIdDefault, LoadResString(kNoneId));
    } else if (AskYesNo(kDeleteQuestionId) != IDYES) {
        return;
    }
    // DeleteRecord takes no uid and removes the record the volume stands on, so the check has to
    // come directly before it.
    if (!CheckLayoutExists(uid, m_viewType) || GetLayoutVol().DeleteRecord() != kDbOk)
        return;
    // The row goes only after the table has given up the record, so a failed deletion leaves it
    // listed.
    m_layouts.DeleteItem(m_layouts.GetCurSel());
    UpdateButtons();
}

void ManageLayoutsDlg::EditSelected()
{
    const std::int32_t uid = SelectedUid();
    if (!CheckLayoutExists(uid, m_viewType) || m_record.Read() != kDbOk)
        return;
    EditLayoutDlg dialog(this, m_table, m_record, LoadResString(kEditTitleId));
    if (!dialog.Execute())
        return;
    m_layouts.SetItemText(m_record.GetName(), m_layouts.GetCurSel(), true);
    // The list is sorted, so a new name can move the row; the uid finds it again.
    m_layouts.FindItemData(static_cast<std::uint32_t>(uid), true);
    if (uid == m_currentUid) {
        // Lets Done be pressed with the current layout still selected, so that the view can take
        // over the edit.
        m_currentEdited = true;
        SetItemText(kIdCurrent, m_record.GetName());
    }
    if (uid == m_defaultUid)
        SetItemText(kIdDefault, m_record.GetName());
    UpdateButtons();
}

void ManageLayoutsDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdAdd: AddLayout(false); break;
    case kIdDuplicate: AddLayout(true); break;
    case kIdDelete: DeleteSelected(); break;
    case kIdEdit: EditSelected(); break;
    case kIdLayouts:
        // A double click on a layout counts as pressing Done. Other notifications from the list,
        // such as a new selection, need only the button update after the switch.
        if (IsDblClkNotify(command.code))
            PostOKCancel(true);
        break;
    default: break;
    }
    UpdateButtons();
}

// Here -1 means the selected row. On success m_record holds the layout's record, as
// GetChosenLayout needs.
bool ManageLayoutsDlg::SelectLayout(std::int32_t uid)
{
    if (uid == -1)
        uid = SelectedUid();
    if (!CheckLayoutExists(uid, m_viewType))
        return false;
    return m_record.Read() == kDbOk;
}

// With current uid 7, selecting 9 reads record 9, and selecting 7 after editing it reads 7 again.
// An unedited 7 closes the dialog without reading anything, so a caller should ask for the chosen
// layout only if SelectionDiffers or CurrentEdited is true.
bool ManageLayoutsDlg::CheckOK()
{
    m_selectionDiffers = SelectedUid() != m_currentUid;
    if (!m_selectionDiffers && !m_currentEdited)
        return true;
    return SelectLayout(m_selectionDiffers ? -1 : m_currentUid);
}

// Loading also makes the layout's uid the manager's current one, and the manager's fall-backs
// apply if the record proves unusable.
std::unique_ptr<Layout> ManageLayoutsDlg::GetChosenLayout() { return m_manager.LoadFromRecord(m_record); }
