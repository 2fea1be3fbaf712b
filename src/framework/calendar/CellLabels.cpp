#include "framework/calendar/CellLabels.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A text laid out as drawText lays it out, placed from the layout's origin
// (the first line's top), with the advance that centres a single line and
// the lines' box that decides the clip. A label drawn again and again (a
// time, a day number) keeps its glyphs as runs, the cheapest to draw; a
// wrapped description, mostly drawn once, keeps its layout and draws its
// lines as drawText draws them: taking the glyphs out into runs would cost
// more than the drawing of the text.
struct LaidLabel {
    QList<QGlyphRun> runs;
    std::shared_ptr<const QTextLayout> layout;
    qreal advance = 0;
    qreal width = 0;
    qreal height = 0;
};

// A wrapped text's lines follow the width it is broken at, the height that
// ends them and the painter's direction (left to right, or the text's own).
struct WrapKey {
    QString text;
    QSize box;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const WrapKey&) const = default;
};

size_t qHash(const WrapKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.box.width(), key.box.height(), static_cast<int>(key.direction));
}

// The labels of one font at one resolution: the layout follows the device's
// logical dots per inch as well as the font (not its pixel ratio: glyphs are
// placed in logical pixels and scaled when drawn).
struct FontLabels {
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    // The font's leading, the gap drawText leaves between wrapped lines.
    qreal leading = 0;
    QHash<QString, LaidLabel> labels;
    QHash<WrapKey, LaidLabel> wrapped;
};

// A few fonts are in use at a time (the day and heading fonts, a small
// screen's); the oldest goes when another comes.
constexpr std::size_t kMaxFonts = 8;
// Labels of a font kept at most; beyond, the font's labels start again.
constexpr qsizetype kMaxLabels = 512;

FontLabels& LabelsFor(const QFont& font, const QPaintDevice& device)
{
    static std::vector<FontLabels> fonts;
    const int dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    for (FontLabels& entry : fonts) {
        if (entry.dpiX == dpiX && entry.dpiY == dpiY && entry.font == font)
            return entry;
    }
    if (fonts.size() == kMaxFonts)
        fonts.erase(fonts.begin());
    fonts.push_back({font, dpiX, dpiY, QFontMetricsF(font).leading(), {}, {}});
    return fonts.back();
}

LaidLabel LayOut(const QString& text, const QFont& font, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    LaidLabel laid;
    if (line.isValid()) {
        // drawText's width for a line that does not wrap.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        laid.advance = line.horizontalAdvance();
        laid.width = line.naturalTextWidth();
        laid.height = line.ascent() + line.descent();
    }
    layout.endLayout();
    laid.runs = layout.glyphRuns();
    return laid;
}

// The lines as drawText breaks a text in a box: in the painter's direction
// and left aligned, each at the whole pixel below the last one and its leading, the
// last the one that reaches the box's foot. The width is the widest line's
// and the height the lines', which decide drawText's clip.
LaidLabel LayOutWrapped(const WrapKey& key, const QFont& font, qreal leading, QPaintDevice* device)
{
    const QSize box = key.box;
    auto layout = std::make_shared<QTextLayout>(key.text, font, device);
    QTextOption option;
    option.setTextDirection(key.direction);
    option.setAlignment(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    // Its glyphs are kept with its lines, as drawText keeps them; without,
    // each drawing would shape the text again.
    layout->setCacheEnabled(true);
    qreal height = -leading;
    qreal width = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(0, box.width()));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= box.height())
            break;
    }
    layout->endLayout();
    LaidLabel laid;
    laid.layout = std::move(layout);
    laid.width = width;
    laid.height = height;
    return laid;
}

} // namespace

