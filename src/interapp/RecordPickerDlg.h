#pragma once
// The picker dialog: one record table of a kind in the record grid, with the
// kind's folders in a list for a folder kind, in one of three modes:
// add/edit ("C&lose", "&Add..", "&Edit...", "&Find...", and "D&ial" for
// contacts), select (OK, Cancel,
// "&Find") and rows (OK, Cancel, the row scope All, Selected or Tagged Rows,
// and for fax modes "Prompt for Fa&x Number"). A double click presses OK
// where there is one, else edits the row. Add and Edit run the kind's
// record dialog (the application's linked-record action), then reload. A
// contact chosen in add/edit or select mode also leaves its address block
// on the clipboard.
#include "folders/FolderListBox.h"
#include "framework/dialogs/Dialog.h"
#include "interapp/RecordPicker.h"

#include <functional>
#include <memory>
#include <vector>

class TableGrid;
class Volume;

class RecordPickerDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kIdFolders = 2974, kIdFolderLabel = 2973, kIdGrid = 1200, kIdFolderGrid = 2975,
        kIdAllRows = 12849, kIdSelectedRows = 12850, kIdTaggedRows = 12851,
        kIdClose = 112, kIdAdd = 125, kIdEdit = 114, kIdFind = 103, kIdPromptFax = 1631, kIdDial = 177,
    };

    RecordPickerDlg(QWidget* parent, const PickerSetup& setup, std::function<bool(PickedRecords&)> accept);
    ~RecordPickerDlg() override;

    // Opens the table first; false (cancelled) when there is none to show.
    bool Execute() override;

    TableGrid* Grid() const { return m_grid; }
    Volume* Table() const { return m_table.get(); }
    // The scope checked (RowCursor's numbers).
    int Scope() const;
    // Add (bNew) or edit the active row in the kind's record dialog; true
    // when it saved.
    bool RunRecordDialog(bool bNew);
    // The folder list's folder uid at an index; Choosing one opens it.
    void ChooseFolder(int index);
    // Dials the contact of the active row as the Phone Book's Dial Contact does.
    void DialActiveContact();

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
    bool OnDialogCommand(const CommandRecord& command) override;
    bool OnWinMessage(WinMessageEvent& message) override;

private:
    void BindTable(std::unique_ptr<Volume> table);
    void UpdateScope();
    void OnFind();
    bool CollectRows(PickedRecords& picked);

    PickerSetup m_setup;
    std::function<bool(PickedRecords&)> m_accept;
    TableGrid* m_grid = nullptr;   // a child, destroyed before the table
    std::unique_ptr<Volume> m_table;
    FolderListBox m_folderList;
    std::vector<std::int32_t> m_folders;
    bool m_failed = false;
};
