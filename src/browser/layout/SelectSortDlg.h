#pragma once
// Select Sort: the table's indexes (the primary one and the maintained
// secondary ones), adding and deleting secondary ones, and the one chosen.
// Adding and deleting change the table at once, however the dialog ends;
// only the switch to the chosen sort is the caller's.
#include "framework/controls/ListBox.h"
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class Volume;

class SelectSortDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 12801, kIdSorts = 1000, kIdCurrent = 1301, kIdAddSort = 90, kIdDeleteSort = 91 };
    static constexpr int kMaxSorts = 300;
    static constexpr unsigned kDeleteActiveId = 12867;    // "Delete currently active sort?"
    static constexpr unsigned kDeleteSelectedId = 12868;  // "Delete selected sort?"

    SelectSortDlg(QWidget* parent, Volume& table);

    // The index id chosen (0 after Cancel).
    std::int16_t GetChosenSort() const { return m_chosenSort; }
    // The index in use at the start; -1 once it has been deleted.
    std::int16_t GetCurrentSort() const { return m_currentSort; }
    // Whether the caller switches the table: after OK, or when the sort in use was deleted.
    bool ShouldSwitch(bool bOK) const { return bOK || m_currentSort == -1; }

    void Fill();
    void DeleteSort();

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;
    bool CheckCancel() override;

private:
    void UpdateButtons();
    void ShowCurrent(const QString& text);

    ListBox m_sorts;
    Volume& m_table;
    std::int16_t m_currentSort;
    std::int16_t m_chosenSort;
};
