#pragma once
// The calendar's Print dialog: the printer, the range of dates (always whole
// periods of the sub-view: weeks, months or years), blank forms, and the page
// size and margins of the calendar's Page Setup.
#include "framework/calendar/DateCombo.h"
#include "framework/controls/CheckBox.h"
#include "modules/calendar/views/CalendarPageSetupDlg.h"

class CalendarWnd;

class CalendarPrintDlg : public CalendarPageSetupDlg {
public:
    enum : unsigned {
        kTemplateId = 4684, kIdPrinter = 3050, kIdFrom = 1176, kIdTo = 1177, kIdBlankForms = 3055,
        kIdPrint = 105, kIdPrintSetup = 167,
    };

    CalendarPrintDlg(QWidget* parent, CalendarWnd& view);

    bool m_bBlankForms = false;
    Date m_from;
    Date m_to;

    // From to its period's start, To to the end of the periods from From.
    void NormaliseRange();

protected:
    unsigned InitControls() override;
    bool OnDialogCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void ShowPrinter();

    CalendarWnd& m_view;
    QString m_printerFormat;
    DateCombo m_fromCombo;
    DateCombo m_toCombo;
    CheckBox m_blankForms;
};
