/*
 * Turns a chosen filter into the engine's row query on the agenda table and remembers which one is
 * in force. Select, Modify and Clear all end in Apply, so m_filter is replaced together with the
 * table's query.
 */
#include "modules/calendar/CalendarFilter.h"

#include "browser/find/DefineFilterDlg.h"
#include "browser/find/FilterStore.h"
#include "browser/find/SelectFilterDlg.h"
#include "browser/layout/Layout.h"
#include "modules/calendar/AgendaVol.h"
#include "util/MessageBox.h"

namespace {

constexpr unsigned kUnusableId = 13044;   // "The filter "%s" cannot be used with this table."

}   // namespace

bool CalendarFilter::Apply(AgendaVol& table, std::optional<RowFilter> filter)
{
    DbRowQuery query;
    bool bUsable = true;
    // No filter skips this and leaves the query empty, which shows every activity. A filter that
    // cannot be translated is dropped the same way after a warning.
    if (filter && !filter->ToQuery(table, query)) {
        WarningBox(kUnusableId, filter->name.toUtf8().constData());
        filter.reset();
        query.clear();
        bUsable = false;
    }
    // If the engine refuses the query, an empty one is set instead, so m_filter never names a
    // filter that was turned down.
    if (table.SetRowFilter(query) != kDbOk) {   // reported inside
        filter.reset();
        (void)table.SetRowFilter({});
        bUsable = false;
    }
    m_filter = std::move(filter);
    return bUsable;
}

bool CalendarFilter::Select(QWidget* parent, AgendaVol& table)
{
    Layout fields(table, true);
    SelectFilterDlg dialog(parent, table, fields, Get());
    if (!dialog.Execute())
        return false;
    (void)Apply(table, LoadFilter(table, dialog.GetChosenUid()));   // an unusable filter is told, all shown
    return true;
}

bool CalendarFilter::Modify(QWidget* parent, AgendaVol& table)
{
    if (!m_filter)
        return false;
    Layout fields(table, true);
    DefineFilterDlg dialog(parent, table, fields, *m_filter);
    if (!dialog.Execute())
        return false;
    (void)Apply(table, dialog.GetFilter());   // as above
    return true;
}

bool CalendarFilter::Clear(AgendaVol& table)
{
    if (!m_filter)
        return false;
    (void)Apply(table, std::nullopt);
    return true;
}
