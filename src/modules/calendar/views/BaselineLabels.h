#pragma once
// Short texts drawn at a baseline point with the pixels of
// QPainter::drawText(point, text), each laid out once for one paint: a
// month's thousand item lines show a few dozen different times, and laying
// a text out (shaping it) costs more than drawing its glyphs. The labels
// follow the painter's font and device as they are when the object is
// made; the painter keeps that font while the object draws with it.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPainter;
class QPoint;

class BaselineLabels {
public:
    explicit BaselineLabels(QPainter& painter);

    // The text's width as QFontMetrics::horizontalAdvance gives it.
    int Width(const QString& text);
    // The text with its baseline's left end at point. A text, font or
    // painter one kept layout cannot stand for (a line break or tab, a
    // decorated font, a right-to-left painter, a device other than a raster
    // image such as a PDF file, which keeps the characters with the glyphs)
    // is drawn by drawText itself.
    void Draw(const QPoint& point, const QString& text);

private:
    struct Label {
        int width = 0;
        qreal ascent = 0;
        QList<QGlyphRun> runs;
        bool bLaidOut = false;
    };
    Label& LabelOf(const QString& text);

    QPainter& m_painter;
    QFont m_font;
    bool m_bKeepRuns = false;
    QHash<QString, Label> m_labels;
};
