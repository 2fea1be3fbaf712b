#pragma once
// "Show Duplicates": every record of the table that duplicates the record
// being added (same key fields and duplicate-test fields, another unique id),
// the record being added, the options, and whether to add it. View opens a
// duplicate in its record dialog and searches again.
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class Record;
class Volume;

class ShowDuplicatesDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10463;
    static constexpr unsigned kListId = 1800;
    static constexpr unsigned kRecordEditId = 1007;
    static constexpr unsigned kViewId = 124;

    ShowDuplicatesDlg(QWidget* parent, Volume& volume, Record& record);

    // Runs the dialog; without duplicates it tells so and answers Add at once.
    bool Execute() override;
    // 1 Add, 0 Don't Add, 2 neither.
    int GetResult() const { return m_result; }
    int DuplicateCount() const;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void SearchDuplicates();
    // No duplicate left: the message, the options stored and the record added.
    void EndWithoutDuplicates();

    Volume& m_volume;
    Record& m_record;
    int m_result = 2;
};

// The duplicate test's question: "Show Duplicates", or "Duplicates Warning"
// while one is open.
int CheckDuplicateRecord(Volume& volume, Record& record);
