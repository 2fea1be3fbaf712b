#pragma once
// Where calendar printing draws on a page, and the page a calendar job
// prints on.
//
// A calendar page is the user's page size of [Page Size] (the default one
// the Page Setup chose). The job's printer is given that paper with a
// quarter-inch unprintable edge on every side, so the device's origin lies a
// quarter inch into the paper, as a printer's printable area does; the
// margins are measured from the paper's edge: a margin of 25 hundredths or
// more starts the drawing that much less a quarter inch into the printable
// area, a smaller one starts it the whole margin in.
#include <QRect>

class QPageLayout;
class QPaintDevice;
class QPrinter;
struct PageSize;

inline constexpr int kUnprintableEdge = 25;   // hundredths of an inch

struct CalendarMargins {
    int left = 50, top = 50, right = 50, bottom = 50;   // hundredths of an inch
};
// [Calendar] LeftMargin, TopMargin, RightMargin, BottomMargin.
CalendarMargins ReadCalendarMargins();

// The printing rectangle in device pixels: the page (a zero width or height
// is the device's own), less the margins; the device's whole area when the
// margins leave nothing.
QRect PrintableRectFor(const PageSize& page, const CalendarMargins& margins, int dpiX, int dpiY, int deviceWidth,
                       int deviceHeight);
// The same with the default page size, the [Calendar] margins and the device.
QRect GetPrintableRect(const QPaintDevice& device);

// The default page size with the quarter-inch edge, for a print job.
QPageLayout CalendarPageLayout();
// Puts a printer on it.
void SetCalendarPage(QPrinter& printer);
