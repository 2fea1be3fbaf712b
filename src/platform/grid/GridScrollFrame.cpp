/*
 * Keeps a viewport and its scroll bars placed inside a styled frame, and sorts events between
 * frame and viewport. Changes of a bar's range, the margins, the size, the style or the direction
 * lead to LayOutChildren, which has Place compute the rectangles and then applies them. A bar's
 * movement is turned into a distance and handed to scrollContentsBy. The viewport's events enter
 * through eventFilter and go from viewportEvent straight to QFrame::event, past this class's own
 * event, which serves events sent to the frame itself.
 */
#include "platform/grid/GridScrollFrame.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include <cstdlib>

GridScrollFrame::GridScrollFrame(QWidget* parent)
    : QFrame(parent), m_viewport(new QWidget(this)), m_vertical(MakeBar(Qt::Vertical))
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_viewport->setBackgroundRole(QPalette::Base);
    m_viewport->setAutoFillBackground(true);
    // Focus given to the viewport goes to the frame, so key events arrive there.
    m_viewport->setFocusProxy(this);
    m_viewport->installEventFilter(this);
    LayOutChildren();
}

GridScrollFrame::~GridScrollFrame()
{
    // The viewport's last events (its hide, its destruction) must not reach
    // a frame half destroyed.
    m_viewport->removeEventFilter(this);
}

QScrollBar* GridScrollFrame::MakeBar(Qt::Orientation orientation)
{
    auto* bar = new QScrollBar(orientation, this);
    // Emptied before the signals are connected: a new QScrollBar has the range 0 to 99, and the
    // vertical bar is made in the constructor's initializer list, when m_horizontal and the layout
    // flags have no values yet. A rangeChanged reaching LayOutChildren then would read them.
    bar->setRange(0, 0);
    bar->hide();
    if (orientation == Qt::Vertical)
        connect(bar, &QScrollBar::valueChanged, this, &GridScrollFrame::VerticalMoved);
    else
        connect(bar, &QScrollBar::valueChanged, this, &GridScrollFrame::HorizontalMoved);
    connect(bar, &QScrollBar::rangeChanged, this, &GridScrollFrame::LayOutChildren);
    return bar;
}

QScrollBar* GridScrollFrame::horizontalScrollBar() const
{
    // The new bar's range is empty, so nothing has to be laid out here; the caller's first real
    // range does that through rangeChanged.
    if (!m_horizontal)
        m_horizontal = const_cast<GridScrollFrame*>(this)->MakeBar(Qt::Horizontal);
    return m_horizontal;
}

void GridScrollFrame::setViewportMargins(int left, int top, int right, int bottom)
{
    setViewportMargins(QMargins(left, top, right, bottom));
}

void GridScrollFrame::setViewportMargins(const QMargins& margins)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    LayOutChildren();
}

QSize GridScrollFrame::minimumSizeHint() const
{
    // Room for both bars, each at its own minimum length, and the frame.
    const QSize vertical = m_vertical->sizeHint();
    // Asking for the size must not make the horizontal bar, so the vertical one turned on its side
    // stands in: a hint of 16 by 48 counts as 48 by 16, and with a frame width of 1 the result is
    // 66 by 66.
    const QSize horizontal = m_horizontal ? m_horizontal->sizeHint() : vertical.transposed();
    const int extra = 2 * frameWidth();
    return QSize(horizontal.width() + vertical.width() + extra, vertical.height() + horizontal.height() + extra);
}

QSize GridScrollFrame::sizeHint() const { return QSize(256, 192); }

