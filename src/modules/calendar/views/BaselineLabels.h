#pragma once
// Short texts drawn with the pixels of QPainter::drawText, at a baseline
// point or at the top left of a box, each laid out once for a font and
// device and kept for later paints: a month's item lines show a few dozen
// different times and its cells the same 31 day numbers, and laying a text
// out (shaping it) costs more than drawing its glyphs. The labels follow the
// painter's font as it is when the object is made; the painter keeps that
// font while the object draws with it.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QPainter;
class QPoint;
class QRect;

class BaselineLabels {
public:
    explicit BaselineLabels(QPainter& painter);

    // The text's width as QFontMetrics::horizontalAdvance gives it.
    int Width(const QString& text);
    // The text with its baseline's left end at point, as drawText(point,
    // text) draws it. A text, font or painter one kept layout cannot stand
    // for (a line break or tab, a decorated font, a right-to-left painter, a
    // device other than a raster image such as a PDF file, which keeps the
    // characters with the glyphs) is drawn by drawText itself.
    void Draw(const QPoint& point, const QString& text);
    // The text where drawText(box, Qt::AlignLeft | Qt::AlignTop |
    // Qt::TextSingleLine, text) puts it, the painter clipped to box while it
    // draws (the same texts go to drawText itself as above).
    void DrawInBox(const QRect& box, const QString& text);

    struct Label {
        int width = 0;
        qreal ascent = 0;
        QList<QGlyphRun> runs;
        bool bLaidOut = false;
    };
    // The labels of one font on devices of one resolution.
    struct FontLabels {
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        QHash<QString, Label> labels;
    };

private:
    Label& LabelOf(const QString& text);
    // The kept layout of a text drawn from it; null for one drawText draws.
    const Label* LaidOut(const QString& text);

    QPainter& m_painter;
    QFont m_font;
    bool m_bKeepRuns = false;
    std::shared_ptr<FontLabels> m_labels;
};
