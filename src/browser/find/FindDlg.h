#pragma once
// The base of the Find dialogs: the text (or, for a choice or logical field,
// the choice) to find in one field of the grid's table, from the top or from
// the cursor, with the history of searched texts and, for the callers that
// want it, tagging of the rows found. The search is the grid's FindText; a
// successful search either ends the dialog (close-on-find) or goes on from
// the row found at the next "Find Next".
#include "framework/controls/ComboBox.h"
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class TableGrid;

class FindDlg : public Dialog {
public:
    enum : unsigned {
        kIdValue = 1650, kIdChoice = 1652, kIdFromTop = 1653, kIdFromCursor = 1654, kIdMatchCase = 1655,
        kIdSubstring = 1656, kIdFields = 1657, kIdKeyName = 1658, kIdFindNext = 117, kIdTag = 139,
        kIdUntagAll = 140,
        kHistoryNameId = 12858,   // "__Browser Find List__"
        kTagsFullId = 12903,      // "The maximum number of tags allowed is %d."
        kValueLimit = 99,
    };

    // After OK: the field searched and the text searched for.
    std::uint16_t GetFoundField() const { return m_field; }
    QString GetSearchText() const { return m_text; }

protected:
    FindDlg(QWidget* parent, const DialogTemplate& tmpl, TableGrid& grid, bool bAllowTags, bool bCloseOnFind);

    // The field to search.
    virtual std::uint16_t GetSearchField() const = 0;
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool OnDialogCommand(const CommandRecord& command) override;
    void UpdateControls();
    TableGrid& Grid() const { return m_grid; }

private:
    bool IsListField(std::uint16_t field) const;
    void Find();

    TableGrid& m_grid;
    bool m_bAllowTags;
    bool m_bCloseOnFind;
    ComboBox m_value;
    ComboBox m_choice;
    std::uint16_t m_shownChoicesOf = 0;
    std::uint16_t m_field = 0;
    QString m_text;
};
