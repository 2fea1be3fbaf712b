/*
 * Checks the arithmetic that places MDI windows, with plain rectangles and no real window. Tiling
 * and cascading are tested by rules that hold for every count, such as full cover and equal size,
 * while icons, frame edges and resizing are compared with exact results. The edge tests belong
 * together: EdgesAt turns a point into a set of edge flags, and CursorForEdges and ResizedRect
 * work from such flags. QRect's right and bottom are the last pixels inside, so an 800 by 600 area
 * at 0,0 ends at 799,599.
 */
#include "framework/mdi/MdiGeometry.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace MdiGeometry;

// Every point of the area in exactly one rectangle.
void ExpectCoversWithoutOverlap(const QRect& area, const std::vector<QRect>& rects)
{
    // If all rectangles lie inside the area, no two overlap and their sizes add up to its size,
    // then no point can be left out.
    long long covered = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(area.contains(rects[i])) << i;
        covered += static_cast<long long>(rects[i].width()) * rects[i].height();
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " " << j;
    }
    EXPECT_EQ(covered, static_cast<long long>(area.width()) * area.height());
}

TEST(MdiGeometryTest, TilingCoversTheAreaInRowsOfEqualWindows)
{
    struct Case {
        int count;
        int columns;   // windows in the first row
        int rows;
    };
    // The columns are the square root of the count rounded up, and the rows follow: 10 windows
    // give 4 columns, and 10 over 4 gives 3 rows.
    const Case cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {7, 3, 3}, {10, 4, 3}};
    // Neither side divides evenly among several windows, so leftover pixels have to be given out.
    // The corner away from 0,0 catches a forgotten offset.
    const QRect area(3, 5, 997, 601);
    for (const Case& c : cases) {
        const std::vector<QRect> rects = TileRects(area, c.count);
        ASSERT_EQ(rects.size(), static_cast<std::size_t>(c.count));
        ExpectCoversWithoutOverlap(area, rects);
        int firstRow = 0;
        for (const QRect& r : rects)
            firstRow += r.top() == area.top() ? 1 : 0;
        EXPECT_EQ(firstRow, c.columns) << c.count;
        EXPECT_EQ(rects.back().bottom(), area.bottom()) << c.count;
        EXPECT_EQ(rects.back().right(), area.right()) << c.count;
        // The first row gets no more than an equal share: 601 over 3 rows allows 200, and the
        // pixel left over goes further down.
        EXPECT_LE(rects.front().height() * c.rows, area.height()) << c.count;
    }
    EXPECT_TRUE(TileRects(area, 0).empty());
    EXPECT_TRUE(TileRects(QRect(), 3).empty());
}

TEST(MdiGeometryTest, ACascadeStepsEqualWindowsAndStaysInsideTheArea)
{
    struct Case {
        QRect area;
        int count;
        int step;
    };
    // Windows keep at least half the area. In the last case one step of 25 leaves 35 of the 60
    // pixels of height, but two would leave 10, so a run there has at most two windows.
    const Case cases[] = {
        {QRect(0, 0, 800, 600), 1, 20},  {QRect(0, 0, 800, 600), 4, 20},
        {QRect(0, 0, 800, 600), 40, 20},   // more than a run: starts again at the top
        {QRect(10, 10, 90, 60), 5, 25},    // a step larger than half the area
    };
    for (const Case& c : cases) {
        const std::vector<QRect> rects = CascadeRects(c.area, c.count, c.step);
        ASSERT_EQ(rects.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(rects.front().topLeft(), c.area.topLeft());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(c.area.contains(rects[i])) << c.count << " " << i;
            EXPECT_EQ(rects[i].size(), rects.front().size());
            EXPECT_GE(rects[i].width(), c.area.width() / 2);
            EXPECT_GE(rects[i].height(), c.area.height() / 2);
            // A window at the area's own corner starts a new run and has no step from the one
            // before.
            if (i > 0 && rects[i].topLeft() != c.area.topLeft()) {
                EXPECT_EQ(rects[i].topLeft() - rects[i - 1].topLeft(), QPoint(c.step, c.step));
            }
        }
    }
    // A short run fills the area to its far corner with the last window.
    const std::vector<QRect> four = CascadeRects(QRect(0, 0, 800, 600), 4, 20);
    // Three steps of 20 take 60 off each side, so the windows are 740 by 540 and the fourth, at
    // 60,60, ends at 799,599.
    EXPECT_EQ(four.back().bottomRight(), QPoint(799, 599));
}

