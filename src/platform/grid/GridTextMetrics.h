#pragma once
// What the grid measures of a font, taken once per font: the line height,
// the ascent and the advance of every Latin-1 character (each at its first
// use), so that the width of a cell's text is summed without shaping it.
// Texts with other characters, and texts whose summed width lies near the
// room they have (where kerning could decide), are measured by the font
// itself. The glyph of every Latin-1 character is looked up once per font as
// well, so that such a text is drawn from its glyphs without going through
// the text engine's shaping at every paint.
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <memory>

class GridTextMetrics {
public:
    GridTextMetrics();
    ~GridTextMetrics();
    void Set(const QFont& font);

    const QFont& Font() const { return m_font; }
    const QFontMetrics& Metrics() const { return m_metrics; }
    int Height() const { return m_height; }
    int Ascent() const { return m_ascent; }
    int AverageCharWidth() const { return m_averageCharWidth; }
    // Bumped at every font change: widths kept by cells of another
    // generation are stale.
    unsigned Generation() const { return m_generation; }

    // The text's width, exact for any text; fast for Latin-1 texts.
    int Width(const QString& text) const;
    // Whether the text fits in width pixels; its width when known.
    bool Fits(const QString& text, int width, int& measured) const;
    // The glyphs of the text in the font, each placed by the advances the
    // widths are summed from (no kerning, no ligatures); their width. False
    // for a text with a character outside Latin-1, a control character or one
    // the font has no glyph for: the text engine draws such a text.
    bool LayOutGlyphs(const QString& text, QList<quint32>& glyphs, QList<QPointF>& positions, qreal& width) const;
    // The font the glyphs are of.
    const QRawFont& RawFont() const { return m_rawFont; }

    // What is measured of one font, shared by every grid on that font.
    struct Measured;

private:
    QFont m_font;
    QFontMetrics m_metrics;
    int m_height = 0;
    int m_ascent = 0;
    int m_averageCharWidth = 1;
    int m_maxKern = 0;
    unsigned m_generation = 0;
    std::shared_ptr<Measured> m_measured;
    QRawFont m_rawFont;
};
