/*
 * Binds browse command ids to the code that carries them out, as one constant table. A row names
 * its command and the function to run and, where needed, a rule for enabling, a check mark or a
 * text; these take the view, so they can judge by its present grid, volume and filter. Several of
 * the small predicates guard what the run functions rely on, so a change to one side calls for a
 * look at the other. The work itself is done by the view, BrowseCommands and the find, layout,
 * print and link functions.
 */
#include "browser/commands/BrowseCommandTable.h"

#include "browser/commands/BrowseCommands.h"
#include "browser/find/BrowseFilterCommands.h"
#include "browser/find/BrowseFindCommands.h"
#include "browser/view/BrowseLinkCommands.h"
#include "browser/base/BrowserSettings.h"
#include "browser/view/BrowseView.h"
#include "browser/print/GridPrint.h"
#include "browser/io/ImportCommand.h"
#include "browser/io/PreviousVersionImport.h"
#include "browser/print/ReportCommands.h"
#include "browser/view/RowCursor.h"
#include "browser/io/RowExport.h"
#include "browser/links/ShowLinksDlg.h"
#include "browser/view/TableGrid.h"
#include "browser/view/ViewLayoutCommands.h"
#include "browser/view/ViewSortCommands.h"
#include "db/Volume.h"

namespace {

using V = BrowseView;
using C = BrowseCommands;

// No selected row passes too: OnEdit and OnNotes work on the active row, which needs no selection.
// Two or more would leave open which record is meant.
bool OneRowAtMost(V& v) { return v.Grid().CountSelectedRows() <= 1; }
// BrowseCommands::OnNotes asserts HasBlob, so this rule must keep the command off for a table
// without a blob field.
bool NotesAllowed(V& v) { return OneRowAtMost(v) && v.GetVolume().HasBlob(); }
bool AnyTag(V& v) { return v.Grid().NumTags() > 0; }
bool CanGoToTag(V& v) { return C::CanGoToTag(v); }
// The view is ignored because the answer belongs to the program, not to a window: while no report
// command can start, the report rows are disabled in all browse windows alike.
bool ReportFree(V&) { return CanStartReportCommand(); }
// Shared by Modify Filter and Show All Records, which both need a filter in force; a null filter
// means that the view has none.
bool FilterOn(V& v) { return v.GetFilter() != nullptr; }
// Serves as a check mark, not as an enabling rule: the button bar command stays available so that
// it can bring a hidden bar back.
bool BarVisible(V& v) { return v.IsBarVisible(); }
// Links name a record by its uid; several selected rows have no single record.
bool OneLinkedRecord(V& v)
{
    // The row count is tested as well because an empty table has no selected rows and would pass
    // the last test, with no record to link. HasUid comes first, since without unique ids a link
    // could not name the record.
    return v.GetVolume().HasUid() && v.Grid().NumRows() > 0 && v.Grid().CountSelectedRows() <= 1;
}
QString ShowLinksText(V&) { return ShowLinksMenuText(); }

// A lambda stands where the target needs a fixed argument or is a member function, and (void)
// marks a result dropped on purpose. Some ids share their code: Print and Print Selection both
// call PrintGrid, and Layout Select and Layout Manage both call OnLayoutSelect. The scroll-bar and
// tag-colour rows answer the notices that SetCustScrollBar and SetTagColor send to the MDI
// children; without them an open grid would not follow the change. The rules of the four tag rows
// also set the state of the bar's buttons, through UpdateTagButtons.
constexpr CommandRow<V> kRows[] = {
    // Reports: one session at a time.
    {.id = V::kCmdNewReport, .run = [](V& v) { RunReportCommand(v, V::kCmdNewReport); }, .enabled = ReportFree},
    {.id = V::kCmdModifyReport, .run = [](V& v) { RunReportCommand(v, V::kCmdModifyReport); }, .enabled = ReportFree},
    {.id = V::kCmdPrintReport, .run = [](V& v) { RunReportCommand(v, V::kCmdPrintReport); }, .enabled = ReportFree},
    {.id = V::kCmdPreviewReport, .run = [](V& v) { RunReportCommand(v, V::kCmdPreviewReport); }, .enabled = ReportFree},
    {.id = V::kCmdPrintDefaultReport, .run = C::OnPrintWithDefaultReport, .enabled = ReportFree},
    // Printing the grid; failures are shown inside.
    {.id = V::kCmdPrintSelection, .run = [](V& v) { (void)GridPrint::PrintGrid(v.Grid(), &v); }},
    {.id = V::kCmdFilePrint, .run = [](V& v) { (void)GridPrint::PrintGrid(v.Grid(), &v); }},
    {.id = V::kCmdFilePrintPreview, .run = [](V& v) { GridPrint::PreviewGrid(QString(), v.Grid(), &v); }},
    {.id = V::kCmdPageSetup, .run = [](V& v) { (void)GridPrint::PageSetup(&v); }},
    // Export and import.
    {.id = V::kCmdExport, .run = [](V& v) { v.OnExport(); }},
    {.id = V::kCmdImport, .run = RunImportCommand},
    {.id = V::kCmdImportPrevious, .run = PreviousVersionImport::Run},
    // The records.
    {.id = V::kCmdCopy, .run = [](V& v) { (void)CopyRowsToClipboard(v.Grid(), RowCursor::kSelectedRows); }},
    {.id = V::kCmdAdd, .run = [](V& v) { (void)v.EditOrAddRecord(kAddNewRecord); }},
    {.id = V::kCmdEdit, .run = C::OnEdit, .enabled = OneRowAtMost},
    {.id = V::kCmdDelete, .run = [](V& v) { v.OnDelete(); }},
    {.id = V::kCmdNotes, .run = C::OnNotes, .enabled = NotesAllowed},
    {.id = V::kCmdStartEditing, .run = [](V& v) { (void)v.Grid().StartEditing(); }},
    // Find, filters and global update.
    {.id = V::kCmdFind, .run = RunFind},
    {.id = V::kCmdFindByKey, .run = RunFindByKey},
    {.id = V::kCmdFindNext, .run = RunFindNext, .enabled = CanFindNext},
    {.id = V::kCmdGlobalUpdate, .run = RunGlobalUpdate},
    {.id = V::kCmdSelectFilter, .run = RunSelectFilter},
    {.id = V::kCmdModifyFilter, .run = RunModifyFilter, .enabled = FilterOn},
    {.id = V::kCmdShowAllRecords, .run = RunShowAllRecords, .enabled = FilterOn},
    // Layouts, columns, fonts and sorts.
    {.id = V::kCmdLayoutSelect, .run = OnLayoutSelect},
    {.id = V::kCmdLayoutManage, .run = OnLayoutSelect},
    {.id = V::kCmdDefaultLayout, .run = OnDefaultLayout, .enabled = HasDefaultLayout, .checked = IsDefaultLayoutCurrent},
    {.id = V::kCmdLayoutEdit, .run = OnLayoutEdit},
    {.id = V::kCmdLayoutSave, .run = OnLayoutSave, .enabled = IsLayoutChanged},
    {.id = V::kCmdColumnInsert, .run = OnColumnInsert, .enabled = CanInsertColumn},
    {.id = V::kCmdColumnFormat, .run = OnColumnFormat},
    {.id = V::kCmdColumnRemove, .run = OnColumnRemove, .enabled = CanRemoveColumns},
    {.id = V::kCmdFontsCells, .run = [](V& v) { OnLayoutFonts(v, false); }},
    {.id = V::kCmdFontsHeaders, .run = [](V& v) { OnLayoutFonts(v, true); }},
    {.id = V::kCmdSelectSort, .run = OnSelectSortCommand},
    {.id = V::kCmdSortBySelection, .run = OnSortBySelectedColumns},
    // Tags and the selection.
    {.id = V::kCmdTagUntag, .run = C::OnTagUntag},
    {.id = V::kCmdUntagAll, .run = C::OnUntagAll, .enabled = AnyTag},
    {.id = V::kCmdNextTag, .run = [](V& v) { C::OnNextTag(v, true); }, .enabled = CanGoToTag},
    {.id = V::kCmdPrevTag, .run = [](V& v) { C::OnNextTag(v, false); }, .enabled = CanGoToTag},
    {.id = V::kCmdSelectRow, .run = [](V& v) { v.Grid().SelectRowCommand(); }},
    {.id = V::kCmdSelectColumn, .run = [](V& v) { v.Grid().SelectColumnCommand(); }},
    {.id = V::kCmdSelectAll, .run = [](V& v) { v.Grid().SelectAll(); }},
    // The window.
    {.id = V::kCmdShowButtonBar, .run = C::OnShowButtonBar, .checked = BarVisible},
    {.id = V::kCmdRefresh, .run = [](V& v) { v.Refresh(); }},
    {.id = kCmdScrollBarChanged, .run = C::OnScrollBarChanged},
    {.id = kCmdTagColorChanged, .run = C::OnTagColorChanged},
    // Links.
    {.id = V::kCmdSetHook, .run = [](V& v) { v.OnSetHook(); }, .enabled = CanSetHook, .checked = IsHookSet},
    {.id = V::kCmdLinkToHook, .run = [](V& v) { v.OnLinkToHook(); }, .enabled = CanLinkToHook},
    {.id = V::kCmdShowLinks, .run = [](V& v) { v.OnShowLinks(true); }, .enabled = OneLinkedRecord, .text = ShowLinksText},
    {.id = V::kCmdShowHistory, .run = [](V& v) { v.OnShowLinks(false); }, .enabled = OneLinkedRecord},
};

}  // namespace

// The span points into the constant array, which lives for the whole run, so callers may keep it
// and have nothing to free.
std::span<const CommandRow<BrowseView>> BrowseViewCommands() { return kRows; }
