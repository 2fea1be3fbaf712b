#include "framework/paint/BandedPaintStyle.h"

#include "framework/paint/PaintInBands.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// The parts of a scroll bar that styles paint as controls of their own.
constexpr std::array kScrollBarParts = {
    QStyle::CE_ScrollBarAddLine, QStyle::CE_ScrollBarSubLine, QStyle::CE_ScrollBarAddPage,
    QStyle::CE_ScrollBarSubPage, QStyle::CE_ScrollBarSlider,  QStyle::CE_ScrollBarFirst,
    QStyle::CE_ScrollBarLast,
};

// The parts of a scroll bar a style places by their own rectangles.
constexpr std::array kScrollBarSubControls = {
    QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddPage,
    QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarFirst,   QStyle::SC_ScrollBarLast,
    QStyle::SC_ScrollBarSlider,  QStyle::SC_ScrollBarGroove,
};

// How far a style's outlines may reach beyond the rectangles of the parts.
constexpr int kOutlineMargin = 2;

bool IsVertical(const QStyleOption* option)
{
    return option && !(option->state & QStyle::State_Horizontal);
}

// A section of a horizontal header: its lines run along the header or
// across it, and its text is drawn apart (CE_HeaderLabel).
bool IsHorizontalHeader(const QStyleOption* option)
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    return header && header->orientation == Qt::Horizontal;
}

// Clears the image's translucent pixels (neither opaque nor empty) and
// returns where they were: the runs of each line, equal runs of consecutive
// lines joined.
QRegion TakeTranslucent(QImage& image)
{
    QRegion translucent;
    std::vector<std::pair<int, int>> runs;
    std::vector<std::pair<int, int>> open;   // the runs of the lines above
    int openTop = 0;
    const auto close = [&](int bottom) {
        for (const auto& [left, right] : open)
            translucent += QRect(left, openTop, right - left + 1, bottom - openTop);
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        runs.clear();
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0 || alpha == 255)
                continue;
            line[x] = 0;
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.emplace_back(x, x);
        }
        if (runs != open) {
            close(y);
            open = runs;
            openTop = y;
        }
    }
    close(image.height());
    return translucent;
}

}  // namespace

BandedPaintStyle::BandedPaintStyle(QStyle* base) : QProxyStyle(base) {}

// A part the wrapped style draws while it paints a scroll bar comes back
// through the application's style with the band's painter, whose device is
// no taller than a band: it is drawn directly.
// The sections of a wide header are cut in columns: each of their
// translucent lines along the header is a span a pixel.

void BandedPaintStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto draw = [&](QPainter& band) { QProxyStyle::drawControl(element, option, &band, widget); };
    if (painter && element == CE_HeaderSection && IsHorizontalHeader(option)) {
        if (!DrawSectionPicture(*qstyleoption_cast<const QStyleOptionHeader*>(option), *painter, widget))
            PaintInColumns(*painter, option->rect, draw);
    }
    else if (painter && IsVertical(option)
             && std::find(kScrollBarParts.begin(), kScrollBarParts.end(), element) != kScrollBarParts.end())
        PaintInBands(*painter, option->rect, draw);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void BandedPaintStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    if (!painter || control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        slider && DrawScrollBarPicture(*slider, *painter, widget))
        return;
    if (!IsVertical(option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    PaintInBands(*painter, option->rect,
                 [&](QPainter& band) { QProxyStyle::drawComplexControl(control, option, &band, widget); });
}

bool BandedPaintStyle::ScrollBarKey::operator==(const ScrollBarKey& other) const
{
    return rect == other.rect && ratio == other.ratio && state == other.state
           && subControls == other.subControls && activeSubControls == other.activeSubControls
           && minimum == other.minimum && maximum == other.maximum && sliderPosition == other.sliderPosition
           && sliderValue == other.sliderValue && singleStep == other.singleStep && pageStep == other.pageStep
           && upsideDown == other.upsideDown && direction == other.direction && hints == other.hints
           && areaBase == other.areaBase && palette == other.palette;
}

bool BandedPaintStyle::SectionKey::operator==(const SectionKey& other) const
{
    return rect == other.rect && ratio == other.ratio && state == other.state && position == other.position
           && selectedPosition == other.selectedPosition && sortIndicator == other.sortIndicator
           && textAlignment == other.textAlignment && text == other.text && icon == other.icon
           && dragTarget == other.dragTarget && direction == other.direction && hints == other.hints
           && palette == other.palette;
}

bool BandedPaintStyle::CanTakePicture(const QPainter& painter, const QRect& area)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !painter.device() || area.isEmpty()
        || painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // The picture is the drawing's pixels on the device: the painter may
    // only move it by whole device pixels.
    const qreal ratio = painter.device()->devicePixelRatio();
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio)
        return false;
    const QRectF onDevice = toDevice.mapRect(QRectF(area));
    return QRectF(onDevice.toRect()) == onDevice;
}