// Depends on its arguments alone. QRect::right() is the last column inside, hence the + 1. For a
// widget and contents of 100 by 80 at 0,0, no margins, and bars 10 wide and 12 high: right is 90
// and bottom 68, the viewport is 90 by 68, the vertical bar 10 by 68 at 90,0, the horizontal bar
// 90 by 12 at 0,68 and the corner 10 by 12 at 90,68.
GridScrollFrame::Placement GridScrollFrame::Place(const QRect& widget, const QRect& contents,
                                                  const QMargins& margins, bool bVertical, bool bHorizontal,
                                                  int verticalWidth, int horizontalHeight,
                                                  Qt::LayoutDirection direction)
{
    // Laid out left to right, then mirrored in the widget for right to left.
    const int right = contents.right() + 1 - (bVertical ? verticalWidth : 0);
    const int bottom = contents.bottom() + 1 - (bHorizontal ? horizontalHeight : 0);
    Placement placed;
    QRect view(contents.left(), contents.top(), right - contents.left(), bottom - contents.top());
    // The margins are swapped before the mirroring so that the left one ends on the left: with 30
    // on the left of a width of 100, columns 0 to 69 become 30 to 99.
    if (direction == Qt::RightToLeft)
        view.adjust(margins.right(), margins.top(), -margins.left(), -margins.bottom());
    else
        view.adjust(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    placed.viewport = QStyle::visualRect(direction, widget, view);
    if (bVertical)
        placed.vertical = QStyle::visualRect(direction, widget, QRect(right, contents.top(), verticalWidth, bottom - contents.top()));
    if (bHorizontal)
        placed.horizontal =
            QStyle::visualRect(direction, widget, QRect(contents.left(), bottom, right - contents.left(), horizontalHeight));
    if (bVertical && bHorizontal)
        placed.corner = QStyle::visualRect(direction, widget, QRect(right, bottom, verticalWidth, horizontalHeight));
    return placed;
}

void GridScrollFrame::LayOutChildren()
{
    // Setting the viewport's geometry can send its resize at once, and a handler that changes a
    // range comes back here. The nested call only leaves a note for the running loop.
    if (m_layingOut) {
        m_layOutAgain = true;
        return;
    }
    m_layingOut = true;
    // A bar shown takes room from the viewport, whose new size may change
    // the other bar's range; a few rounds settle it (as a scroll area's
    // queued rounds would).
    for (int round = 0; round < 4; ++round) {
        // Cleared before the ranges are read, so a request raised by a step below counts. Two bars
        // that keep switching each other stop after the fourth round, with that round's layout.
        m_layOutAgain = false;
        const bool bVertical = m_vertical->minimum() < m_vertical->maximum();
        const bool bHorizontal = m_horizontal && m_horizontal->minimum() < m_horizontal->maximum();
        const Placement placed = Place(rect(), contentsRect(), m_margins, bVertical, bHorizontal,
                                       bVertical ? BarThickness(*m_vertical, m_verticalWidth) : 0,
                                       bHorizontal ? BarThickness(*m_horizontal, m_horizontalHeight) : 0,
                                       layoutDirection());
        // The frame paints the corner itself, so both the old place and the new one need
        // repainting; an empty rectangle repaints nothing.
        if (placed.corner != m_corner) {
            update(m_corner);
            m_corner = placed.corner;
            update(m_corner);
        }
        if (bVertical)
            m_vertical->setGeometry(placed.vertical);
        m_vertical->setVisible(bVertical);
        if (m_horizontal) {
            if (bHorizontal)
                m_horizontal->setGeometry(placed.horizontal);
            m_horizontal->setVisible(bHorizontal);
        }
        m_viewport->setGeometry(placed.viewport);   // last: its resize may ask again
        if (!m_layOutAgain)
            break;
    }
    m_layingOut = false;
}

int GridScrollFrame::BarThickness(const QScrollBar& bar, KeptThickness& kept)
{
    // The style measures a bar anew at every call; its thickness changes
    // only with the bar's style (and the screen the style scales for).
    const QStyle* const style = bar.style();
    // Only a different style object is noticed here; for a change of screen under the same style,
    // event has to empty the kept values.
    if (kept.thickness < 0 || kept.style != style) {
        const QSize hint = bar.sizeHint();
        kept = {style, bar.orientation() == Qt::Vertical ? hint.width() : hint.height()};
    }
    return kept.thickness;
}

void GridScrollFrame::VerticalMoved(int value)
{
    // Old value minus new: from 10 to 13 the contents move by -3, upwards. The offset is stored
    // before the call, so a further move made inside scrollContentsBy is measured from the new
    // value.
    const int dy = m_yOffset - value;
    m_yOffset = value;
    scrollContentsBy(0, dy);
}

void GridScrollFrame::HorizontalMoved(int value)
{
    const int dx = m_xOffset - value;
    m_xOffset = value;
    scrollContentsBy(dx, 0);
}

void GridScrollFrame::scrollContentsBy(int, int) { m_viewport->update(); }

bool GridScrollFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A true result ends the viewport's own handling of the event; false lets the viewport go on
    // with it.
    if (watched == m_viewport)
        return viewportEvent(event);
    return QFrame::eventFilter(watched, event);
}

