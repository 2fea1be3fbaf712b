/*
 * Turns pointer positions over the header strip into work on columns and paints the strip from the
 * grid's column layout. The press, move and double-click handlers first map the widget x to a
 * content x, so mirroring and scrolling are dealt with in one place. A press chooses the mode in
 * m_press, mouse moves act by that mode, and the release announces the outcome and returns to
 * None. A resize reaches the grid while the drag goes on, a column move only at the release. The
 * measured height is kept in the widget and in a list shared by all headers.
 */
#include "platform/grid/GridColumnHeader.h"

#include "platform/grid/GridControl.h"
#include "platform/grid/GridModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <deque>

GridColumnHeader::GridColumnHeader(GridControl& grid) : QWidget(&grid), m_grid(grid)
{
    // Tracking delivers moves with no button down; the hover mark and the resize cursor depend on
    // them.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::NoFocus);
}

namespace {

// Grids made one after another on the same layout ask the same: the style is
// asked once per title, font and style.
struct KeptHint {
    QString text;
    QFont font;
    const QStyle* style;
    QSize hint;
};

// Made at the first call and shared by every header, so a second grid with the same title, font
// and style finds the size the first one measured.
std::deque<KeptHint>& KeptHints()
{
    static std::deque<KeptHint> kept;
    return kept;
}

}  // namespace

// Empties the shared list but only this header's own kept size. Another header keeps its size
// until its own is invalidated or its title or font differs.
void GridColumnHeader::StyleChanged()
{
    // A style made where a deleted one lived must not find its hints.
    KeptHints().clear();
    InvalidateHint();
}

QSize GridColumnHeader::sizeHint() const
{
    // The first titled column stands for all: every section shows one line
    // of the same font.
    QString text;
    // With no titled column the text stays empty, and the style is asked for the size of an empty
    // title.
    for (int c = 0; c < count() && text.isEmpty(); ++c)
        text = m_grid.GetHeaderText(c);
    // Title and font are compared as well as the flag, so a change of either is noticed even if
    // nobody called InvalidateHint.
    if (m_hintValid && text == m_hintText && font() == m_hintFont)
        return m_hint;
    std::deque<KeptHint>& kept = KeptHints();
    const QStyle* const st = style();
    const auto known = std::find_if(kept.begin(), kept.end(), [&](const KeptHint& k) {
        return k.style == st && k.text == text && k.font == font();
    });
    if (known != kept.end()) {
        m_hint = known->hint;
    } else {
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.orientation = Qt::Horizontal;
        QFont bold = font();
        bold.setBold(true);
        opt.fontMetrics = QFontMetrics(bold);
        opt.text = text;
        m_hint = st->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
        // Eight entries at most. The one measured first goes first, however often it was used
        // since.
        if (kept.size() >= 8)
            kept.pop_front();
        kept.push_back({text, font(), st, m_hint});
    }
    m_hintText = text;
    m_hintFont = font();
    m_hintValid = true;
    return m_hint;
}

int GridColumnHeader::count() const { return m_grid.GetColumnCount(); }

int GridColumnHeader::sectionSize(int logical) const { return m_grid.Columns().Width(logical); }

// Mirrors first, then removes the row header and adds the scroll offset. In a right-to-left header
// 200 pixels wide, x 149 becomes 50; with a row header of 20 and an offset of 30 the result is 60.
int GridColumnHeader::ContentX(int x) const
{
    const int logicalX = isRightToLeft() ? width() - 1 - x : x;
    return logicalX - m_grid.RowHeaderWidth() + m_grid.HorizontalOffset();
}

// The way back from content to widget for a section's left edge. Right to left the section's width
// is taken off too: in a width of 200, a left of 50 and a section of 40 give 110.
int GridColumnHeader::sectionViewportPosition(int logical) const
{
    const int left = m_grid.RowHeaderWidth() + m_grid.Columns().Left(logical) - m_grid.HorizontalOffset();
    return isRightToLeft() ? width() - left - sectionSize(logical) : left;
}

int GridColumnHeader::logicalIndexAt(int x) const
{
    const int content = ContentX(x);
    return content < 0 ? -1 : m_grid.Columns().LogicalAt(content);
}

int GridColumnHeader::GripWidth() const { return style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this); }

