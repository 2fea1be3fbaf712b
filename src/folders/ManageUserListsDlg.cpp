/*
 * Edits user lists through three layers: the records of the UserListVol, one NamedUserList in
 * memory, and the item rows on screen. ListChange is the hub: it stores the list being left, loads
 * the one now selected in the combo box and refills the rows. Item edits change both the rows and
 * m_list and set m_itemsChanged, which ListChange and CheckOK read to decide whether the rows must
 * be written back. Adding, renaming or deleting a list goes to its record first, and the combo box
 * follows only on success.
 */
#include "folders/ManageUserListsDlg.h"

#include "folders/NameDlg.h"
#include "folders/UserListRec.h"
#include "folders/UserListVol.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/userlists/NamedUserList.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>

namespace {

constexpr unsigned kSystemLabel = 1551;
constexpr unsigned kUserLabel = 1552;
constexpr unsigned kDeleteQuestionId = 10392;   // "Delete selected user list?"
constexpr unsigned kListFullId = 10393;         // "The list is full.  This item will not be added to the list."
// Add is enabled while the combo box holds fewer lists than this: at 999 one more can be added, at
// 1000 none.
constexpr int kMaxLists = 1000;
constexpr int kItemLimit = 260;

using D = ManageUserListsDlg;
constexpr CtrlSpec kControls[] = {
    {.id = kSystemLabel, .kind = CtrlKind::Label, .caption = "Available &User Lists (System defined selected):", .row = 0, .col = 0},
    {.id = kUserLabel, .kind = CtrlKind::Label, .caption = "Available &User Lists (User defined selected):", .style = kCtlHidden, .row = 0, .col = 0},
    {.id = D::kListsId, .kind = CtrlKind::DropList, .row = 1, .col = 0},
    {.id = D::kAddList, .kind = CtrlKind::Button, .caption = "&Add...", .row = 1, .col = 1},
    {.id = D::kEditList, .kind = CtrlKind::Button, .caption = "&Edit...", .row = 2, .col = 1},
    {.id = D::kDeleteList, .kind = CtrlKind::Button, .caption = "&Delete", .row = 3, .col = 1},
    {.id = D::kItemsId, .kind = CtrlKind::List, .row = 2, .col = 0, .rowSpan = 5},
    {.id = D::kAddItem, .kind = CtrlKind::Button, .caption = "Add &Item...", .row = 4, .col = 1},
    {.id = D::kEditItem, .kind = CtrlKind::Button, .caption = "Edit I&tem...", .row = 5, .col = 1},
    {.id = D::kDeleteItem, .kind = CtrlKind::Button, .caption = "Delete Ite&m", .row = 6, .col = 1},
    {.id = D::kClose, .kind = CtrlKind::DefButton, .caption = "C&lose", .row = 7, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 8, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 9, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = ManageUserListsDlg::kTemplateId, .caption = "Manage User Lists", .controls = kControls};

}  // namespace

ManageUserListsDlg::ManageUserListsDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

ManageUserListsDlg::~ManageUserListsDlg() = default;

unsigned ManageUserListsDlg::InitControls()
{
    auto* combo = FindControlAs<QComboBox>(this, kListsId);
    UserListVol& volume = GetUserListVol();
    if (combo && volume.IsOpen()) {
        UserListRec rec(volume);
        // Unreadable and nameless records are passed over. The uid goes in as the entry's data,
        // since RenameList and DeleteList find the record again by it and not by its name.
        for (DbResult r = volume.First(); r == kDbOk; r = volume.Next())
            if (rec.Read() == kDbOk && !rec.GetName().isEmpty())
                combo->addItem(rec.GetName(), rec.GetUid());
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    }
    ListChange();
    return kListsId;
}

QString ManageUserListsDlg::SelectedListName() const
{
    auto* combo = FindControlAs<QComboBox>(this, kListsId);
    return combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

void ManageUserListsDlg::WriteItemsBack()
{
    auto* items = FindControlAs<QListWidget>(this, kItemsId);
    if (!m_list || !items)
        return;
    // Rebuilds the list in memory from the rows, which are the source here. The rows are added
    // from the bottom up, so the top row goes in last; keep this direction, as it decides the
    // order of the AddItem calls.
    m_list->RemoveAll();
    for (int i = items->count() - 1; i >= 0; --i)
        m_list->AddItem(items->item(i)->text(), false);
    // Set explicitly because the list is saved at the end only when it counts as changed.
    m_list->SetModified(true);
}

void ManageUserListsDlg::ListChange()
{
    // Must come before the switch: the combo box already shows the new selection, but m_list and
    // the rows still belong to the list being left. After SwitchTo its edits could no longer be
    // stored under the right list.
    if (m_itemsChanged && m_list) {
        WriteItemsBack();
        m_list->Save();
    }
    const QString name = SelectedListName();
    if (!m_list)
        m_list = std::make_unique<NamedUserList>(name);
    else
        m_list->SwitchTo(name);
    if (auto* items = FindControlAs<QListWidget>(this, kItemsId)) {
        items->clear();
        // With no list selected the rows just stay empty.
        if (!name.isEmpty())
            for (m_list->First(); m_list->IsValid(); m_list->Next())
                items->addItem(m_list->GetCurrent());
        if (items->count() > 0)
            items->setCurrentRow(0);
    }
    // The rows now match m_list again, so leaving this list untouched writes nothing back.
    m_itemsChanged = false;
    UpdateButtons();
}

void ManageUserListsDlg::UpdateButtons()
{
    auto* items = FindControlAs<QListWidget>(this, kItemsId);
    auto* combo = FindControlAs<QComboBox>(this, kListsId);
    const bool bItem = items && items->currentRow() >= 0;
    EnableItem(kEditItem, bItem);
    EnableItem(kDeleteItem, bItem);
    EnableItem(kAddList, combo && combo->count() < kMaxLists);
    const QString name = SelectedListName();
    // System lists cannot be renamed or deleted from the buttons, though their items can still be
    // edited. The two labels share one cell, so exactly one of them is shown.
    const bool bSystem = IsSystemUserList(name);
    EnableItem(kEditList, !name.isEmpty() && !bSystem);
    EnableItem(kDeleteList, !name.isEmpty() && !bSystem);
    ShowItem(kSystemLabel, bSystem);
    ShowItem(kUserLabel, !bSystem);
}

void ManageUserListsDlg::AddList()
{
    NameDlg dialog(this, NameDlg::ListNameTemplate(true), QString(), UserListVol::kNameLength, true);
    if (!dialog.Execute())
        return;
    UserListVol& volume = GetUserListVol();
    UserListRec rec(volume);
    rec.Clear();
    // A failed insert leaves before the combo box is touched, so no entry appears without a record
    // behind it.
    if (rec.SetName(dialog.GetName()) != kDbOk || rec.Insert(false) != 0)
        return;
    if (auto* combo = FindControlAs<QComboBox>(this, kListsId)) {
        combo->addItem(rec.GetName(), rec.GetUid());
        combo->setCurrentIndex(combo->count() - 1);
    }
    // Called directly so that the old list's pending items are stored and the new list is loaded.
    ListChange();
}

void ManageUserListsDlg::RenameList()
{
    auto* combo = FindControlAs<QComboBox>(this, kListsId);
    if (!combo || combo->currentIndex() < 0)
        return;
    NameDlg dialog(this, NameDlg::ListNameTemplate(false), combo->currentText(), UserListVol::kNameLength, true);
    if (!dialog.Execute() || !dialog.IsChanged())
        return;
    UserListVol& volume = GetUserListVol();
    UserListRec rec(volume);
    // FindUid moves the volume to the record, and Read then loads it, so the new name is set on
    // the stored contents.
    if (volume.FindUid(combo->currentData().toInt()) != 0 || rec.Read() != kDbOk)
        return;
    if (rec.SetName(dialog.GetName()) != kDbOk || rec.Modify() != kDbOk)
        return;
    combo->setItemText(combo->currentIndex(), rec.GetName());
    // The loaded list must carry the new name too, or a later write would go out under the old
    // one.
    if (m_list)
        m_list->Rename(rec.GetName());
}

void ManageUserListsDlg::DeleteList()
{
    auto* combo = FindControlAs<QComboBox>(this, kListsId);
    if (!combo || combo->currentIndex() < 0 || IsSystemUserList(combo->currentText()))
        return;
    // The second button, No, is the default, so a stray Enter does not delete the list.
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, LoadResString(57344),
                       LoadResString(kDeleteQuestionId)) != IDYES)
        return;
    UserListVol& volume = GetUserListVol();
    // Failure returns before the pending changes are dropped, so the user's item edits survive a
    // delete that did not happen.
    if (volume.FindUid(combo->currentData().toInt()) != 0 || volume.DeleteRecord() != kDbOk)
        return;
    // The deleted list's pending item changes go with it: writing them would
    // make the list again under its old name.
    m_itemsChanged = false;
    if (m_list)
        m_list->SetModified(false);
    // Removing the entry moves the combo box to another list or to none, and ListChange then loads
    // whatever is selected.
    combo->removeItem(combo->currentIndex());
    ListChange();
}