bool GridScrollFrame::viewportEvent(QEvent* event)
{
    // QFrame::event is named outright because this class's event would refuse the mouse and drag
    // types and take a resize or paint for the frame's own.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
        // The frame's own handlers, with the event's viewport coordinates.
        return QFrame::event(event);
    case QEvent::LayoutRequest: return this->event(event);
    default: return false;
    }
}

bool GridScrollFrame::event(QEvent* event)
{
    switch (event->type()) {
    // Drop acceptance and mouse tracking set on the frame are copied to the viewport, which lies
    // under the pointer and needs them itself.
    case QEvent::AcceptDropsChange:
        if (m_viewport)
            m_viewport->setAcceptDrops(acceptDrops());
        break;
    case QEvent::MouseTrackingChange: m_viewport->setMouseTracking(hasMouseTracking()); break;
    // Not passed on to resizeEvent, which therefore hears of the viewport's resizes only.
    case QEvent::Resize: LayOutChildren(); break;
    case QEvent::Paint: {
        if (m_corner.isValid()) {
            QStyleOption option;
            option.initFrom(this);
            option.rect = m_corner;
            QPainter painter(this);
            style()->drawPrimitive(QStyle::PE_PanelScrollAreaCorner, &option, &painter, this);
        }
        // Called by its qualified name to draw the border: a derived paintEvent is meant for the
        // viewport's paint events.
        QFrame::paintEvent(static_cast<QPaintEvent*>(event));
        break;
    }
    case QEvent::ContextMenu:
        // The keyboard's menu request goes to the widget with the focus, the frame, so it is
        // handled; one made by the mouse is left to the parent.
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            return QFrame::event(event);
        event->ignore();
        break;
    // Pointer events of the frame itself (its border, or passed up from
    // the viewport) are not the viewport's: left to the parent.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return false;
    case QEvent::StyleChange:
    case QEvent::ScreenChangeInternal:   // a style's metrics follow the screen's resolution
        // Emptied before the layout, which would otherwise reuse the old thickness.
        m_verticalWidth = m_horizontalHeight = KeptThickness{};
        LayOutChildren();
        return QFrame::event(event);
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::LayoutRequest: LayOutChildren(); return QFrame::event(event);
    default: return QFrame::event(event);
    }
    return true;
}

void GridScrollFrame::wheelEvent(QWheelEvent* event)
{
    // A bar that cannot move leaves the event ignored, for the parent.
    const QPoint delta = event->angleDelta();
    // Sizes are compared without sign: (-120, 0) goes to the horizontal bar, (0, 120) and an even
    // (120, 120) to the vertical one. The horizontal bar may not have been made.
    QScrollBar* bar = std::abs(delta.x()) > std::abs(delta.y()) ? m_horizontal : m_vertical;
    if (bar)
        QApplication::sendEvent(bar, event);
    else
        event->ignore();
}

// Defaults for events a derived class does not take: ignored, they can pass on to the parent.
void GridScrollFrame::mouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void GridScrollFrame::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }
void GridScrollFrame::mouseMoveEvent(QMouseEvent* event) { event->ignore(); }
void GridScrollFrame::contextMenuEvent(QContextMenuEvent* event) { event->ignore(); }
