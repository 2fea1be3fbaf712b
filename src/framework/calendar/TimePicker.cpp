/*
 * Draws a clock face and turns mouse clicks on it into changes of one stored time. A press is
 * matched against fixed rectangles, the time is altered, and Notify repaints the face and sends
 * the result to the parent, followed by a close request where the choice is final. The same
 * rectangles serve drawing and hit testing, so the two cannot drift apart. The stored time also
 * decides which half of the day the dial shows and which hours its cells mean.
 */
#include "framework/calendar/TimePicker.h"

#include "framework/base/ControlId.h"
#include "framework/paint/DrawHelpers.h"
#include "framework/base/WinMessageEvent.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

struct Edges {
    int l, t, r, b;
};

// Cell 0 sits at twelve o'clock and the rest follow clockwise, so an index is the hour within a
// half day and, times five, the minute. Changing the order would change what a click means.
constexpr std::array<Edges, 12> kCells {{
    {43, 2, 74, 15}, {75, 2, 97, 24}, {87, 25, 114, 43}, {87, 44, 114, 65}, {87, 66, 114, 86}, {75, 87, 96, 107},
    {43, 99, 74, 107}, {21, 87, 42, 107}, {5, 66, 29, 86}, {5, 44, 29, 65}, {5, 25, 29, 43}, {21, 2, 42, 24},
}};
constexpr Edges kAm {43, 16, 74, 39};
constexpr Edges kPm {43, 75, 74, 98};

QRect ToRect(const Edges& e) { return RectFromEdges(e.l, e.t, e.r, e.b); }

} // namespace

QRect TimePicker::CellRect(int cell) { return ToRect(kCells.at(static_cast<std::size_t>(cell))); }
QRect TimePicker::AmRect() { return ToRect(kAm); }
QRect TimePicker::PmRect() { return ToRect(kPm); }
QSize TimePicker::FaceSize() { return {120, 110}; }

bool TimePicker::Create(QWidget* parent, QPoint point, bool bCorner, unsigned id, const Time& time)
{
    setParent(parent);
    m_id = id;
    SetControlId(this, id);
    m_time = time.IsNull() ? Time() : time;
    resize(FaceSize());
    // Without bCorner the point is the centre: the face moves 60 left and 55 up, so the size must
    // be set first.
    move(bCorner ? point : point - QPoint(width() / 2, height() / 2));
    setFocusPolicy(Qt::StrongFocus);
    // Qt hides a widget when its parent is set, hence the explicit show.
    show();
    return true;
}

void TimePicker::SetTime(const Time& time)
{
    const Time want = time.IsNull() ? Time() : time;
    if (want == m_time)
        return;
    m_time = want;
    repaint();
}

int TimePicker::CellAt(QPoint point) const
{
    for (int i = 0; i < 12; ++i) {
        if (CellRect(i).contains(point))
            return i;
    }
    return -1;
}

void TimePicker::Notify(bool bClose)
{
    repaint();
    // The message carries a pointer to this local copy, so a receiver must read it during the call
    // and cannot alter m_time through it. The time goes out before the close request.
    Time copy = m_time;
    if (parentWidget()) {
        SendWinMessage(parentWidget(), kMsgTimePicked, m_id, &copy);
        if (bClose)
            SendWinMessage(parentWidget(), kMsgCloseDropDown);
    }
}

void TimePicker::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const int cell = CellAt(point);
        if (cell >= 0) {
            m_time.SetMinute(static_cast<unsigned>(5 * cell));
            Notify(false);
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (AmRect().contains(point)) {
        m_time.ToAM();
        Notify(true);
    } else if (PmRect().contains(point)) {
        m_time.ToPM();
        Notify(true);
    } else if (const int cell = CellAt(point); cell >= 0) {
        // The half day in force is kept: cell 3 gives 3 in the morning and 15 in the afternoon,
        // cell 0 gives 0 or 12.
        m_time.SetHour(static_cast<unsigned>(cell + (m_time.IsPM() ? 12 : 0)));
        Notify(false);
    }
}

void TimePicker::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int cell = event->button() == Qt::LeftButton ? CellAt(event->position().toPoint()) : -1;
    if (cell < 0)
        return;
    // Unlike a single click this also clears the minutes and seconds, then closes the drop-down.
    m_time.Set(static_cast<unsigned>(cell + (m_time.IsPM() ? 12 : 0)), 0, 0);
    Notify(true);
}

void TimePicker::focusOutEvent(QFocusEvent* event)
{
    QWidget* parent = parentWidget();
    QWidget* next = QApplication::focusWidget();
    // Focus moving to the drop-down itself keeps it open; focus going elsewhere, or to no widget
    // at all, hides it. A parent that is not a window is left alone.
    if (parent && next != parent && parent->isWindow())
        parent->hide();
    QWidget::focusOutEvent(event);
}

void TimePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool bMorning = m_time.IsAM();
    // The face: light for the morning, shaded for the afternoon.
    painter.fillRect(rect(), kFaceGrey);
    const QRectF dial(4, 2, 111, 106);
    painter.setPen(QPen(kShadowGrey, 2));
    painter.setBrush(bMorning ? QColor(255, 255, 232) : QColor(200, 200, 232));
    painter.drawEllipse(dial);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    for (int i = 0; i < 12; ++i) {
        // Morning cells read 12, 1 to 11; afternoon cells read 12 to 23.
        const int hour = bMorning ? (i == 0 ? 12 : i) : i + 12;
        painter.drawText(CellRect(i), Qt::AlignCenter, QString::number(hour == 24 ? 0 : hour));
    }
    painter.setPen(bMorning ? QColor(128, 0, 0) : kShadowGrey);
    painter.drawText(AmRect(), Qt::AlignCenter, QStringLiteral("AM"));
    painter.setPen(!bMorning ? QColor(128, 0, 0) : kShadowGrey);
    painter.drawText(PmRect(), Qt::AlignCenter, QStringLiteral("PM"));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QString text = m_time.Format(false);
    // The dial used a 9 pixel font; the box is measured in the widget's own font, which must be
    // set again before its text is drawn.
    const QFontMetrics metrics(QWidget::font());
    QRect box(QPoint(0, 0), QSize(metrics.horizontalAdvance(text) + 7, metrics.height() + 6));
    box.moveCenter(rect().center());
    painter.fillRect(box, Qt::white);
    DCDrawSunkenFrame(painter, box);
    painter.setFont(QWidget::font());
    painter.setPen(m_textColour);
    painter.drawText(box.translated(0, 1), Qt::AlignCenter, text);
}