void ManageUserListsDlg::AddItemText(const QString& input)
{
    QString text = input;
    if (text.isEmpty() || !m_list || SelectedListName().isEmpty())
        return;
    // Only a leading blank triggers trimming, which then strips both ends: " ab " becomes "ab",
    // while "ab " keeps its trailing blank.
    if (text.front().isSpace()) {
        text = text.trimmed();
        if (text.isEmpty())
            return;
    }
    auto* items = FindControlAs<QListWidget>(this, kItemsId);
    // Duplicates are dropped silently. The match is exact and case-sensitive, so "Red" and "red"
    // can stand side by side.
    if (!items || !items->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    // The list in memory is asked first; a negative result means it refused the item, and the rows
    // stay as they were.
    if (m_list->AddItem(NamedUserList::CleanItem(text), false) < 0) {
        WarningBox(kListFullId);
        return;
    }
    items->addItem(text);
    items->setCurrentRow(items->count() - 1);
    m_itemsChanged = true;
}

void ManageUserListsDlg::DeleteSelectedItem()
{
    auto* items = FindControlAs<QListWidget>(this, kItemsId);
    if (!items || items->count() == 0 || !m_list)
        return;
    // Without a current row the first one is taken.
    const int row = std::max(0, items->currentRow());
    m_list->RemoveItem(items->item(row)->text());
    // takeItem hands the item over to the caller, so it must be deleted here. Its text is read
    // above, while it still exists.
    delete items->takeItem(row);
    // Keeps the selection at the same place: deleting row 2 of three leaves two rows, and min(2,
    // 1) selects row 1.
    if (items->count() > 0)
        items->setCurrentRow(std::min(row, items->count() - 1));
    m_itemsChanged = true;
}

void ManageUserListsDlg::OnUnhandledCommand(const CommandRecord& command)
{
    auto* items = FindControlAs<QListWidget>(this, kItemsId);
    switch (command.id) {
    case kListsId:
        if (IsSelChangeNotify(command.code))
            ListChange();
        break;
    case kAddList: AddList(); break;
    case kEditList: RenameList(); break;
    case kDeleteList: DeleteList(); break;
    case kAddItem: {
        NameDlg dialog(this, NameDlg::ItemTemplate(true), QString(), kItemLimit, false);
        if (dialog.Execute())
            AddItemText(dialog.GetName());
        break;
    }
    case kItemsId:
        // Other notifications of the item list, such as a new selection, only need the button
        // refresh below.
        if (!IsDblClkNotify(command.code))
            break;
        [[fallthrough]];
    case kEditItem:
        if (items && items->currentItem()) {
            const QString old = items->currentItem()->text();
            NameDlg dialog(this, NameDlg::ItemTemplate(false), old, kItemLimit, false);
            if (dialog.Execute() && dialog.IsChanged()) {
                // An edit is a removal followed by an add, so the changed item moves to the end of
                // the rows.
                DeleteSelectedItem();
                AddItemText(dialog.GetName());
            }
        }
        break;
    case kDeleteItem: DeleteSelectedItem(); break;
    // Returns at once, because the dialog is ending and the buttons need no refresh.
    case kClose: OnOK(); return;
    default: break;
    }
    UpdateButtons();
}

bool ManageUserListsDlg::CheckOK()
{
    // The rows must be written back before the reset, which destroys the list they go into.
    if (m_itemsChanged)
        WriteItemsBack();
    m_list.reset();   // saves the list when it was changed
    return true;
}

// Item edits are kept on Cancel as well; there is no way to leave the dialog that discards them.
bool ManageUserListsDlg::CheckCancel() { return CheckOK(); }

void RunManageUserListsDlg(QWidget* parent)
{
    ManageUserListsDlg dialog(parent);
    dialog.Execute();
}
