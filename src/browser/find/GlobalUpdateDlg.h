#pragma once
// The Global Update dialog: one field set to one value in every selected row
// of the grid, after a confirmation. A list field (choice, logical) offers
// its choices; any other field a value with the history of values entered.
// After the update it tells how many records changed and how many another
// user had in use (those are left as they were).
#include "browser/view/TableGrid.h"
#include "framework/controls/ComboBox.h"
#include "framework/dialogs/Dialog.h"

#include <vector>

class GlobalUpdateDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12969,
        kIdFields = 1657, kIdValue = 1650, kIdChoice = 1652, kIdGo = 158,
        kHistoryNameId = 12970,   // "__Global Change List__"
        kQuestionId = 12971,      // "Set new value "%s" to field "%s" for all selected records?"
        kUpdatedId = 13041,       // "%ld record(s) updated."
        kSkippedId = 13042,       // "%ld record(s) in use by another user were not updated."
        kValueLimit = 255,
    };

    GlobalUpdateDlg(QWidget* parent, TableGrid& grid);

    // After the update: what it did.
    const TableGrid::UpdateCount& GetCount() const { return m_count; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool OnDialogCommand(const CommandRecord& command) override;

private:
    void UpdateControls();
    std::uint16_t Field() const;
    void Go();

    TableGrid& m_grid;
    ComboBox m_value;
    ComboBox m_choice;
    TableGrid::UpdateCount m_count;
};