void GridColumnHeader::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QStyle& st = *style();
    const GridColumnLayout& columns = m_grid.Columns();
    const QColor colour = m_grid.Model().HeaderColour();
    QStyleOptionHeader opt;
    opt.initFrom(this);
    opt.orientation = Qt::Horizontal;
    opt.state |= QStyle::State_Raised | QStyle::State_Horizontal;
    opt.textAlignment = Qt::AlignCenter;
    if (colour.isValid())
        opt.palette.setColor(QPalette::ButtonText, colour);
    // Takes a left measured from the reading side and mirrors the whole rectangle, so the painting
    // below is written for left to right only.
    const auto place = [this](int left, int w) {
        return isRightToLeft() ? QRect(width() - left - w, 0, w, height()) : QRect(left, 0, w, height());
    };
    // The corner, over the row header.
    opt.rect = place(0, m_grid.RowHeaderWidth());
    opt.position = QStyleOptionHeader::Beginning;
    st.drawControl(QStyle::CE_HeaderSection, &opt, &painter, this);
    const int n = columns.Count();
    const int offset = m_grid.HorizontalOffset();
    const int bodyLeft = m_grid.RowHeaderWidth();
    int activeCol = -1;
    int activeRow = -1;
    m_grid.GetActiveCell(activeCol, activeRow);
    // Goes in visual order, so the left edges only grow. That is what allows stopping at the first
    // section past the widget's far side.
    for (int v = 0; v < n; ++v) {
        const int col = columns.LogicalIndex(v);
        const int w = columns.Width(col);
        const int left = bodyLeft + columns.Left(col) - offset;
        if (w <= 0 || left + w <= bodyLeft)
            continue;
        if (left >= width())
            break;
        opt.rect = place(left, w);
        if (!opt.rect.intersects(event->rect()))
            continue;
        opt.section = col;
        opt.text = m_grid.GetHeaderText(col);
        opt.position = n == 1 ? QStyleOptionHeader::OnlyOneSection
                              : v == 0 ? QStyleOptionHeader::Beginning
                                       : v == n - 1 ? QStyleOptionHeader::End : QStyleOptionHeader::Middle;
        // Hover is not shown during a press, and a section looks pressed only until its drag turns
        // into a move.
        opt.state.setFlag(QStyle::State_MouseOver, col == m_hover && m_press == Press::None);
        opt.state.setFlag(QStyle::State_Sunken, m_press == Press::Section && col == m_pressCol);
        opt.state.setFlag(QStyle::State_On, col == activeCol);
        painter.save();
        // The clip keeps a section scrolled partly out of view from painting over the corner.
        painter.setClipRect(opt.rect.intersected(place(bodyLeft, std::max(0, width() - bodyLeft))));
        st.drawControl(QStyle::CE_Header, &opt, &painter, this);
        painter.restore();
    }
    // Where a moved column will land.
    if (m_press == Press::Move && m_dropVisual >= 0) {
        const int col = columns.LogicalIndex(m_dropVisual);
        const int left = bodyLeft + columns.Left(col) - offset;
        painter.fillRect(place(left, 2), palette().brush(QPalette::Highlight));
    }
}

// The edge is tried before the section, so a press within the grip of an edge resizes and does not
// select.
void GridColumnHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int x = event->position().toPoint().x();
    const int content = ContentX(x);
    m_pressX = x;
    if (content < 0) {
        m_press = Press::None;
        m_grid.PressCorner();
        return;
    }
    const int edge = m_grid.Columns().EdgeAt(content, GripWidth());
    if (edge >= 0) {
        m_press = Press::Resize;
        m_pressCol = edge;
        // The width at the press is kept, so each move computes the new width from the start and
        // rounding or clamping cannot add up.
        m_pressWidth = sectionSize(edge);
        return;
    }
    m_pressCol = m_grid.Columns().LogicalAt(content);
    if (m_pressCol < 0) {
        m_press = Press::None;
        return;
    }
    m_press = Press::Section;
    m_grid.PressSection(m_pressCol, event->modifiers());
    update();
}

void GridColumnHeader::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    const int content = ContentX(x);
    switch (m_press) {
    case Press::None: {
        const bool bEdge = content >= 0 && m_grid.Columns().EdgeAt(content, GripWidth()) >= 0;
        setCursor(bEdge ? Qt::SplitHCursor : Qt::ArrowCursor);
        const int hover = content < 0 ? -1 : m_grid.Columns().LogicalAt(content);
        if (hover != m_hover) {
            m_hover = hover;
            update();
        }
        return;
    }
    case Press::Resize: {
        // Right to left a drag to the left widens. From a width of 80, going from x 100 to 90
        // gives 90 there and 70 left to right.
        const int delta = isRightToLeft() ? m_pressX - x : x - m_pressX;
        m_grid.ResizeSection(m_pressCol, std::max(0, m_pressWidth + delta));
        return;
    }
    case Press::Section:
        // Below the platform's drag distance it is still a click, so a slightly shaky press does
        // not move a column.
        if (std::abs(x - m_pressX) < QApplication::startDragDistance())
            return;
        m_press = Press::Move;
        [[fallthrough]];
    case Press::Move:
        // Also reached by the very event that starts the move, so the landing mark shows at once.
        m_dropVisual = m_grid.Columns().DropVisualAt(content);
        update();
        return;
    }
}

void GridColumnHeader::mouseReleaseEvent(QMouseEvent*)
{
    if (m_press == Press::Move && m_dropVisual >= 0) {
        // The old position must be read before MoveSection changes the order. The signal follows
        // the move, so its receivers find the new order in place; m_pressCol is a logical index
        // and stays valid.
        const int from = m_grid.Columns().VisualIndex(m_pressCol);
        if (from != m_dropVisual) {
            m_grid.MoveSection(from, m_dropVisual);
            emit sectionMoved(m_pressCol, from, m_dropVisual);
        }
    } else if (m_press == Press::Resize) {
        // The width was already applied during the drag; this only announces the final one, even
        // if it did not change.
        emit sectionResized(m_pressCol, sectionSize(m_pressCol));
    }
    m_press = Press::None;
    m_dropVisual = -1;
    update();
}

void GridColumnHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int content = ContentX(event->position().toPoint().x());
    // A double click within the grip of an edge belongs to resizing and is not reported.
    if (content < 0 || m_grid.Columns().EdgeAt(content, GripWidth()) >= 0)
        return;
    const int col = m_grid.Columns().LogicalAt(content);
    if (col >= 0)
        emit sectionDoubleClicked(col);
}

void GridColumnHeader::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_hover >= 0) {
        m_hover = -1;
        update();
    }
}