TEST(MdiGeometryTest, IconsLineTheBottomFromTheLeadingSideAndStackUpward)
{
    // 350 pixels hold three icons of 100, so five icons make a row of three and, 20 higher, a row
    // of two.
    const QRect area(0, 0, 350, 500);
    const QSize icon(100, 20);
    const std::vector<QRect> ltr = IconRects(area, 5, icon, Qt::LeftToRight);
    const std::vector<QRect> expected = {QRect(0, 480, 100, 20), QRect(100, 480, 100, 20), QRect(200, 480, 100, 20),
                                         QRect(0, 460, 100, 20), QRect(100, 460, 100, 20)};
    EXPECT_EQ(ltr, expected);
    const std::vector<QRect> rtl = IconRects(area, 5, icon, Qt::RightToLeft);
    ASSERT_EQ(rtl.size(), 5u);
    // From right to left the first icon starts at 350 - 100 = 250, and the fourth begins the
    // second row there.
    EXPECT_EQ(rtl[0], QRect(250, 480, 100, 20));
    EXPECT_EQ(rtl[3], QRect(250, 460, 100, 20));
    // Narrower than an icon: one a row.
    const std::vector<QRect> narrow = IconRects(QRect(0, 0, 50, 100), 2, icon, Qt::LeftToRight);
    // The icons keep their width of 100 and stick out of the area.
    EXPECT_EQ(narrow, (std::vector<QRect>{QRect(0, 80, 100, 20), QRect(0, 60, 100, 20)}));
}

TEST(MdiGeometryTest, APointOnTheFrameGrabsItsSidesAndNearACornerBoth)
{
    const QRect window(0, 0, 200, 100);
    constexpr int border = 4;
    constexpr int corner = 16;
    struct Case {
        QPoint pos;
        unsigned edges;
        Qt::CursorShape cursor;
    };
    // With a border of 4, x from 0 to 3 is the left side and 4 is already inside. On a side, a
    // point less than 16 from a corner takes the other side too: 190,2 is 9 pixels from the right
    // edge and gives right and top.
    const Case cases[] = {
        {{100, 50}, kNone, Qt::ArrowCursor},
        {{0, 50}, kLeft, Qt::SizeHorCursor},
        {{3, 50}, kLeft, Qt::SizeHorCursor},
        {{4, 50}, kNone, Qt::ArrowCursor},
        {{199, 50}, kRight, Qt::SizeHorCursor},
        {{100, 0}, kTop, Qt::SizeVerCursor},
        {{100, 99}, kBottom, Qt::SizeVerCursor},
        {{0, 0}, kLeft | kTop, Qt::SizeFDiagCursor},
        {{10, 1}, kLeft | kTop, Qt::SizeFDiagCursor},     // the top side near the corner
        {{1, 12}, kLeft | kTop, Qt::SizeFDiagCursor},     // the left side near the corner
        {{199, 99}, kRight | kBottom, Qt::SizeFDiagCursor},
        {{190, 2}, kRight | kTop, Qt::SizeBDiagCursor},
        {{2, 90}, kLeft | kBottom, Qt::SizeBDiagCursor},
        {{200, 50}, kNone, Qt::ArrowCursor},              // outside
        {{-1, 50}, kNone, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        const unsigned edges = EdgesAt(window, c.pos, border, corner);
        EXPECT_EQ(edges, c.edges) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(CursorForEdges(edges), c.cursor) << c.pos.x() << "," << c.pos.y();
    }
    // A window narrower than two corners grabs the nearer side only.
    EXPECT_EQ(EdgesAt(QRect(0, 0, 20, 100), QPoint(5, 0), border, corner), kLeft | kTop);
    // At x = 15 both corners are within 16 pixels, but the right edge is 4 away and the left 15.
    EXPECT_EQ(EdgesAt(QRect(0, 0, 20, 100), QPoint(15, 0), border, corner), kRight | kTop);
}

TEST(MdiGeometryTest, ADraggedEdgeMovesAloneAndStopsAtTheMinimumSize)
{
    const QRect start(100, 100, 300, 200);
    const QSize minimum(120, 40);
    struct Case {
        unsigned edges;
        QPoint delta;
        QRect expected;
    };
    // Only the named edges follow the pointer, so dragging the right side by 50,30 ignores the 30.
    // At the minimum the opposite edge stays put: the right side is at 400, so a width of 120 puts
    // the left at 280.
    const Case cases[] = {
        {kRight, {50, 30}, QRect(100, 100, 350, 200)},
        {kBottom, {50, 30}, QRect(100, 100, 300, 230)},
        {kLeft, {-20, 0}, QRect(80, 100, 320, 200)},
        {kTop | kLeft, {10, 10}, QRect(110, 110, 290, 190)},
        {kLeft, {500, 0}, QRect(280, 100, 120, 200)},       // the right edge stays, the width stops
        {kTop, {0, 500}, QRect(100, 260, 300, 40)},
        {kRight | kBottom, {-500, -500}, QRect(100, 100, 120, 40)},
        {kNone, {30, 30}, start},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResizedRect(start, c.edges, c.delta, minimum), c.expected) << c.edges;
}

}  // namespace
