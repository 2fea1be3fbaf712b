/*
 * Maps a view kind to its control id and maker through one table, and builds the sub-view from
 * arguments gathered out of the calendar settings. CreateCalendarSubView looks up the row, lets
 * ReadSubViewArgs fill the arguments and calls the maker. The shared date is kept apart from this:
 * the caller passes the date to build on.
 */
#include "modules/calendar/views/CalendarSubViews.h"

#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/DayPage.h"
#include "modules/calendar/views/MonthView.h"
#include "modules/calendar/views/WeekView.h"
#include "modules/calendar/views/YearView.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

#include <optional>

namespace {

// The kinds and their makers; a kind without a maker yet builds nothing
// (the Calendar window then keeps the sub-view it has).
constexpr SubViewRow kSubViews[] = {
    {CalendarViewKind::Day, 4932, &DayPage::Make},
    {CalendarViewKind::Week, 4933, &WeekView::Make},
    {CalendarViewKind::Month, 4934, &MonthView::Make},
    {CalendarViewKind::Year, 4935, &YearView::Make},
};

std::optional<Date>& SharedDate()
{
    static std::optional<Date> date;
    return date;
}

}   // namespace

const SubViewRow* FindSubViewRow(CalendarViewKind kind)
{
    for (const SubViewRow& row : kSubViews) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// For a kind that has no row the control id stays 0, while the other arguments are filled as
// usual.
SubViewArgs ReadSubViewArgs(CalendarViewKind kind, QWidget* parent, const Date& date, AgendaVol* volume)
{
    SubViewArgs args;
    args.parent = parent;
    if (const SubViewRow* row = FindSubViewRow(kind))
        args.controlId = row->controlId;
    args.date = date;
    args.entryFont = GetCalendarDayFont();
    args.labelFont = GetCalendarHeaderFont();
    args.volume = volume;
    args.bShowNextPrevMonths = GetCalendarInt(kCalShowNextPrevMonths) != 0;
    return args;
}

std::unique_ptr<CalendarWnd> CreateCalendarSubView(CalendarViewKind kind, QWidget* parent, const Date& date,
                                                   AgendaVol* volume)
{
    const SubViewRow* row = FindSubViewRow(kind);
    if (row == nullptr) {
        // Only a kind missing from the table is reported; a row without a maker answers none
        // quietly.
        ReportError(MakeErrorCode(kLibModules, 200, __LINE__), "Assertion failure.");
        return nullptr;
    }
    if (row->make == nullptr)
        return nullptr;
    return row->make(ReadSubViewArgs(kind, parent, date, volume));
}

Date GetSharedCalendarDate()
{
    // The first read stores its date, so later reads agree with it even after midnight, until
    // SetSharedCalendarDate replaces it.
    if (!SharedDate())
        SharedDate() = Date();
    return *SharedDate();
}

void SetSharedCalendarDate(const Date& date) { SharedDate() = date; }
