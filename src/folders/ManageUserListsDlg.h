#pragma once
// "Manage User Lists": the lists of USERLIST in a combo box (system lists
// included), the selected list's items, and the commands to add, rename and
// delete lists and items. Item changes reach the list in memory at once and
// are stored when the dialog moves to another list or ends; a deleted list's
// pending changes are dropped with it, so that no write brings it back.
#include "framework/dialogs/Dialog.h"

#include <memory>

class NamedUserList;

class ManageUserListsDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10373;
    static constexpr unsigned kListsId = 1800;
    static constexpr unsigned kItemsId = 1550;
    static constexpr unsigned kAddList = 147, kEditList = 148, kDeleteList = 149;
    static constexpr unsigned kAddItem = 90, kEditItem = 92, kDeleteItem = 91;
    static constexpr unsigned kClose = 112;

    explicit ManageUserListsDlg(QWidget* parent);
    ~ManageUserListsDlg() override;

    // The commands, also for tests (a list or item dialog runs modally).
    void AddList();
    void RenameList();
    void DeleteList();
    void AddItemText(const QString& text);
    void DeleteSelectedItem();

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;
    bool CheckCancel() override;

private:
    void ListChange();
    void WriteItemsBack();
    void UpdateButtons();
    QString SelectedListName() const;

    std::unique_ptr<NamedUserList> m_list;
    bool m_itemsChanged = false;
};

// Command 10372 "Manage User Lists...".
void RunManageUserListsDlg(QWidget* parent);
