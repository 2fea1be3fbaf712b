#include "modules/wordproc/TabLeaders.h"

#include "platform/richtext/RichTextProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

using RichText::TabLeader;

// The stop a tab at x reached: Qt measures the stops from the line's start
// and moves to the first one past the text.
int StopIndex(const QList<QTextOption::Tab>& tabs, double lineX, double x)
{
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (tabs[i].position + lineX > x + 0.01)
            return static_cast<int>(i);
    }
    return -1;
}

void PaintLeader(QPainter& painter, TabLeader leader, double x0, double x1, double baseline, double height)
{
    const double unit = std::max(1.0, height / 12.0);
    // A little room on either side, so that the leader never touches the text.
    x0 += 2 * unit;
    x1 -= 2 * unit;
    if (x1 - x0 < 2 * unit)
        return;
    switch (leader) {
    case TabLeader::Dots: {
        const double step = 4 * unit;
        // Dots on a grid of the line, so that leaders of lines above each other line up.
        for (double x = std::ceil(x0 / step) * step; x + unit <= x1; x += step)
            painter.drawRect(QRectF(x, baseline - unit, unit, unit));
        break;
    }
    case TabLeader::Hyphens: {
        const double step = 6 * unit;
        for (double x = std::ceil(x0 / step) * step; x + 3 * unit <= x1; x += step)
            painter.drawRect(QRectF(x, baseline - height / 4, 3 * unit, unit));
        break;
    }
    case TabLeader::Underline: painter.drawRect(QRectF(x0, baseline, x1 - x0, unit)); break;
    case TabLeader::ThickLine: painter.drawRect(QRectF(x0, baseline - unit, x1 - x0, 2 * unit)); break;
    case TabLeader::Equals:
        painter.drawRect(QRectF(x0, baseline - height / 4 - unit, x1 - x0, unit));
        painter.drawRect(QRectF(x0, baseline - height / 4 + unit, x1 - x0, unit));
        break;
    case TabLeader::None: break;
    }
}

} // namespace

void PaintTabLeaders(QPainter& painter, const QTextDocument& doc, const QRectF& clip, const QColor& colour)
{
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    painter.save();
    painter.setPen(Qt::NoPen);
    // From the block at the clip's top (a table's first, since its cells
    // stand side by side) to the first block of the text below the clip.
    QTextBlock block = doc.findBlock(std::max(0, layout->hitTest(clip.topLeft(), Qt::FuzzyHit)));
    if (const QTextTable* table = QTextCursor(block).currentTable())
        block = table->firstCursorPosition().block();
    if (!block.isValid())
        block = doc.begin();
    for (; block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.top() > clip.bottom() && QTextCursor(block).currentFrame() == doc.rootFrame())
            break;
        const QTextBlockFormat format = block.blockFormat();
        if (!format.hasProperty(RichText::kTabLeaders))
            continue;
        const QList<int> leaders = format.property(RichText::kTabLeaders).value<QList<int>>();
        const QList<QTextOption::Tab> tabs = format.tabPositions();
        if (!rect.intersects(clip) || !block.layout())
            continue;
        const QTextLayout& text = *block.layout();
        const QString chars = block.text();
        for (qsizetype i = chars.indexOf(u'\t'); i >= 0; i = chars.indexOf(u'\t', i + 1)) {
            const QTextLine line = text.lineForTextPosition(static_cast<int>(i));
            if (!line.isValid())
                continue;
            const double x0 = line.cursorToX(static_cast<int>(i));
            const double x1 = line.cursorToX(static_cast<int>(i + 1));
            const int stop = StopIndex(tabs, line.x(), x0);
            const int leader = stop >= 0 ? leaders.value(stop) : 0;
            if (leader <= 0 || leader > static_cast<int>(TabLeader::Equals) || x1 <= x0)
                continue;
            QTextCursor at(block);
            at.setPosition(block.position() + static_cast<int>(i) + 1);
            const QTextCharFormat chr = at.charFormat();
            painter.setBrush(chr.hasProperty(QTextFormat::ForegroundBrush) && chr.foreground().style() != Qt::NoBrush
                                 ? chr.foreground().color()
                                 : colour);
            PaintLeader(painter, static_cast<TabLeader>(leader), rect.left() + x0, rect.left() + x1,
                        rect.top() + line.y() + line.ascent(), line.height());
        }
    }
    painter.restore();
}
