#pragma once
// The grid's Print dialog: the margins of the page set-up, the printer line,
// the range (All or the active selection) and four options. On Print the
// margins and options are stored in [Browser]; the range is read back.
#include "framework/controls/RadioGroup.h"
#include "framework/print/PageSetupDlg.h"

class PrintGridDlg : public PageSetupDlg {
public:
    enum : unsigned {
        kTemplateId = 13025, kIdAll = 1600, kIdSelection = 1601, kIdBorder = 3300, kIdShadows = 3301,
        kIdGridlines = 3302, kIdColumnHeaders = 3303, kIdPrinter = 3304, kIdPrint = 105, kIdPrintSetup = 167,
    };

    PrintGridDlg(QWidget* parent, bool bPrintAllRows);

    [[nodiscard]] bool PrintAllRows() const { return m_bPrintAllRows; }
    // The printer line: the format filled with the default printer and where it prints.
    static QString PrinterLine(const QString& format);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void FillPrinterLine();

    bool m_bPrintAllRows;
    QString m_printerFormat;
    RadioGroup m_range;
};
