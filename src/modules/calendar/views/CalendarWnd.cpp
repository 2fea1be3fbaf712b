/*
 * Converts point lengths to device pixels and gives the sub-views' common base its default
 * answers. The defaults describe a view that has no grid, no editor and no selection, and whose
 * period is a single day. A derived view overrides just what it supports, so callers can ask any
 * view without testing its kind.
 */
#include "modules/calendar/views/CalendarWnd.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

CalendarDeviceMetrics CalendarDeviceMetrics::Of(const QPaintDevice& device)
{
    return {std::max(1, device.logicalDpiX()), std::max(1, device.logicalDpiY())};
}

int CalendarDeviceMetrics::PointsY(double points) const
{
    // Ten points at 96 dpi are 13.33 and give 13 pixels; 0.2 points round to 0 and are raised to
    // 1, so thin lines do not vanish.
    return std::max(1, static_cast<int>(std::lround(points * dpiY / 72.0)));
}

int CalendarDeviceMetrics::PointsX(double points) const
{
    return std::max(1, static_cast<int>(std::lround(points * dpiX / 72.0)));
}

CalendarWnd::CalendarWnd() = default;
CalendarWnd::~CalendarWnd() = default;

void CalendarWnd::SetEntryFont(const FontDesc&) {}
FontDesc CalendarWnd::GetEntryFont() const { return FontDesc(); }
void CalendarWnd::SetLabelFont(const FontDesc&) {}
FontDesc CalendarWnd::GetLabelFont() const { return FontDesc(); }
DayGrid* CalendarWnd::GetDayGrid() const { return nullptr; }
ControlEdit* CalendarWnd::GetEditControl() const { return nullptr; }
bool CalendarWnd::IsEditing() const { return false; }
void CalendarWnd::ShowNextPrevMonths(bool) {}
bool CalendarWnd::IsNextPrevMonthsShown() const { return false; }
void CalendarWnd::Reload() {}
Date CalendarWnd::GetFirstDate() const { return GetDate(); }
Date CalendarWnd::GetPeriodStart(const Date& date) const { return date; }
// Together with GetPeriodStart this leaves a range as it was given: with one-day periods, both
// ends are already whole.
Date CalendarWnd::GetPeriodEnd(const Date& last, const Date&) const { return last; }
std::uint32_t CalendarWnd::GetSelectedUid(bool) { return 0; }
CalendarItemKind CalendarWnd::GetSelectedKind() const { return CalendarItemKind::Activity; }
bool CalendarWnd::SetWeekDays(int) { return false; }
bool CalendarWnd::SetTimeSlice(int, bool) { return false; }
bool CalendarWnd::ApplySettings() { return false; }
// True lets printing go ahead for a view that has nothing to prepare.
bool CalendarWnd::PreparePrinting(CalendarPrintInfo&) { return true; }
void CalendarWnd::BeginPrinting(QPainter&, CalendarPrintInfo&) {}
void CalendarWnd::EndPrinting(QPainter&, CalendarPrintInfo&) {}
void CalendarWnd::DrawForPrinting(QPainter&, const QRect&) {}
