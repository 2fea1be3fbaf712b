// The grid's scroll frame: where its viewport and bars go, the horizontal
// bar made only for columns wider than the body, the viewport's events
// reaching the frame's handlers, and the wheel reaching the right bar.
#include "platform/grid/GridControl.h"
#include "platform/grid/GridScrollFrame.h"
#include "support/GuiDriver.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GridScrollFrameTest, TheViewportAndTheBarsArePlacedByTheDirectionAndTheBarsShown)
{
    // A 200 x 100 frame with a 2-pixel border, a 20-pixel header above
    // the viewport and bars 16 pixels thick.
    const QRect widget(0, 0, 200, 100);
    const QRect contents(2, 2, 196, 96);
    const QMargins header(0, 20, 0, 0);
    struct Case {
        Qt::LayoutDirection direction;
        bool bVertical;
        bool bHorizontal;
        QRect viewport;
        QRect vertical;
        QRect horizontal;
        QRect corner;
    };
    const Case cases[] = {
        {Qt::LeftToRight, false, false, {2, 22, 196, 76}, {}, {}, {}},
        {Qt::LeftToRight, true, false, {2, 22, 180, 76}, {182, 2, 16, 96}, {}, {}},
        {Qt::LeftToRight, false, true, {2, 22, 196, 60}, {}, {2, 82, 196, 16}, {}},
        {Qt::LeftToRight, true, true, {2, 22, 180, 60}, {182, 2, 16, 80}, {2, 82, 180, 16}, {182, 82, 16, 16}},
        // Right to left the vertical bar and the corner are on the left.
        {Qt::RightToLeft, true, false, {18, 22, 180, 76}, {2, 2, 16, 96}, {}, {}},
        {Qt::RightToLeft, true, true, {18, 22, 180, 60}, {2, 2, 16, 80}, {18, 82, 180, 16}, {2, 82, 16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rtl " << (c.direction == Qt::RightToLeft) << " v " << c.bVertical
                                        << " h " << c.bHorizontal);
        const GridScrollFrame::Placement placed =
            GridScrollFrame::Place(widget, contents, header, c.bVertical, c.bHorizontal, 16, 16, c.direction);
        EXPECT_EQ(placed.viewport, c.viewport);
        EXPECT_EQ(placed.vertical, c.vertical);
        EXPECT_EQ(placed.horizontal, c.horizontal);
        EXPECT_EQ(placed.corner, c.corner);
    }
}

class ShownGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_grid.SetColumnCount(3);
        for (int c = 0; c < 3; ++c)
            m_grid.SetColumnWidth(c, 5);
        m_grid.SetRowCount(1000);
        m_grid.resize(400, 300);
        m_grid.show();
        QApplication::processEvents();
    }
    GridControl m_grid;
};

TEST_F(ShownGrid, TheHorizontalBarIsMadeWhenTheColumnsFirstExceedTheBodyAndShownOnlyThen)
{
    // Columns that fit never make the bar.
    EXPECT_EQ(m_grid.HorizontalBarIfMade(), nullptr);
    EXPECT_EQ(m_grid.HorizontalOffset(), 0);
    const int fullHeight = m_grid.viewport()->height();
    ASSERT_TRUE(m_grid.verticalScrollBar()->isVisible());

    m_grid.SetColumnWidth(1, 200);
    QScrollBar* cols = m_grid.HorizontalBarIfMade();
    ASSERT_NE(cols, nullptr);
    EXPECT_TRUE(cols->isVisible());
    EXPECT_EQ(cols->maximum(), m_grid.Columns().TotalWidth() - (m_grid.viewport()->width() - m_grid.RowHeaderWidth()));
    // The bar takes its height from the body, and the rows follow.
    EXPECT_EQ(m_grid.viewport()->height(), fullHeight - cols->height());
    EXPECT_EQ(cols->geometry().bottom(), m_grid.verticalScrollBar()->geometry().bottom() + cols->height());
    EXPECT_EQ(m_grid.verticalScrollBar()->pageStep(), m_grid.viewport()->height() / m_grid.rowHeight(0));

    // Fitting again hides it and gives the body its height back.
    m_grid.SetColumnWidth(1, 5);
    EXPECT_EQ(m_grid.HorizontalBarIfMade(), cols);
    EXPECT_FALSE(cols->isVisible());
    EXPECT_EQ(m_grid.viewport()->height(), fullHeight);
}

TEST_F(ShownGrid, TheVerticalBarIsShownForRowsBeyondTheScreenOnTheSideOfTheDirection)
{
    const QScrollBar* rows = m_grid.verticalScrollBar();
    EXPECT_EQ(rows->geometry().right(), m_grid.width() - 1 - m_grid.frameWidth());
    EXPECT_EQ(m_grid.viewport()->geometry().right() + 1, rows->geometry().left());
    // The header stands over the viewport, within the frame.
    EXPECT_EQ(m_grid.horizontalHeader()->geometry().bottom() + 1, m_grid.viewport()->geometry().top());
    EXPECT_EQ(m_grid.viewport()->geometry().top(), m_grid.frameWidth() + m_grid.viewportMargins().top());

    m_grid.setLayoutDirection(Qt::RightToLeft);
    QApplication::processEvents();
    EXPECT_EQ(rows->geometry().left(), m_grid.frameWidth());
    EXPECT_EQ(m_grid.viewport()->geometry().left(), rows->geometry().right() + 1);
    EXPECT_EQ(m_grid.horizontalHeader()->geometry().left(), m_grid.viewport()->geometry().left());

    // Rows that fit hide it.
    m_grid.setLayoutDirection(Qt::LeftToRight);
    m_grid.SetRowCount(3);
    EXPECT_FALSE(rows->isVisible());
    EXPECT_EQ(m_grid.viewport()->geometry().right(), m_grid.width() - 1 - m_grid.frameWidth());
}

