#include "platform/grid/GridTextMetrics.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLatin1 = 256;
constexpr int kMeasuredChars = kLatin1 - kFirstPrintable;

}  // namespace

// The advances of the fonts measured lately, shared by every grid: a grid
// made on a font another grid measured measures nothing. Only the glyphs of
// Latin-1 are looked up at once, in one batch; each character's advance is
// measured at its first use, since it loads the glyph (and a character the
// font lacks takes the text engine's search of the fallback fonts), and a
// screen of cells shows few of them.
struct GridTextMetrics::Measured {
    QFont font;
    std::array<qreal, kLatin1> advances{};   // kUnmeasured: not asked yet
    std::array<quint32, kLatin1> glyphs{};   // 0: none
    QRawFont rawFont;
    // Metrics whose font has found its engine: a copy asks nothing again.
    QFontMetrics metrics;
    int height = 0;
    int ascent = 0;
    int averageCharWidth = 1;

    static constexpr qreal kUnmeasured = -1;

    explicit Measured(const QFont& f);
    qreal AdvanceOf(char16_t c);
};

GridTextMetrics::Measured::Measured(const QFont& f)
    : font(f),
      rawFont(QRawFont::fromFont(f)),
      metrics(f),
      height(metrics.height()),
      ascent(metrics.ascent()),
      averageCharWidth(std::max(1, metrics.averageCharWidth()))
{
    std::fill(advances.begin() + kFirstPrintable, advances.end(), kUnmeasured);
    // The font's glyphs stand for its characters only when nothing alters a
    // character before its glyph is looked up; a control character has none.
    if (!rawFont.isValid() || font.capitalization() != QFont::MixedCase)
        return;
    QChar chars[kMeasuredChars];
    for (int c = kFirstPrintable; c < kLatin1; ++c)
        chars[c - kFirstPrintable] = QChar(c);
    quint32 found[kMeasuredChars] = {};
    int count = kMeasuredChars;
    if (rawFont.glyphIndexesForChars(chars, count, found, &count) && count == kMeasuredChars)
        std::copy(std::begin(found), std::end(found), glyphs.begin() + kFirstPrintable);
}

qreal GridTextMetrics::Measured::AdvanceOf(char16_t c)
{
    qreal& advance = advances[c];
    if (advance != kUnmeasured)
        return advance;
    // What the text engine gives the character drawn alone: for a glyph of
    // the font itself, the same engine's unkerned advance of that glyph.
    QPointF of;
    if (glyphs[c] != 0 && rawFont.advancesForGlyphIndexes(&glyphs[c], &of, 1, QRawFont::SeparateAdvances))
        advance = of.x();
    else
        advance = QFontMetricsF(font).horizontalAdvance(QChar(c));
    return advance;
}

namespace {

std::shared_ptr<GridTextMetrics::Measured> MeasuredOf(const QFont& font)
{
    static std::deque<std::shared_ptr<GridTextMetrics::Measured>> measured;
    for (const auto& m : measured)
        if (m->font == font)
            return m;
    if (measured.size() >= 8)
        measured.pop_front();
    return measured.emplace_back(std::make_shared<GridTextMetrics::Measured>(font));
}

}  // namespace

GridTextMetrics::GridTextMetrics() : m_metrics(QFont())
{
    Set(QFont());
}

GridTextMetrics::~GridTextMetrics() = default;

void GridTextMetrics::Set(const QFont& font)
{
    if (m_generation != 0 && font == m_font)
        return;
    m_font = font;
    m_measured = MeasuredOf(font);
    m_metrics = m_measured->metrics;
    m_height = m_measured->height;
    m_ascent = m_measured->ascent;
    m_averageCharWidth = m_measured->averageCharWidth;
    m_rawFont = m_measured->rawFont;
    // Kerning and rounding move a sum by a little; near the edge ask the font.
    m_maxKern = std::max(2, m_averageCharWidth / 2);
    ++m_generation;
}

int GridTextMetrics::Width(const QString& text) const
{
    qreal sum = 0;
    for (QChar c : text) {
        if (c.unicode() >= kLatin1)
            return m_metrics.horizontalAdvance(text);
        sum += m_measured->AdvanceOf(c.unicode());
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
    Measured& m = *m_measured;
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const quint32 glyph = c < kLatin1 ? m.glyphs[c] : 0;
        if (glyph == 0) {
            glyphs.clear();
            positions.clear();
            return false;
        }
        glyphs[i] = glyph;
        positions[i] = QPointF(x, 0);
        x += m.AdvanceOf(c);
    }
    width = x;
    return true;
}
