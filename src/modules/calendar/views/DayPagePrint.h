#pragma once
// A printed day: a header box with the date, the small months of the
// previous, this and the next month along the right or the bottom edge when
// asked, the day's items with their times, and ruled lines for writing in the
// rest. Blank forms leave the items out and rule the whole body. The print
// metrics must be prepared.
#include <QRect>

class DayPlan;
class QPainter;
struct FontDesc;

void PrintDayPage(QPainter& painter, QRect page, DayPlan& plan, const FontDesc& entryFont, const FontDesc& labelFont,
                  bool bSmallMonths, bool bBlankForms);