namespace {

// drawText moves a right-aligned line by its leading spaces' width, and
// breaks lines and expands tabs in ways one kept line does not.
bool IsOneLine(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

CellLabels::WrapCounts& Counts()
{
    static CellLabels::WrapCounts counts;
    return counts;
}

const LaidLabel& LaidFor(QPainter& painter, QPaintDevice& device, const QString& text, bool bCount = false)
{
    FontLabels& fontLabels = LabelsFor(painter.font(), device);
    auto it = fontLabels.labels.constFind(text);
    if (it == fontLabels.labels.constEnd()) {
        if (fontLabels.labels.size() >= kMaxLabels)
            fontLabels.labels.clear();
        it = fontLabels.labels.insert(text, LayOut(text, painter.font(), &device));
        Counts().laidOut += bCount ? 1 : 0;
    } else {
        Counts().reused += bCount ? 1 : 0;
    }
    return *it;
}

void DrawLaid(QPainter& painter, const QRect& rect, const LaidLabel& laid, Qt::Alignment align)
{
    // As drawText places a line: the advance places the glyphs, the natural
    // width the line box that decides the clip.
    const Qt::Alignment across = align & Qt::AlignHorizontal_Mask;
    const auto offset = [&](qreal width) {
        if (across == Qt::AlignRight)
            return rect.width() - width;
        if (across == Qt::AlignHCenter)
            return (rect.width() - width) / 2;
        return qreal(0);
    };
    const qreal top = (align & Qt::AlignTop) ? 0 : (rect.height() - laid.height) / 2;
    const QPointF origin(rect.x() + offset(laid.advance), rect.y() + top);
    const bool bClip = !QRectF(rect).contains(QRectF(rect.x() + offset(laid.width), origin.y(), laid.width, laid.height));
    // Without a clip of the caller's, switching the label's clip off again
    // costs far less than saving and restoring the painter's state.
    const bool bOwnClip = bClip && !painter.hasClipping();
    if (bOwnClip)
        painter.setClipRect(rect);
    else if (bClip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (const QGlyphRun& run : laid.runs)
        painter.drawGlyphRun(origin, run);
    if (laid.layout) {
        for (int i = 0; i < laid.layout->lineCount(); ++i)
            laid.layout->lineAt(i).draw(&painter, origin);
    }
    if (bOwnClip)
        painter.setClipping(false);
    else if (bClip)
        painter.restore();
}

} // namespace

void CellLabels::Draw(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment align)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || text.isEmpty())
        return;
    const Qt::Alignment across = align & Qt::AlignHorizontal_Mask;
    if (!IsOneLine(text) || (across == Qt::AlignRight && text.front().isSpace())) {
        painter.drawText(rect, static_cast<int>(across | Qt::AlignVCenter | Qt::TextSingleLine), text);
        return;
    }
    DrawLaid(painter, rect, LaidFor(painter, *device, text), across | Qt::AlignVCenter);
}

bool CellLabels::DrawWrapped(QPainter& painter, const QRect& rect, const QString& text)
{
    QPaintDevice* device = painter.device();
    const QFont& font = painter.font();
    if (device == nullptr || text.isEmpty() || !IsOneLine(text) || text.contains(QChar(0x9c))
        || painter.layoutDirection() == Qt::RightToLeft || font.underline() || font.overline() || font.strikeOut())
        return false;
    FontLabels& fontLabels = LabelsFor(font, *device);
    const WrapKey key{text, rect.size(), painter.layoutDirection()};
    auto it = fontLabels.wrapped.constFind(key);
    if (it == fontLabels.wrapped.constEnd()) {
        if (fontLabels.wrapped.size() >= kMaxLabels)
            fontLabels.wrapped.clear();
        it = fontLabels.wrapped.insert(key, LayOutWrapped(key, font, fontLabels.leading, device));
        ++Counts().laidOut;
    } else {
        ++Counts().reused;
    }
    DrawLaid(painter, rect, *it, Qt::AlignLeft | Qt::AlignTop);
    return true;
}

bool CellLabels::DrawIfOneLine(QPainter& painter, const QRect& rect, const QString& text)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || text.isEmpty() || !IsOneLine(text))
        return false;
    const LaidLabel& laid = LaidFor(painter, *device, text, true);
    // Near the rectangle's width drawText may break it (a glyph's overhang
    // counts there): such texts, with a line's height to spare, go to it.
    if (laid.width + laid.height > rect.width())
        return false;
    DrawLaid(painter, rect, laid, Qt::AlignLeft | Qt::AlignTop);
    return true;
}

CellLabels::WrapCounts CellLabels::DescriptionCounts() { return Counts(); }