BandedPaintStyle::Picture BandedPaintStyle::MakePicture(const QPainter& painter, const QRect& area, bool across,
                                                        const std::function<void(QPainter&)>& draw)
{
    // In bands on the picture too: the pool takes the blends of any image.
    const qreal ratio = painter.device()->devicePixelRatio();
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    {
        QPainter picturePainter(&image);
        picturePainter.setRenderHints(picturePainter.renderHints(), false);
        picturePainter.setRenderHints(painter.renderHints());
        picturePainter.translate(-area.topLeft());
        if (across)
            PaintInBands(picturePainter, area, draw);
        else
            PaintInColumns(picturePainter, area, draw);
    }
    QRegion translucent = TakeTranslucent(image);
    return Picture{std::move(image), std::move(translucent)};
}

void BandedPaintStyle::DrawPicture(QPainter& painter, const QRect& area, const Picture& picture, bool across,
                                   const std::function<void(QPainter&)>& draw)
{
    const auto cut = [&](QPainter& on, const std::function<void(QPainter&)>& what) {
        if (across)
            PaintInBands(on, area, what);
        else
            PaintInColumns(on, area, what);
    };
    const QTransform toDevice = painter.deviceTransform();
    const QPoint onDevice = toDevice.mapRect(QRectF(area)).toRect().topLeft();
    // Pixels the drawing leaves translucent blend with what lies under them
    // (and two blends are not one): where any can be seen, the style paints
    // them itself, first, and the picture's opaque pixels go over that.
    const QRegion blended = Visible(painter, picture.translucent.translated(onDevice));
    if (!blended.isEmpty()) {
        const QTransform toLogical = toDevice.inverted();
        QRegion clip;
        for (const QRect& r : blended)
            clip += toLogical.mapRect(QRectF(r)).toAlignedRect();
        painter.save();
        painter.setClipRegion(clip, Qt::IntersectClip);
        cut(painter, draw);
        painter.restore();
    }
    const auto drawPicture = [&](QPainter& on) {
        on.save();
        on.setRenderHint(QPainter::SmoothPixmapTransform, false);   // one pixel for one
        on.drawImage(QPointF(area.topLeft()), picture.image);
        on.restore();
    };
    // Under a clip of one rectangle the engine copies an image a pixel for a
    // pixel line by line itself; under any other it blends spans of it.
    if (HasPlainClip(painter))
        drawPicture(painter);
    else
        cut(painter, drawPicture);
}

namespace {

// The kept picture of a key, the most recently drawn first: found and moved
// to the front, or made there (the oldest going beyond the most kept).
template <typename Kept, typename Key, typename Make>
const Kept& Keep(std::vector<Kept>& kept, const Key& key, std::size_t most, Make make)
{
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.key == key; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front();
    }
    if (kept.size() >= most)
        kept.pop_back();
    kept.insert(kept.begin(), Kept{key, make()});
    return kept.front();
}

}  // namespace

