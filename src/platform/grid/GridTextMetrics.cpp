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
    std::array<quint32, 256> glyphs;
    QRawFont rawFont;
    // Metrics whose font has found its engine: a copy asks nothing again.
    QFontMetrics metrics;
    int height;
    int ascent;
    int averageCharWidth;
};

const Measured& MeasuredOf(const QFont& font)
{
    static std::deque<Measured> measured;
    for (const Measured& m : measured)
        if (m.font == font)
            return m;
    if (measured.size() >= 8)
        measured.pop_front();
    const QFontMetrics metrics(font);
    Measured& m = measured.emplace_back(Measured{font, {}, {}, QRawFont::fromFont(font), metrics, metrics.height(),
                                                 metrics.ascent(), std::max(1, metrics.averageCharWidth())});
    const QFontMetricsF exact(font);
    for (int c = 0; c < 256; ++c)
        m.advances[static_cast<std::size_t>(c)] = c < 32 ? 0.0 : exact.horizontalAdvance(QChar(c));
    // The glyphs of the characters the font itself has; a control character
    // has none here.
    QChar chars[256 - 32];
    for (int c = 32; c < 256; ++c)
        chars[c - 32] = QChar(c);
    quint32 glyphs[256 - 32] = {};
    int count = 256 - 32;
    if (m.rawFont.isValid() && m.rawFont.glyphIndexesForChars(chars, count, glyphs, &count) && count == 256 - 32)
        std::copy(std::begin(glyphs), std::end(glyphs), m.glyphs.begin() + 32);
    return m;
}

}  // namespace

void GridTextMetrics::Set(const QFont& font)
{
    if (m_generation != 0 && font == m_font)
        return;
    m_font = font;
    const Measured& measured = MeasuredOf(font);
    m_metrics = measured.metrics;
    m_height = measured.height;
    m_ascent = measured.ascent;
    m_averageCharWidth = measured.averageCharWidth;
    m_advances = measured.advances;
    m_glyphs = measured.glyphs;
    m_rawFont = measured.rawFont;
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

bool GridTextMetrics::LayOutGlyphs(const QString& text, QList<quint32>& glyphs, QList<QPointF>& positions,
                                   qreal& width) const
{
    glyphs.resize(text.size());
    positions.resize(text.size());
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const quint32 glyph = c < 256 ? m_glyphs[c] : 0;
        if (glyph == 0) {
            glyphs.clear();
            positions.clear();
            return false;
        }
        glyphs[i] = glyph;
        positions[i] = QPointF(x, 0);
        x += m_advances[c];
    }
    width = x;
    return true;
}
