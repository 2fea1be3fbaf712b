#include "modules/calendar/views/BaselineLabels.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// drawText breaks lines and expands tabs in ways one kept line does not.
bool IsOneLine(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

} // namespace

BaselineLabels::BaselineLabels(QPainter& painter) : m_painter(painter), m_font(painter.font())
{
    const QPaintEngine* engine = painter.paintEngine();
    m_bKeepRuns = engine != nullptr && engine->type() == QPaintEngine::Raster &&
                  painter.layoutDirection() == Qt::LeftToRight && !m_font.underline() && !m_font.overline() &&
                  !m_font.strikeOut();
}

BaselineLabels::Label& BaselineLabels::LabelOf(const QString& text)
{
    auto it = m_labels.find(text);
    if (it == m_labels.end()) {
        Label label;
        label.width = QFontMetrics(m_font, m_painter.device()).horizontalAdvance(text);
        it = m_labels.insert(text, std::move(label));
    }
    return *it;
}

int BaselineLabels::Width(const QString& text) { return LabelOf(text).width; }

void BaselineLabels::Draw(const QPoint& point, const QString& text)
{
    if (!m_bKeepRuns || text.isEmpty() || !IsOneLine(text) || m_painter.pen().style() == Qt::NoPen) {
        m_painter.drawText(point, text);
        return;
    }
    Label& label = LabelOf(text);
    if (!label.bLaidOut) {
        // One line as drawText lays it out: left to right from the origin,
        // wide enough never to wrap; its glyphs sit on the line's ascent.
        QTextLayout layout(text, m_font, m_painter.device());
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
            label.ascent = line.ascent();
        }
        layout.endLayout();
        label.runs = layout.glyphRuns();
        label.bLaidOut = true;
    }
    const QPointF origin(point.x(), point.y() - label.ascent);
    for (const QGlyphRun& run : label.runs)
        m_painter.drawGlyphRun(origin, run);
}
