/*
 * Lists a table's named indexes and lets the user choose, add or delete one. InitControls attaches
 * the list and Fill loads it from a KeyIter, storing each index id as the row's item data;
 * UpdateButtons, DeleteSort and CheckOK read the id back from there, so a row's position carries
 * no meaning. m_currentSort follows the sort in use and decides which buttons are live, while
 * m_chosenSort holds the answer for the caller and is settled by CheckOK or CheckCancel.
 */
#include "browser/layout/SelectSortDlg.h"

#include "browser/layout/AddSortDlg.h"
#include "db/KeyIter.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WinApp.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QFontDatabase>

namespace {

using D = SelectSortDlg;
constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Current Sort:", .row = 0, .col = 0},
    {.id = D::kIdCurrent, .kind = CtrlKind::Label, .caption = "<Current Sort>", .row = 0, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Available &Sorts:", .row = 1, .col = 0},
    {.id = D::kIdSorts, .kind = CtrlKind::List, .style = kCtlSort, .row = 2, .col = 0, .rowSpan = 5, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 2, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 3, .col = 2},
    {.id = D::kIdAddSort, .kind = CtrlKind::Button, .caption = "&Add Sort...", .row = 4, .col = 2},
    {.id = D::kIdDeleteSort, .kind = CtrlKind::Button, .caption = "&Delete Sort", .row = 5, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 6, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = D::kTemplateId, .caption = "Select Sort", .controls = kControls};

bool IsInternalMode()
{
    const WinApp* app = WinApp::TheApp();
    return app && app->IsInternalMode();
}

// Moves the focus off a button about to be disabled.
void FocusCancelIfLeaving(Dialog& dialog, unsigned id, bool bEnable)
{
    // The focus has to be tested before EnableItem, because Qt takes it away from a widget that
    // gets disabled.
    QWidget* button = dialog.Item(id);
    if (!bEnable && button && button->hasFocus())
        if (QWidget* cancel = dialog.Item(2))
            cancel->setFocus();
    dialog.EnableItem(id, bEnable);
}

}  // namespace

// m_chosenSort is initialized from m_currentSort, so m_currentSort must stay declared first in the
// class.
SelectSortDlg::SelectSortDlg(QWidget* parent, Volume& table)
    : Dialog(parent, kTemplate),
      m_table(table),
      m_currentSort(static_cast<std::int16_t>(table.GetCurrentIndex())),
      m_chosenSort(m_currentSort)
{
}

unsigned SelectSortDlg::InitControls()
{
    // Fill works through m_sorts.List(), so the list must be attached first.
    m_sorts.Attach(this, kIdSorts);
    Fill();
    return kIdSorts;
}

void SelectSortDlg::ShowCurrent(const QString& text)
{
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SetItemFont(kIdCurrent, &font);
    SetItemText(kIdCurrent, text);
}

void SelectSortDlg::Fill()
{
    QListWidget* list = m_sorts.List();
    list->setUpdatesEnabled(false);
    m_sorts.ResetContent();
    for (KeyIter keys(m_table); keys.IsValid(); keys.Next()) {
        keys.Fetch();
        QString text = keys.GetName();
        // An index without a name gets no row and so cannot be chosen or deleted here.
        if (text.isEmpty())
            continue;
        const std::uint16_t id = keys.GetIndexId();
        if (KeyIter::IsPrimary(id))
            text += QStringLiteral(" (Primary)");
        if (IsInternalMode())
            text += QStringLiteral(" -- %1").arg(id);
        m_sorts.AddItem(text, id);
        if (id == static_cast<std::uint16_t>(m_currentSort))
            ShowCurrent(text);
    }
    list->setUpdatesEnabled(true);
    // A refill selects the first row, not the sort in use or the row selected before.
    if (m_sorts.GetCount() > 0)
        m_sorts.SetCurSel(0);
    UpdateButtons();
}

void SelectSortDlg::UpdateButtons()
{
    const int n = m_sorts.GetCount();
    const int selected = m_sorts.GetCurSel();
    // -1 stands for no selection. With sort 3 in use, row 3 allows Delete but not OK, row 5 allows
    // both, and row 0 allows OK but not Delete.
    const long s = n > 0 && selected >= 0 ? static_cast<long>(m_sorts.GetItemData(selected)) : -1;
    EnableItem(kIdAddSort, n < kMaxSorts);
    FocusCancelIfLeaving(*this, kIdDeleteSort, n > 0 && s > 0);
    FocusCancelIfLeaving(*this, 1, n > 0 && s >= 0 && s != m_currentSort);
}

void SelectSortDlg::DeleteSort()
{
    const int selected = m_sorts.GetCurSel();
    if (selected < 0)
        return;
    const auto id = static_cast<std::int16_t>(m_sorts.GetItemData(selected));
    if (id == 0)
        return;
    m_chosenSort = id;
    const bool bCurrent = id == m_currentSort;
    const QString question = LoadResString(bCurrent ? kDeleteActiveId : kDeleteSelectedId);
    // No is the default button, so a hasty Enter deletes nothing.
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, AppIdentity::Title(), question) != IDYES)
        return;
    // The row and the label change only after the table has dropped the index; a failed deletion
    // leaves the dialog as it was.
    if (!m_table.DeleteSecondaryIndex(static_cast<std::uint16_t>(id)))
        return;
    if (bCurrent) {
        // -1 matches no row, so OK becomes available for whichever row is selected. It also makes
        // ShouldSwitch true after Cancel, with 0 as the chosen sort.
        m_currentSort = -1;
        ShowCurrent(m_table.GetIndexName());
    }
    m_sorts.DeleteItem(selected);
    UpdateButtons();
}

void SelectSortDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdAddSort: {
        AddSortDlg add(m_table);
        if (add.Execute())
            Fill();
        break;
    }
    case kIdDeleteSort: DeleteSort(); break;
    case kIdSorts:
        if (IsDblClkNotify(command.code))
            PostOKCancel(true);
        else if (IsSelChangeNotify(command.code))
            UpdateButtons();
        break;
    default: break;
    }
}

bool SelectSortDlg::CheckOK()
{
    const int selected = m_sorts.GetCurSel();
    // OK without a selection gives 0, the same value as Cancel.
    m_chosenSort = selected >= 0 ? static_cast<std::int16_t>(m_sorts.GetItemData(selected)) : 0;
    return true;
}

bool SelectSortDlg::CheckCancel()
{
    m_chosenSort = 0;
    return true;
}
