#pragma once
// Tab leaders: Qt lays out tab stops but draws nothing in the space a tab
// leaves, so the editor and the printer draw each stop's leader (dots,
// hyphens, a line, a thick line, a double line) over the laid-out document.
#include <QColor>
#include <QRectF>

class QPainter;
class QTextDocument;

// Paints the leaders of the tabs whose lines meet clip, in document
// coordinates (the painter already translated as the document is drawn),
// in colour unless the text at the tab has a colour of its own.
void PaintTabLeaders(QPainter& painter, const QTextDocument& doc, const QRectF& clip, const QColor& colour);
