// The printed day stays on its page: small months that do not fit beside
// the day are left out rather than widening the drawing past the page.
#include "CalendarFixture.h"

#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/DayPagePrint.h"
#include "modules/calendar/views/DayPlan.h"
#include "modules/calendar/views/PrintMetrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class DayPagePrintTest : public CalendarFixture {
protected:
    // Whether anything but white lies outside the area.
    static bool DrawnOutside(const QImage& image, const QRect& area)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!area.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
            }
        }
        return false;
    }
    static bool DrawnInside(const QImage& image, const QRect& area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
            }
        }
        return false;
    }
};

TEST_F(DayPagePrintTest, SmallMonthsThatDoNotFitAreLeftOut)
{
    SetCalendarInt(kCalShowCallBacks, 0);
    Add({.text = QStringLiteral("Standup"), .date = Date(3, 14, 2024)});
    DayPlan plan;
    ASSERT_TRUE(plan.Init(Date(3, 14, 2024), 1, &Agenda()));
    QImage image(900, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PreparePrintMetrics(image);
    const QSize cell = GetPrintCellSize();
    const QSize c = GetPrintCharSize();
    // A portrait page lower than two months: room for one across, but the
    // months are left out and the day stays inside its page.
    const QRect narrow(20, 20, 7 * cell.width() + 3 * c.width() + 4, 2 * 8 * cell.height() - 10);
    ASSERT_GE(narrow.height(), narrow.width());
    PrintDayPage(painter, narrow, plan, GetCalendarDayFont(), GetCalendarHeaderFont(), true, false);
    painter.end();
    // The boxes' shadows fall half a character right and down of the page.
    EXPECT_FALSE(DrawnOutside(image, narrow.adjusted(0, 0, c.width() / 2 + 1, c.height() / 2 + 1)));

    // A page with room: the months stand along its bottom edge.
    image.fill(Qt::white);
    painter.begin(&image);
    const QRect wide(20, 20, 860, 860);
    PrintDayPage(painter, wide, plan, GetCalendarDayFont(), GetCalendarHeaderFont(), true, false);
    painter.end();
    EXPECT_FALSE(DrawnOutside(image, wide.adjusted(0, 0, c.width() / 2 + 1, c.height() / 2 + 1)));
    const QRect monthsBand(wide.left(), wide.bottom() - 8 * cell.height() + 1, wide.width(), 8 * cell.height());
    EXPECT_TRUE(DrawnInside(image, monthsBand));
}

} // namespace
