/*
 * Runs the browse view's filter commands, which meet in ApplyViewFilter when a filter is to be
 * changed. It turns the filter into an engine query, sets that on the table, stores the uid in the
 * view's INI section and hands the filter to the view. RestoreViewFilter takes the same path from
 * the stored uid, without a refresh. The table, the INI entry and the view's filter must change
 * together, or the rows shown would not match the filter named.
 */
#include "browser/find/BrowseFilterCommands.h"

#include "browser/find/BrowseFindCommands.h"
#include "browser/view/BrowseView.h"
#include "browser/find/DefineFilterDlg.h"
#include "browser/find/FilterStore.h"
#include "browser/find/SelectFilterDlg.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"
#include "util/MessageBox.h"
#include "util/Profile.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kFilteredRowsId = 13043;   // "%s (filter "%s")"
constexpr unsigned kUnusableId = 13044;       // "The filter "%s" cannot be used with this table."
const QString kFilterKey = QStringLiteral("FilterUid");

}  // namespace

bool ApplyViewFilter(BrowseView& view, std::optional<RowFilter> filter, bool bRefresh)
{
    Volume& table = view.GetVolume();
    // With no filter the query stays as constructed, and setting it on the table lifts an earlier
    // restriction.
    DbRowQuery query;
    bool bUsable = true;
    if (filter && !filter->ToQuery(table, query)) {
        WarningBox(kUnusableId, filter->name.toUtf8().constData());
        filter.reset();
        bUsable = false;
    }
    if (table.SetRowFilter(query) != kDbOk) {   // reported inside
        filter.reset();
        (void)table.SetRowFilter({});
        bUsable = false;
    }
    // Reads the uid before the next line moves the filter away. A refused filter has been reset by
    // now, so 0 is stored and it is not tried again when the view is next made.
    WriteIniInt(ViewSection(view), kFilterKey, filter ? filter->uid : 0);
    view.SetFilter(filter ? std::make_unique<RowFilter>(std::move(*filter)) : nullptr);
    if (bRefresh)
        view.Refresh();
    return bUsable;
}

void RestoreViewFilter(BrowseView& view)
{
    const std::int32_t uid = GetIniInt(ViewSection(view), kFilterKey, 0);
    if (uid == 0)
        return;
    std::optional<RowFilter> filter = LoadFilter(view.GetVolume(), uid);
    if (!filter) {
        // Clears the uid of a filter that could not be loaded, so later views do not look for it
        // again.
        WriteIniInt(ViewSection(view), kFilterKey, 0);
        return;
    }
    (void)ApplyViewFilter(view, std::move(filter), false);   // an unusable filter is told and every record shown
}

void RunSelectFilter(BrowseView& view)
{
    // If the chosen filter can no longer be loaded, LoadFilter gives nothing and every record is
    // shown.
    SelectFilterDlg dialog(&view, view);
    if (!dialog.Execute())
        return;
    (void)ApplyViewFilter(view, LoadFilter(view.GetVolume(), dialog.GetChosenUid()), true);   // as above
}

void RunModifyFilter(BrowseView& view)
{
    const RowFilter* current = view.GetFilter();
    if (!current)
        return;
    // The dialog edits its own copy, so Cancel leaves the view's filter as it was.
    DefineFilterDlg dialog(&view, view.GetVolume(), view.Grid().GetLayout(), *current);
    if (dialog.Execute())
        (void)ApplyViewFilter(view, dialog.GetFilter(), true);   // as above
}

void RunShowAllRecords(BrowseView& view)
{
    if (view.GetFilter())
        (void)ApplyViewFilter(view, std::nullopt, true);   // no filter: nothing can refuse it
}

QString FilteredRowsText(BrowseView& view, const QString& rowsText)
{
    const RowFilter* filter = view.GetFilter();
    if (!filter)
        return rowsText;
    // Rows text "12 rows" with a filter named Open gives: 12 rows (filter "Open").
    return FormatResString(kFilteredRowsId, rowsText.toUtf8().constData(), filter->name.toUtf8().constData());
}
