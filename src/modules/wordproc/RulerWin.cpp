/*
 * Draws a ruler for the editor's text and lets the mouse drag the caret paragraph's indents. No
 * indent is stored here: painting and hit testing read them from the caret's block format, and a
 * drag writes them back there. XOf and PositionOf convert between a widget x and a distance from
 * the text's left edge, allowing for horizontal scrolling. A press puts the marker under the
 * pointer into m_drag, and moves change that indent until the release.
 */
#include "modules/wordproc/RulerWin.h"

#include "framework/base/ControlId.h"
#include "modules/wordproc/EditorWin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace {

constexpr double kPixelsPerInch = 96;
constexpr int kGrab = 5;   // pixels either side of a marker that take it

// The caret paragraph's indents in the editor's pixels.
struct Indents {
    double first, left, right;
};
Indents CaretIndents(const EditorWin& editor)
{
    const QTextBlockFormat format = editor.textCursor().blockFormat();
    // textIndent counts from the left margin, so the two are added: a margin of 40 with an indent
    // of -20 puts the first line at 20.
    return {format.leftMargin() + format.textIndent(), format.leftMargin(), format.rightMargin()};
}

// A fixed wrap width is used as it is; in other modes the ruler's width follows the viewport.
double TextWidth(const EditorWin& editor)
{
    return editor.lineWrapMode() == QTextEdit::FixedPixelWidth ? editor.lineWrapColumnOrWidth()
                                                                : editor.viewport()->width() - 8;
}

} // namespace

RulerWin::RulerWin(EditorWin& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    SetControlId(this, EditorWin::kRulerId);
    setMouseTracking(true);
}

int RulerWin::XOf(double position) const
{
    // The editor's x is relative to its parent, so the marks line up with the text only when the
    // ruler's left edge lies at x 0 of that same parent.
    const int origin = m_editor.geometry().x() + m_editor.viewport()->x()
                       + static_cast<int>(m_editor.document()->documentMargin())
                       - m_editor.horizontalScrollBar()->value();
    return origin + static_cast<int>(position + 0.5);
}

double RulerWin::PositionOf(int x) const { return x - XOf(0); }

RulerWin::Marker RulerWin::MarkerAt(QPoint point) const
{
    const Indents indents = CaretIndents(m_editor);
    const double width = TextWidth(m_editor);
    const auto near = [&](double position) { return std::abs(point.x() - XOf(position)) <= kGrab; };
    // Markers can share a place. When the first line and the left indent are equal, the upper half
    // of the ruler takes the first line and the lower half the left indent; the last test lets the
    // first line be taken from below when no other marker is near.
    if (point.y() < height() / 2 && near(indents.first))
        return Marker::FirstLine;
    if (near(indents.left))
        return Marker::Left;
    if (near(width - indents.right))
        return Marker::Right;
    if (near(indents.first))
        return Marker::FirstLine;
    return Marker::None;
}

void RulerWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const double width = TextWidth(m_editor);
    const QRect band(XOf(0), 1, XOf(width) - XOf(0), height() - 2);
    painter.fillRect(band, Qt::white);
    painter.setPen(palette().windowText().color());
    // Qt's one-pixel outline reaches one pixel past the rectangle's width and height, hence the
    // adjustment.
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    // Ticks every eighth of an inch, longer at the half, numbers at the inch.
    QFont small = font();
    small.setPixelSize(std::max(6, height() / 2));
    painter.setFont(small);
    // An eighth is 12 pixels: tick 4, at 48, is a long one, and tick 8, at 96, is the number 1.
    for (int eighth = 1; eighth * kPixelsPerInch / 8 < width; ++eighth) {
        const int x = XOf(eighth * kPixelsPerInch / 8);
        if (eighth % 8 == 0)
            painter.drawText(QRect(x - 8, 0, 16, height()), Qt::AlignCenter, QString::number(eighth / 8));
        else
            painter.drawLine(x, height() - (eighth % 4 == 0 ? 6 : 3), x, height() - 2);
    }
    const Indents indents = CaretIndents(m_editor);
    painter.setBrush(palette().highlight());
    const auto triangle = [&](double position, bool bTop) {
        const int x = XOf(position);
        const int h = height() / 2;
        QPolygon points;
        if (bTop)
            points << QPoint(x - 4, 0) << QPoint(x + 4, 0) << QPoint(x, h);
        else
            points << QPoint(x - 4, height() - 1) << QPoint(x + 4, height() - 1) << QPoint(x, h);
        painter.drawPolygon(points);
    };
    triangle(indents.first, true);
    triangle(indents.left, false);
    triangle(width - indents.right, false);
}

void RulerWin::mousePressEvent(QMouseEvent* event)
{
    m_drag = MarkerAt(event->position().toPoint());
}

void RulerWin::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a pressed button arrive because the constructor turned on mouse tracking; they
    // only set the cursor's shape.
    if (m_drag == Marker::None) {
        setCursor(MarkerAt(event->position().toPoint()) == Marker::None ? Qt::ArrowCursor : Qt::SizeHorCursor);
        return;
    }
    const double width = TextWidth(m_editor);
    const double at = std::clamp(PositionOf(event->position().toPoint().x()), 0.0, width);
    QTextCursor cursor = m_editor.textCursor();
    const QTextBlockFormat current = cursor.blockFormat();
    // Taken before the change, since the left margin that it is measured from may be about to
    // move.
    const double first = current.leftMargin() + current.textIndent();
    // Only the dragged indent changes, in every selected paragraph.
    QTextBlockFormat change;
    switch (m_drag) {
    // Left of the margin the indent turns negative: the pointer at 20 with a margin of 40 gives
    // -20, a hanging first line.
    case Marker::FirstLine: change.setTextIndent(at - current.leftMargin()); break;
    case Marker::Left: {
        // The first line keeps its place; the rest moves.
        const double left = std::min(at, width - current.rightMargin() - 8);
        change.setLeftMargin(left);
        change.setTextIndent(first - left);
        break;
    }
    // The same 8 pixels from the other side: with a width of 600 and a left margin of 100, a
    // pointer at 50 counts as 108 and the right margin becomes 492.
    case Marker::Right: change.setRightMargin(std::max(0.0, width - std::max(at, current.leftMargin() + 8))); break;
    case Marker::None: break;
    }
    // The cursor is a copy but edits the editor's own document, so it need not be set back.
    cursor.mergeBlockFormat(change);
    update();
}

void RulerWin::mouseReleaseEvent(QMouseEvent*) { m_drag = Marker::None; }
