#pragma once
// The grid's scroll frame: a styled frame holding a viewport widget and its
// two scroll bars as direct children, placed by arithmetic (Place) with no
// containers and no layouts. It gives the control what a Qt scroll area
// would, at a fraction of the widgets a scroll area makes:
// - the viewport's paint, mouse, wheel, context-menu, drag, drop and resize
//   events reach the frame's own handlers (viewportEvent), in viewport
//   coordinates; the same events sent to the frame itself are ignored;
// - a wheel scrolls the vertical bar, or the horizontal one when its
//   horizontal turn is the larger (an Alt turn arrives so from the platform);
// - a bar's value change calls scrollContentsBy;
// - a bar is shown while its range is not empty, and not otherwise; the
//   horizontal bar is made only when first asked for (horizontalScrollBar),
//   so a frame whose contents fit never makes it;
// - right to left, the vertical bar is on the left.
// The layout is synchronous: a bar shown or hidden moves the viewport at
// once (a shown viewport gets its resize event before the call returns).
#include <QFrame>
#include <QMargins>
#include <QRect>

class QScrollBar;
class QStyle;

class GridScrollFrame : public QFrame {
    Q_OBJECT
public:
    explicit GridScrollFrame(QWidget* parent = nullptr);
    ~GridScrollFrame() override;

    QWidget* viewport() const { return m_viewport; }
    QScrollBar* verticalScrollBar() const { return m_vertical; }
    // Made, hidden and empty, at the first call.
    QScrollBar* horizontalScrollBar() const;
    // None until horizontalScrollBar made it.
    QScrollBar* HorizontalBarIfMade() const { return m_horizontal; }

    QMargins viewportMargins() const { return m_margins; }
    void setViewportMargins(int left, int top, int right, int bottom);
    void setViewportMargins(const QMargins& margins);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Where the children go. contents: the frame's contents rectangle;
    // verticalWidth and horizontalHeight: the bars' thickness; a bar not
    // shown gets an empty rectangle, and so does the corner unless both are.
    struct Placement {
        QRect viewport;
        QRect vertical;
        QRect horizontal;
        QRect corner;
    };
    static Placement Place(const QRect& widget, const QRect& contents, const QMargins& margins, bool bVertical,
                           bool bHorizontal, int verticalWidth, int horizontalHeight, Qt::LayoutDirection direction);

protected:
    // The viewport's events; true when handled.
    virtual bool viewportEvent(QEvent* event);
    // A bar moved by dx, dy: the contents scroll. The base repaints the viewport.
    virtual void scrollContentsBy(int dx, int dy);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QScrollBar* MakeBar(Qt::Orientation orientation);
    // Shows or hides the bars and places every child; a call made while it
    // runs (a resize of the viewport asking again) makes it run once more.
    void LayOutChildren();
    struct KeptThickness {
        const QStyle* style = nullptr;
        int thickness = -1;   // not measured
    };
    // A bar's thickness, kept until its style changes.
    static int BarThickness(const QScrollBar& bar, KeptThickness& kept);
    void VerticalMoved(int value);
    void HorizontalMoved(int value);

    QWidget* m_viewport;
    QScrollBar* m_vertical;
    mutable QScrollBar* m_horizontal = nullptr;
    QMargins m_margins;
    QRect m_corner;   // painted between two shown bars
    KeptThickness m_verticalWidth;
    KeptThickness m_horizontalHeight;
    int m_xOffset = 0;
    int m_yOffset = 0;
    bool m_layingOut = false;
    bool m_layOutAgain = false;
};
