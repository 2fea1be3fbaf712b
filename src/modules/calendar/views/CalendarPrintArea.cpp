/*
 * Turns the stored margins and page size, in hundredths of an inch, into a drawing rectangle in
 * device pixels and a page layout for the printer. SetCalendarPage should come before
 * GetPrintableRect, whose arithmetic expects the device's origin to lie inside the edge that the
 * layout sets.
 */
#include "modules/calendar/views/CalendarPrintArea.h"

#include "modules/calendar/CalendarSettings.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPrinter>

namespace {

// Multiplies in 64 bits so the product can't overflow, then drops the fraction: 50 at 300 dpi is
// 150 pixels.
int ToPixels(int hundredths, int dpi) { return static_cast<int>((static_cast<long long>(hundredths) * dpi) / 100); }

} // namespace

CalendarMargins ReadCalendarMargins()
{
    return {GetCalendarInt(kCalLeftMargin), GetCalendarInt(kCalTopMargin), GetCalendarInt(kCalRightMargin),
            GetCalendarInt(kCalBottomMargin)};
}

QRect PrintableRectFor(const PageSize& page, const CalendarMargins& m, int dpiX, int dpiY, int deviceWidth,
                       int deviceHeight)
{
    const int width = page.width == 0 ? deviceWidth : ToPixels(page.width, dpiX);
    const int height = page.height == 0 ? deviceHeight : ToPixels(page.height, dpiY);
    // At 300 dpi a margin of 50 starts 75 pixels in, and one of 10 starts 30 in.
    const int left = ToPixels(m.left >= kUnprintableEdge ? m.left - kUnprintableEdge : m.left, dpiX);
    const int top = ToPixels(m.top >= kUnprintableEdge ? m.top - kUnprintableEdge : m.top, dpiY);
    // The edge is added because x counts from inside it: 850 wide at 300 dpi with a margin of 50
    // ends at 2550 - 225 = 2325.
    const int right = width - ToPixels(m.right + kUnprintableEdge, dpiX);
    const int bottom = height - ToPixels(m.bottom + kUnprintableEdge, dpiY);
    if (right < left || bottom < top)
        return QRect(0, 0, deviceWidth, deviceHeight);
    return QRect(left, top, right - left, bottom - top);
}

QRect GetPrintableRect(const QPaintDevice& device)
{
    return PrintableRectFor(ReadDefaultPageSize(), ReadCalendarMargins(), device.logicalDpiX(), device.logicalDpiY(),
                            device.width(), device.height());
}

QPageLayout CalendarPageLayout()
{
    const PageSize page = ReadDefaultPageSize();
    // A side of zero falls back to 8.5 or 11 inches.
    const QSizeF inches(page.width > 0 ? page.width / 100.0 : 8.5, page.height > 0 ? page.height / 100.0 : 11.0);
    const double edge = kUnprintableEdge / 100.0;
    // Page sizes are portrait; a wider page is a portrait one turned.
    const bool bLandscape = inches.width() > inches.height();
    const QPageSize size(bLandscape ? inches.transposed() : inches, QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(edge, edge, edge, edge), QPageLayout::Inch, QMarginsF(0, 0, 0, 0));
}

void SetCalendarPage(QPrinter& printer)
{
    // Puts the painter's origin at the layout's margins, not the paper's corner, as
    // PrintableRectFor expects.
    printer.setFullPage(false);
    printer.setPageLayout(CalendarPageLayout());
}
