#pragma once
// Drawing a month's grid: the title, the weekday row and the 42 cells with
// their day numbers and item lines. The screen and the printed page share it;
// the device (its resolution) comes with the painter, the fonts are measured on it.
#include "framework/paint/FontDesc.h"
#include "modules/calendar/views/CalendarPeriods.h"
#include "util/Date.h"

#include <QColor>

class MonthPlan;
class QPainter;

// The colour of a day number or weekday name: 0 and 6 Sunday and Saturday,
// 1 to 5 the weekdays, -1 a day of another month, -2 today.
QColor MonthDayColour(int index, const QColor& fontColour);

struct MonthFonts {
    FontDesc entry;
    FontDesc label;
};
// Average character width and line height of a font on a device.
struct FontMeasure {
    int charWidth = 0;
    int lineHeight = 0;
};
FontMeasure MeasureFont(const FontDesc& font, const class QPaintDevice& device);

struct MonthPicture {
    const MonthPlan* plan = nullptr;
    MonthGridLayout layout;
    Date shownMonth;
    Date selected;
    Date today;
    MonthFonts fonts;
    int gap = 2;
    bool bPopupShown = false;   // the title then names the selected day
    bool bPrinting = false;
    bool bBlankForms = false;
    QRect paintRect;            // what needs painting; empty for everything
};

// "%s%s %d": the month's long name, " <day>," while a day's pop-up is open, the year.
QString MonthTitle(const Date& shownMonth, const Date& selected, bool bPopupShown);
// The item lines a cell shows in its box: the number of items drawn.
int DrawMonthCellItems(QPainter& painter, const MonthPicture& picture, int cell);
void DrawMonth(QPainter& painter, const MonthPicture& picture);
