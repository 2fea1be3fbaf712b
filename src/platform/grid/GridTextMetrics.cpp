#include "platform/grid/GridTextMetrics.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

void GridTextMetrics::Set(const QFont& font)
{
    if (m_generation != 0 && font == m_font)
        return;
    m_font = font;
    m_metrics = QFontMetrics(font);
    m_height = m_metrics.height();
    m_ascent = m_metrics.ascent();
    m_averageCharWidth = std::max(1, m_metrics.averageCharWidth());
    const QFontMetricsF exact(font);
    for (int c = 0; c < 256; ++c)
        m_advances[static_cast<std::size_t>(c)] = c < 32 ? 0.0 : exact.horizontalAdvance(QChar(c));
    // Kerning and rounding move a sum by a little; near the edge ask the font.
    m_maxKern = std::max(2, m_averageCharWidth / 2);
    ++m_generation;
}

int GridTextMetrics::Width(const QString& text) const
{
    qreal sum = 0;
    for (QChar c : text) {
        if (c.unicode() > 255)
            return m_metrics.horizontalAdvance(text);
        sum += m_advances[c.unicode()];
    }
    return static_cast<int>(std::ceil(sum));
}

bool GridTextMetrics::Fits(const QString& text, int width, int& measured) const
{
    measured = Width(text);
    if (measured + m_maxKern < width || measured > width + m_maxKern + text.size())
        return measured <= width;
    measured = m_metrics.horizontalAdvance(text);
    return measured <= width;
}
