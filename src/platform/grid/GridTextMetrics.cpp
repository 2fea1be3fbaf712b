#include "platform/grid/GridTextMetrics.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// The advances of the fonts measured lately, shared by every grid: a grid
// made on a font another grid measured measures nothing.
struct Measured {
    QFont font;
    std::array<qreal, 256> advances;
};

const std::array<qreal, 256>& AdvancesOf(const QFont& font)
{
    static std::deque<Measured> measured;
    for (const Measured& m : measured)
        if (m.font == font)
            return m.advances;
    if (measured.size() >= 8)
        measured.pop_front();
    Measured& m = measured.emplace_back(Measured{font, {}});
    const QFontMetricsF exact(font);
    for (int c = 0; c < 256; ++c)
        m.advances[static_cast<std::size_t>(c)] = c < 32 ? 0.0 : exact.horizontalAdvance(QChar(c));
    return m.advances;
}

}  // namespace

void GridTextMetrics::Set(const QFont& font)
{
    if (m_generation != 0 && font == m_font)
        return;
    m_font = font;
    m_metrics = QFontMetrics(font);
    m_height = m_metrics.height();
    m_ascent = m_metrics.ascent();
    m_averageCharWidth = std::max(1, m_metrics.averageCharWidth());
    m_advances = AdvancesOf(font);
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
