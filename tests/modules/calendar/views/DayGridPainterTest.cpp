// The day grid's painting with the lines of descriptions that later boxes
// cover left out, held pixel for pixel against the same rows painted with
// every line drawn: days of overlapping activities (boxes starting on one
// row, a long box holding short ones, a box reaching in from above the top
// row, boxes past the last row painted), at three slices, two fonts, two
// pixel ratios and with selected rows.
#include "CalendarFixture.h"

#include "framework/calendar/CellLabels.h"
#include "modules/calendar/views/DayGridPainter.h"
#include "modules/calendar/views/DayPlan.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

class DayGridPainterTest : public CalendarFixture {
protected:
    const Date m_day = Date(3, 18, 2024);
};

struct Span {
    int startMinutes;
    int lengthMinutes;
    const char* text;
};

struct DayCase {
    const char* what;
    std::vector<Span> spans;
    int slice;
    int topRow;
    int rows;   // the rows the pass paints after the top row
    int selFirst = -1;
    int selLast = -1;
};

QImage Painted(const DayGridGeometry& g, DayGridLook look, DayPlan& plan, const DayCase& c, qreal ratio,
               bool bOnlyShownLines)
{
    QImage image(QSize(g.width, g.height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(200, 30, 30));
    look.bOnlyShownLines = bOnlyShownLines;
    QPainter painter(&image);
    plan.ClearPainted();
    PaintDayGridRows(painter, g, look, plan, c.topRow, c.topRow + c.rows, c.selFirst, c.selLast);
    return image;
}

TEST_F(DayGridPainterTest, DescriptionsUnderLaterBoxesAreLeftOutWithoutAPixelChanged)
{
    // Thirty activities of half an hour, twenty minutes apart from 7:00, as
    // a busy day has them: most boxes show their first row, some nothing.
    std::vector<Span> busy;
    for (int k = 0; k < 30; ++k)
        busy.push_back({7 * 60 + 20 * k, 30, k % 3 == 1 ? "Call" : "Activity of the calendar with a longer description"});
    const std::vector<DayCase> cases = {
        {"a busy day", busy, 1, 12, 30},
        {"a busy day, selected rows across the boxes", busy, 1, 12, 30, 15, 19},
        {"a busy day in quarter hours", busy, 0, 26, 40},
        {"a busy day in hours", busy, 2, 5, 12},
        {"a busy day in quarter hours, the pass ending inside it", busy, 0, 27, 8},
        {"two boxes on one row, the later shorter",
         {{9 * 60, 120, "The first of two on the row, the longer one"}, {9 * 60, 30, "The second, shorter"}}, 1, 16, 10},
        {"two boxes on one row, the later longer",
         {{9 * 60, 30, "The first of two on the row, the shorter"}, {9 * 60, 120, "The second, the longer one"}}, 1, 16, 10},
        {"a long box holding short ones",
         {{9 * 60, 180, "A long meeting with a description that wraps over several lines of its box"},
          {9 * 60 + 30, 30, "Inside it"},
          {10 * 60 + 30, 30, "Also inside it"}},
         1, 16, 10},
        {"a long box covered from its second row to its foot",
         {{9 * 60, 120, "A long meeting with a description that wraps over several lines of its box"},
          {9 * 60 + 30, 90, "Over the rest of it to its foot"}},
         1, 16, 10},
        {"a box reaching in from above the top row",
         {{8 * 60, 180, "Started before the first row shown, with a description that wraps"},
          {9 * 60 + 30, 120, "Starts inside it and reaches past its foot"}},
         1, 19, 10},
    };
    Date day = m_day;
    for (const DayCase& c : cases) {
        // Each case on a day of its own.
        day += 1;
        for (const Span& s : c.spans) {
            const int end = s.startMinutes + s.lengthMinutes;
            Add({.text = QString::fromUtf8(s.text), .date = day,
                 .start = TimeOf(s.startMinutes / 60, s.startMinutes % 60), .end = TimeOf(end / 60, end % 60)});
        }
        DayPlan plan;
        ASSERT_TRUE(plan.Init(day, c.slice, &Agenda()));
        ASSERT_EQ(plan.Entries().size(), c.spans.size()) << c.what;
        for (const int pointSize : {8, 14}) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(pointSize);
            for (const qreal ratio : {1.0, 2.0}) {
                QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
                probe.setDevicePixelRatio(ratio);
                DayGridGeometry g = MakeDayGridGeometry(font, probe.logicalDpiY(), QSize(180, 0), c.slice, true);
                // Two rows more than the pass paints: what a box drawn on
                // the last row shows below it.
                g.height = (c.rows + 2) * g.rowHeight;
                g.topRow = c.topRow;
                DayGridLook look = DayGridLook::FromSettings(font, QColor(0, 0, 128));
                look.averageCharWidth = g.averageCharWidth;
                const auto drawn = [] {
                    const CellLabels::WrapCounts counts = CellLabels::DescriptionCounts();
                    return counts.laidOut + counts.reused;
                };
                const std::int64_t before = drawn();
                const QImage every = Painted(g, look, plan, c, ratio, false);
                const std::int64_t drawnEvery = drawn() - before;
                const QImage shown = Painted(g, look, plan, c, ratio, true);
                const std::int64_t drawnShown = drawn() - before - drawnEvery;
                EXPECT_TRUE(shown == every) << c.what << ", " << pointSize << " points at ratio " << ratio;
                // On a busy day in half hours some boxes draw no text at all.
                if (c.spans.size() == busy.size() && c.slice == 1) {
                    EXPECT_LT(drawnShown, drawnEvery) << c.what;
                }
            }
        }
    }
}

}   // namespace
