#include "modules/calendar/views/BaselineLabels.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {

// A few fonts are in use at a time (the entry font on screen, a small
// screen's); the oldest goes when another comes.
constexpr std::size_t kMaxFonts = 8;
// Labels of a font kept at most; beyond, the font's labels start again.
constexpr qsizetype kMaxLabels = 512;

// The kept labels of the font at the device's resolution: a layout follows
// the device's logical dots per inch as well as the font (not its pixel
// ratio: glyphs are placed in logical pixels and scaled when drawn). Each
// painter holds its font's labels, so that one dropped here stays whole
// for a paint still drawing from it.
std::shared_ptr<BaselineLabels::FontLabels> KeptLabels(const QFont& font, const QPaintDevice& device)
{
    static std::vector<std::shared_ptr<BaselineLabels::FontLabels>> fonts;
    const int dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    for (const auto& entry : fonts) {
        if (entry->dpiX == dpiX && entry->dpiY == dpiY && entry->font == font)
            return entry;
    }
    if (fonts.size() == kMaxFonts)
        fonts.erase(fonts.begin());
    fonts.push_back(std::make_shared<BaselineLabels::FontLabels>(BaselineLabels::FontLabels{font, dpiX, dpiY, {}}));
    return fonts.back();
}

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
    const QPaintDevice* device = painter.device();
    m_bKeepRuns = engine != nullptr && device != nullptr && engine->type() == QPaintEngine::Raster &&
                  painter.layoutDirection() == Qt::LeftToRight && !m_font.underline() && !m_font.overline() &&
                  !m_font.strikeOut();
    // Widths alone, for a painter that draws by drawText, last this paint.
    m_labels = m_bKeepRuns ? KeptLabels(m_font, *device) : std::make_shared<FontLabels>();
}

BaselineLabels::Label& BaselineLabels::LabelOf(const QString& text)
{
    QHash<QString, Label>& labels = m_labels->labels;
    auto it = labels.find(text);
    if (it == labels.end()) {
        if (labels.size() >= kMaxLabels)
            labels.clear();
        Label label;
        label.width = QFontMetrics(m_font, m_painter.device()).horizontalAdvance(text);
        it = labels.insert(text, std::move(label));
    }
    return *it;
}

int BaselineLabels::Width(const QString& text) { return LabelOf(text).width; }

const BaselineLabels::Label* BaselineLabels::LaidOut(const QString& text)
{
    if (!m_bKeepRuns || text.isEmpty() || !IsOneLine(text) || m_painter.pen().style() == Qt::NoPen)
        return nullptr;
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
    return &label;
}

void BaselineLabels::Draw(const QPoint& point, const QString& text)
{
    const Label* label = LaidOut(text);
    if (label == nullptr) {
        m_painter.drawText(point, text);
        return;
    }
    const QPointF origin(point.x(), point.y() - label->ascent);
    for (const QGlyphRun& run : label->runs)
        m_painter.drawGlyphRun(origin, run);
}

void BaselineLabels::DrawInBox(const QRect& box, const QString& text)
{
    const Label* label = LaidOut(text);
    m_painter.save();
    m_painter.setClipRect(box, Qt::IntersectClip);
    if (label == nullptr) {
        m_painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    } else {
        // drawText's first line lies at the box's top, its left at the box's left.
        for (const QGlyphRun& run : label->runs)
            m_painter.drawGlyphRun(QPointF(box.topLeft()), run);
    }
    m_painter.restore();
}