TEST_F(ShownGrid, AWheelTurnScrollsTheBarOfItsLargerTurn)
{
    m_grid.SetColumnWidth(1, 200);
    QScrollBar* rows = m_grid.verticalScrollBar();
    QScrollBar* cols = m_grid.HorizontalBarIfMade();
    ASSERT_NE(cols, nullptr);
    struct Case {
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        bool bRowsMove;
        bool bColumnsMove;
    };
    const Case cases[] = {
        {{0, -120}, Qt::NoModifier, true, false},
        {{-120, 0}, Qt::NoModifier, false, true},
        // A turn mostly across, as a tilt wheel or an Alt turn arrives.
        {{-120, -30}, Qt::AltModifier, false, true},
        {{-30, -120}, Qt::NoModifier, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle.x() << "," << c.angle.y());
        rows->setValue(0);
        cols->setValue(0);
        const QPointF at(20, 20);
        QWheelEvent wheel(at, m_grid.viewport()->mapToGlobal(at), QPoint(), c.angle, Qt::NoButton, c.modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_grid.viewport(), &wheel);
        EXPECT_EQ(rows->value() > 0, c.bRowsMove);
        EXPECT_EQ(cols->value() > 0, c.bColumnsMove);
        EXPECT_EQ(m_grid.GetFirstVisibleRow(), rows->value());
        EXPECT_EQ(m_grid.HorizontalOffset(), cols->value());
    }
}

// Records what reaches the frame's handlers.
class RecordingFrame final : public GridScrollFrame {
public:
    std::vector<QPoint> presses;
    std::vector<QPoint> scrolls;
    int paints = 0;
    int resizes = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses.push_back(event->position().toPoint()); }
    void paintEvent(QPaintEvent*) override { ++paints; }
    void resizeEvent(QResizeEvent*) override { ++resizes; }
    void scrollContentsBy(int dx, int dy) override { scrolls.push_back({dx, dy}); }
};

TEST(GridScrollFrameTest, TheViewportsEventsReachTheFramesHandlersInViewportCoordinates)
{
    RecordingFrame frame;
    frame.setViewportMargins(0, 30, 0, 0);
    frame.resize(300, 200);
    frame.show();
    QApplication::processEvents();
    EXPECT_GE(frame.resizes, 1);   // the viewport's, not the frame's
    const int resizes = frame.resizes;

    SendMouse(frame.viewport(), QEvent::MouseButtonPress, {10, 5});
    // A press on the frame itself (over the margin) is not the viewport's.
    SendMouse(&frame, QEvent::MouseButtonPress, {10, 5});
    ASSERT_EQ(frame.presses.size(), 1u);
    EXPECT_EQ(frame.presses[0], QPoint(10, 5));

    frame.viewport()->repaint();
    EXPECT_GE(frame.paints, 1);

    frame.verticalScrollBar()->setRange(0, 50);
    EXPECT_TRUE(frame.verticalScrollBar()->isVisible());
    EXPECT_GT(frame.resizes, resizes);   // the bar took the viewport's width
    frame.verticalScrollBar()->setValue(7);
    frame.horizontalScrollBar()->setRange(0, 40);
    frame.horizontalScrollBar()->setValue(4);
    EXPECT_EQ(frame.scrolls, (std::vector<QPoint>{{0, -7}, {-4, 0}}));
    // The viewport hands its focus to the frame.
    EXPECT_EQ(frame.viewport()->focusProxy(), &frame);
}

// Scroll bars as thick as asked.
class ThickBars final : public QProxyStyle {
public:
    explicit ThickBars(int extent) : m_extent(extent) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_ScrollBarExtent ? m_extent : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_extent;
};

TEST_F(ShownGrid, ABarIsAsThickAsTheStyleOfTheMomentMakesIt)
{
    m_grid.SetColumnWidth(1, 200);
    QScrollBar* rows = m_grid.verticalScrollBar();
    QScrollBar* cols = m_grid.HorizontalBarIfMade();
    ASSERT_NE(cols, nullptr);
    const int plain = rows->width();
    ThickBars thick(plain + 9);
    struct Case {
        QStyle* style;   // none: the application's
        int height;      // of the grid, so that the frame lays out again
    };
    for (const Case& c : {Case{&thick, 310}, Case{nullptr, 320}}) {
        rows->setStyle(c.style);
        cols->setStyle(c.style);
        m_grid.resize(400, c.height);
        QApplication::processEvents();
        const int extent = c.style ? plain + 9 : plain;
        EXPECT_EQ(rows->width(), extent);
        EXPECT_EQ(cols->height(), cols->sizeHint().height());
        EXPECT_EQ(m_grid.viewport()->geometry().right() + 1, rows->geometry().left());
        EXPECT_EQ(m_grid.viewport()->geometry().bottom() + 1, cols->geometry().top());
    }
}

}  // namespace
