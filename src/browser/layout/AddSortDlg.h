#pragma once
// Add Sort: a new maintained secondary index on an ordered list of at most
// 16 of the table's sortable fields. A field stands in one of the two lists,
// never in both. It ends with OK only once the index was added.
#include "framework/controls/ListBox.h"
#include "framework/dialogs/Dialog.h"

#include <vector>

class Volume;

class AddSortDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 12802, kIdFields = 1300, kIdSortFields = 1301, kIdInsert = 93, kIdRemove = 91 };
    static constexpr int kMaxSortFields = 16;

    explicit AddSortDlg(Volume& table);

    // mode 0 appends the field list's selected field, 1 inserts it after the index (-1: the current one).
    void MoveField(int mode, int index);
    void RemoveField();
    // The field numbers of the sort, in key order.
    std::vector<std::uint16_t> SortFields() const;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool OnWinMessage(WinMessageEvent& message) override;
    bool CheckOK() override;

private:
    void UpdateButtons();
    [[nodiscard]] bool InsideList(const ListBox& list) const;

    ListBox m_fields;
    ListBox m_sortFields;
    Volume& m_table;
};
