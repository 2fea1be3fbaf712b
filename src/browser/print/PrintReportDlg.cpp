/*
 * Adds a row range and two exits, Print and Preview, to the choice of a report file. The base
 * dialog fills the file list and settles the path; this layer sets up the radio group, notes which
 * exit was pressed and turns the checked button into a scope once the base has accepted the file.
 * The caller reads path, scope and destination after OK.
 */
#include "browser/print/PrintReportDlg.h"

#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"

namespace {

// The file controls carry the base dialog's ids, so its lookups and handlers work on this template
// too.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "File &Name:", .row = 0, .col = 0},
    {.id = ReportFileDlg::kIdFileName, .kind = CtrlKind::Edit, .row = 1, .col = 0},
    {.id = ReportFileDlg::kIdFiles, .kind = CtrlKind::List, .row = 2, .col = 0, .rowSpan = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Description:", .row = 5, .col = 0},
    {.id = ReportFileDlg::kIdDescription, .kind = CtrlKind::Label, .row = 6, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Range", .row = 7, .col = 0},
    {.id = PrintReportDlg::kIdAllRows, .kind = CtrlKind::Radio, .caption = "&All Rows", .style = kCtlGroup, .row = 8,
     .col = 0},
    {.id = PrintReportDlg::kIdSelectedRows, .kind = CtrlKind::Radio, .caption = "&Selected Rows", .row = 9, .col = 0},
    {.id = PrintReportDlg::kIdTaggedRows, .kind = CtrlKind::Radio, .caption = "Tagged &Rows", .row = 10, .col = 0},
    {.id = PrintReportDlg::kIdPrint, .kind = CtrlKind::DefButton, .caption = "&Print", .row = 1, .col = 1},
    {.id = PrintReportDlg::kIdPreview, .kind = CtrlKind::Button, .caption = "Previe&w", .row = 2, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 3, .col = 1},
    {.id = ReportFileDlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 4, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = PrintReportDlg::kTemplateId, .caption = "Print Report",
                                   .controls = kControls};

}  // namespace

PrintReportDlg::PrintReportDlg(QWidget* parent, TableGrid& grid) : ReportFileDlg(parent, kTemplate), m_grid(grid) {}

unsigned PrintReportDlg::InitControls()
{
    const unsigned focus = ReportFileDlg::InitControls();
    // The group spans the three ids from 12849 to 12851. A button's index serves directly as a
    // RowCursor scope, so the order of the buttons must match those constants.
    m_range.Init(this, kIdAllRows, 3);
    m_range.EnableButton(RowCursor::kTaggedRows, m_grid.NumTags() > 0);
    m_range.SetCheck(RowCursor::kSelectedRows);
    return focus;
}

void PrintReportDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdPrint:
        // Set before the OK is posted: both buttons leave the dialog the same way, and only this
        // flag tells them apart.
        m_bPreview = false;
        PostOKCancel(true);
        break;
    case kIdPreview:
        m_bPreview = true;
        PostOKCancel(true);
        break;
    default:
        ReportFileDlg::OnUnhandledCommand(command);
        break;
    }
}

bool PrintReportDlg::CheckOK()
{
    if (!ReportFileDlg::CheckOK())
        return false;
    // A negative index means that no button is checked; the selected rows are taken then.
    m_scope = m_range.GetCheck() < 0 ? RowCursor::kSelectedRows : m_range.GetCheck();
    return true;
}
