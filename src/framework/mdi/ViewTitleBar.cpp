/*
 * Paints a fixed-height bar: a top line, a grey line near the bottom and the title with its shadow
 * between them. Create fills in what the default constructor leaves unset, and the setters change
 * that state for the next paintEvent, which hands the text to the virtual DrawTitle.
 */
#include "framework/mdi/ViewTitleBar.h"

#include "framework/paint/DrawHelpers.h"

#include <QPainter>

bool ViewTitleBar::Create(QWidget* parent, const QString& title, unsigned id, const QFont* font, QColor colour)
{
    setParent(parent);
    setObjectName(QStringLiteral("ViewTitleBar_%1").arg(id ? id : kDefaultId));
    m_title = title;
    if (font) {
        m_font = *font;
    } else {
        m_font = QFont();
        m_font.setBold(true);
    }
    m_colour = colour;
    // Qt fills the bar with the palette's Window colour before paintEvent, which therefore draws
    // no background.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFaceGrey);
    setPalette(pal);
    ComputeHeight();
    return true;
}

// The height follows m_font, so each font change must come through here: a line spacing of 15
// gives 21.
void ViewTitleBar::ComputeHeight() { setFixedHeight(QFontMetrics(m_font).lineSpacing() + 6); }

void ViewTitleBar::SetText(const QString& title, bool bRepaint)
{
    if (title == m_title)
        return;
    m_title = title;
    if (bRepaint)
        repaint();
}

void ViewTitleBar::SetFont(const QFont& font, QColor colour, bool bRepaint)
{
    m_font = font;
    m_colour = colour;
    ComputeHeight();
    if (bRepaint)
        repaint();
}

void ViewTitleBar::SetTopLine(bool bTopLine)
{
    if (bTopLine == m_bTopLine)
        return;
    m_bTopLine = bTopLine;
    update();
}

void ViewTitleBar::paintEvent(QPaintEvent*)
{
    ++m_repaints;
    QPainter painter(this);
    const QRect r = rect();
    painter.setPen(m_bTopLine ? QColor(Qt::black) : QColor(Qt::white));
    painter.drawLine(0, 0, r.right(), 0);
    painter.setPen(kShadowGrey);
    // In a bar 21 high bottom() is 20, so the line lies at y 18 with two rows of background below.
    painter.drawLine(0, r.bottom() - 2, r.right(), r.bottom() - 2);
    DrawTitle(painter, r.adjusted(4, 0, -4, 0), QPoint(-1, -1));
}

void ViewTitleBar::DrawTitle(QPainter& painter, const QRect& rect, QPoint shadowOffset) const
{
    DCDrawShadowText(painter, rect, shadowOffset, Qt::AlignVCenter | Qt::AlignLeft, m_title, m_colour, ShadowColour(),
                     m_font);
}
