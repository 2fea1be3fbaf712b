#pragma once
// The calendar's Page Setup: the [Calendar] margins and the page size the
// calendar prints on, chosen among the names of [Page Size] or made new
// (" Create New Page Size...", which sorts first).
#include "framework/controls/ComboBox.h"
#include "framework/print/PageSetupDlg.h"

struct CalendarMargins;

class CalendarPageSetupDlg : public PageSetupDlg {
public:
    enum : unsigned { kTemplateId = 4730, kIdPageSize = 3052, kIdPageSizeButton = 168 };
    enum : std::uint32_t { kPageSizeItem = 0, kCreateNewItem = 1 };

    // A null template: the calendar's Page Setup.
    explicit CalendarPageSetupDlg(QWidget* parent, const DialogTemplate* tmpl = nullptr);

    // The Page Size dialog for the selected item (a new one for the Create New
    // entry); FALSE when cancelled.
    bool EditPageSize();

protected:
    unsigned InitControls() override;
    bool OnDialogCommand(const CommandRecord& command) override;
    bool CheckOK() override;

    ComboBox m_pageSizes;

private:
    CalendarPageSetupDlg(QWidget* parent, const DialogTemplate* tmpl, const CalendarMargins& margins);
};
