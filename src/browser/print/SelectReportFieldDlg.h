#pragma once
// Select Report Field: the fields of a table a report may take (hidden "_"
// fields only in the internal mode); for a sort field only those that are
// neither BLOB fields nor excluded from field pickers. A double click
// chooses like OK.
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class Volume;

class SelectReportFieldDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 12940, kIdFields = 1000 };

    SelectReportFieldDlg(QWidget* parent, Volume& table, bool bSortField);

    // After OK: the chosen field, 0 when none.
    std::uint16_t GetField() const { return m_field; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    Volume& m_table;
    bool m_bSortField;
    std::uint16_t m_field = 0;
};