bool BandedPaintStyle::DrawScrollBarPicture(const QStyleOptionSlider& option, QPainter& painter,
                                            const QWidget* widget) const
{
    // A transient bar fades with its own animation.
    if (option.rect.isEmpty() || proxy()->styleHint(SH_ScrollBar_Transient, &option, widget))
        return false;
    const QRect area = PictureArea(option, widget);
    if (!CanTakePicture(painter, area))
        return false;

    ScrollBarKey key;
    key.rect = option.rect;
    key.ratio = painter.device()->devicePixelRatio();
    key.state = static_cast<int>(option.state);
    key.subControls = static_cast<int>(option.subControls);
    key.activeSubControls = static_cast<int>(option.activeSubControls);
    key.minimum = option.minimum;
    key.maximum = option.maximum;
    key.sliderPosition = option.sliderPosition;
    key.sliderValue = option.sliderValue;
    key.singleStep = option.singleStep;
    key.pageStep = option.pageStep;
    key.upsideDown = option.upsideDown;
    key.direction = static_cast<int>(option.direction);
    key.hints = static_cast<int>(painter.renderHints());
    // Styles tell a dark bar by the base of the scroll area it belongs to.
    if (const QWidget* scrollArea = widget && widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr)
        key.areaBase = scrollArea->palette().color(QPalette::Base).rgba();
    key.palette = option.palette;

    // In bands of lines: a horizontal bar is no taller than a band, so it is
    // painted as it is.
    const auto draw = [&](QPainter& band) { QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &band, widget); };
    // A copy (shared, not copied): the drawing may come back to the style.
    const Picture picture =
        Keep(m_pictures, key, kMaxScrollBarPictures, [&] { return MakePicture(painter, area, true, draw); }).picture;
    DrawPicture(painter, area, picture, true, draw);
    return true;
}

bool BandedPaintStyle::DrawSectionPicture(const QStyleOptionHeader& option, QPainter& painter,
                                          const QWidget* widget) const
{
    const QRect area = option.rect.adjusted(-kOutlineMargin, -kOutlineMargin, kOutlineMargin, kOutlineMargin);
    if (option.rect.isEmpty() || !CanTakePicture(painter, area))
        return false;

    SectionKey key;
    key.rect = option.rect;
    key.ratio = painter.device()->devicePixelRatio();
    key.state = static_cast<int>(option.state);
    key.position = static_cast<int>(option.position);
    key.selectedPosition = static_cast<int>(option.selectedPosition);
    key.sortIndicator = static_cast<int>(option.sortIndicator);
    key.textAlignment = static_cast<int>(option.textAlignment);
    key.text = option.text;
    key.icon = option.icon.cacheKey();
    if (const auto* v2 = qstyleoption_cast<const QStyleOptionHeaderV2*>(&option))
        key.dragTarget = v2->isSectionDragTarget;
    key.direction = static_cast<int>(option.direction);
    key.hints = static_cast<int>(painter.renderHints());
    key.palette = option.palette;

    const auto draw = [&](QPainter& band) { QProxyStyle::drawControl(CE_HeaderSection, &option, &band, widget); };
    const Picture picture =
        Keep(m_sectionPictures, key, kMaxSectionPictures, [&] { return MakePicture(painter, area, false, draw); })
            .picture;
    DrawPicture(painter, area, picture, false, draw);
    return true;
}

bool BandedPaintStyle::HasPlainClip(const QPainter& painter)
{
    return painter.paintEngine()->systemClip().rectCount() <= 1
           && (!painter.hasClipping() || painter.clipRegion().rectCount() <= 1);
}

QRegion BandedPaintStyle::Visible(const QPainter& painter, const QRegion& onDevice)
{
    if (onDevice.isEmpty())
        return {};
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    QRegion visible = onDevice & QRect(0, 0, device->width(), device->height());
    if (const QRegion system = painter.paintEngine()->systemClip(); !system.isEmpty())
        visible &= system;
    if (painter.hasClipping()) {
        const QTransform toDevice = painter.deviceTransform();
        QRegion clip;
        for (const QRect& r : painter.clipRegion())
            clip += toDevice.mapRect(QRectF(r)).toAlignedRect();
        visible &= clip;
    }
    return visible;
}

QRect BandedPaintStyle::PictureArea(const QStyleOptionSlider& option, const QWidget* widget) const
{
    QRect area = option.rect;
    for (const SubControl part : kScrollBarSubControls)
        area |= proxy()->subControlRect(CC_ScrollBar, &option, part, widget);
    return area.adjusted(-kOutlineMargin, -kOutlineMargin, kOutlineMargin, kOutlineMargin);
}
