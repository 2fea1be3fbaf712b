#pragma once
// Print Report: the report file as in Modify Report, the rows it runs over
// (all, the selected or the tagged rows of the view's grid; the selected
// rows at start) and two ways out, Print and Preview.
#include "browser/print/ReportFileDlg.h"
#include "framework/controls/RadioGroup.h"

class TableGrid;

class PrintReportDlg : public ReportFileDlg {
public:
    enum : unsigned {
        kTemplateId = 12920,
        kIdAllRows = 12849, kIdSelectedRows = 12850, kIdTaggedRows = 12851,
        kIdPrint = 105, kIdPreview = 171,
    };

    PrintReportDlg(QWidget* parent, TableGrid& grid);

    // After OK.
    int GetScope() const { return m_scope; }
    bool IsPreview() const { return m_bPreview; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    TableGrid& m_grid;
    RadioGroup m_range;
    int m_scope = 1;
    bool m_bPreview = false;
};
