/*
 * Lists the filters stored for a table and lets the user pick, add, edit, copy or delete one. Each
 * list item carries its filter's uid, and the commands work from that uid, loading the filter from
 * the store again when they need its contents. After a change FillList reads the list anew and
 * chooses the row to select, then UpdateControls sets the buttons. OK only records the selected
 * uid; applying the filter is left to the caller.
 */
#include "browser/find/SelectFilterDlg.h"

#include "browser/view/BrowseView.h"
#include "browser/find/DefineFilterDlg.h"
#include "browser/find/FilterStore.h"
#include "browser/view/TableGrid.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QFontDatabase>
#include <QListWidget>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Current Filter:", .row = 0, .col = 0},
    {.id = SelectFilterDlg::kIdCurrent, .kind = CtrlKind::Label, .caption = "None", .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "A&vailable Filters:", .row = 1, .col = 0},
    {.id = SelectFilterDlg::kIdList, .kind = CtrlKind::List, .row = 2, .col = 0, .rowSpan = 4, .colSpan = 2},
    {.id = SelectFilterDlg::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add...", .row = 2, .col = 2},
    {.id = SelectFilterDlg::kIdEdit, .kind = CtrlKind::Button, .caption = "&Edit...", .row = 3, .col = 2},
    {.id = SelectFilterDlg::kIdDelete, .kind = CtrlKind::Button, .caption = "De&lete", .row = 4, .col = 2},
    {.id = SelectFilterDlg::kIdDuplicate, .kind = CtrlKind::Button, .caption = "D&uplicate...", .row = 5, .col = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 6, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 6, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 6, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = SelectFilterDlg::kTemplateId, .caption = "Select Filter",
                                   .controls = kControls};

}  // namespace

SelectFilterDlg::SelectFilterDlg(QWidget* parent, BrowseView& view)
    : SelectFilterDlg(parent, view.GetVolume(), view.Grid().GetLayout(), view.GetFilter())
{
}

// The current filter is not copied: the pointer must stay valid until InitControls has read its
// name and uid. Null means that no filter is in use.
SelectFilterDlg::SelectFilterDlg(QWidget* parent, Volume& table, Layout& layout, const RowFilter* current)
    : Dialog(parent, kTemplate), m_table(table), m_layout(layout), m_current(current)
{
}

unsigned SelectFilterDlg::InitControls()
{
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SetItemFont(kIdCurrent, &font);
    const RowFilter* current = m_current;
    SetItemText(kIdCurrent, current ? current->name : LoadResString(kNoneId));
    // A uid of 0 matches no stored filter, so the first one in the list is selected.
    FillList(current ? current->uid : 0);
    return kIdList;
}

void SelectFilterDlg::FillList(std::int32_t selectUid)
{
    auto* list = FindControlAs<QListWidget>(this, kIdList);
    if (!list)
        return;
    list->clear();
    // The list is empty at this point, so the start is -1. The first filter then takes the
    // selection until the wanted uid turns up: for uids 5, 8, 3 and a wanted 8 the row goes to 0,
    // then 1, and stays there. With no filters it remains -1 and nothing is selected.
    int select = list->count() ? 0 : -1;
    for (const RowFilter& filter : ListFilters(m_table)) {
        auto* item = new QListWidgetItem(filter.name, list);
        item->setData(Qt::UserRole, filter.uid);
        if (filter.uid == selectUid || select < 0)
            select = list->count() - 1;
    }
    list->setCurrentRow(select);
    // Called directly so that the buttons are right even when the selection brings no change
    // notice, as with a list that stays empty.
    UpdateControls();
}

std::int32_t SelectFilterDlg::SelectedUid() const
{
    const auto* list = FindControlAs<QListWidget>(this, kIdList);
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // Stored filters have a uid other than 0, so 0 can stand for nothing selected.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void SelectFilterDlg::UpdateControls()
{
    const bool bSelected = SelectedUid() != 0;
    EnableItem(kIdEdit, bSelected);
    EnableItem(kIdDelete, bSelected);
    EnableItem(kIdDuplicate, bSelected);
    EnableItem(1, bSelected);
}

void SelectFilterDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdList && IsSelChangeNotify(command.code))
        UpdateControls();
}

bool SelectFilterDlg::OnDialogCommand(const CommandRecord& command)
{
    if (!AreControlsReady())
        return false;
    switch (command.id) {
    case kIdAdd: Define(true, false); return true;
    case kIdEdit: Define(false, false); return true;
    case kIdDuplicate: Define(false, true); return true;
    case kIdDelete: Delete(); return true;
    default: return false;
    }
}

void SelectFilterDlg::Define(bool bNew, bool bCopy)
{
    // A new filter starts empty with its default uid; editing and copying both start from the
    // stored record, because the list holds no more than name and uid.
    RowFilter filter;
    if (!bNew) {
        std::optional<RowFilter> stored = LoadFilter(m_table, SelectedUid());
        // The record may be gone or unreadable by now; then no dialog opens.
        if (!stored)
            return;
        filter = std::move(*stored);
        if (bCopy) {
            // With uid 0 SaveFilter writes a new record, so the copy does not replace the filter
            // it was made from.
            filter.uid = 0;
            filter.name = FormatResString(kCopyNameId, filter.name.toUtf8().constData());
        }
    }
    DefineFilterDlg dialog(this, m_table, m_layout, std::move(filter));
    // The list is read again only after OK, and the filter just defined becomes the selected one.
    if (dialog.Execute())
        FillList(dialog.GetFilter().uid);
}

void SelectFilterDlg::Delete()
{
    const auto* list = FindControlAs<QListWidget>(this, kIdList);
    const std::int32_t uid = SelectedUid();
    // A uid other than 0 also proves that there is a current item, whose text the question uses.
    if (!list || uid == 0)
        return;
    const QString question = FormatResString(kDeleteQuestionId, list->currentItem()->text().toUtf8().constData());
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, AppIdentity::Title(), question) != IDYES)
        return;
    (void)DeleteFilter(uid);   // a failure is reported inside; the list shows what is stored
    FillList(0);
}

bool SelectFilterDlg::CheckOK()
{
    // Without a selection the answer is false and OK is refused, so after OK GetChosenUid is not
    // 0.
    m_chosen = SelectedUid();
    return m_chosen != 0;
}
