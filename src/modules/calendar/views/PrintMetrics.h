#pragma once
// The measures every calendar print job shares, and the printed small month.
//
// One set for the program, taken at the start of each print job on the
// printer (the print font made bold): its average character width cw, its
// line height ch, the cell of a printed small month and the job's printable
// rectangle. They stay from one job to the next; measuring or drawing before
// the first job has prepared them is an internal error.
#include <QRect>
#include <QSize>

class Date;
struct FontDesc;
class QPainter;
class QPaintDevice;

// The face calendar printing measures and writes its small months in,
// whatever the desktop's font: Arial, 10 points (fontconfig gives its metric
// twin where Arial itself is not installed).
FontDesc PrintDefaultFont();
void PreparePrintMetrics(const QPaintDevice& device);
// (cw, ch).
QSize GetPrintCharSize();
// One day cell of a printed small month: ("W" height + ch / 2) high, that
// plus ch / 4 wide. A printed month is 7 cells wide and 8 high.
QSize GetPrintCellSize();
QRect GetPrintMetricsRect();
// Back to nothing prepared (tests).
void ResetPrintMetrics();

// One month in the rectangle: title, weekday initials and six weeks from the
// Sunday on or before the first day. With bShadow a shadowed frame, else a
// plain one in the painter's pen and brush; with bToday today's day framed.
void PrintSmallMonth(QPainter& painter, const QRect& rect, const Date& firstDay, bool bShadow, bool bToday);
