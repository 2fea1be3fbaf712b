#include "framework/paint/BandedPaintStyle.h"

#include "framework/paint/PaintInBands.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <array>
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
    if (painter && element == CE_HeaderSection && IsHorizontalHeader(option))
        PaintInColumns(*painter, option->rect, draw);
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

bool BandedPaintStyle::DrawScrollBarPicture(const QStyleOptionSlider& option, QPainter& painter,
                                            const QWidget* widget) const
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !painter.device() || option.rect.isEmpty()
        || painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // A transient bar fades with its own animation.
    if (proxy()->styleHint(SH_ScrollBar_Transient, &option, widget))
        return false;
    // The picture is the bar's pixels on the device: the painter may only
    // move it by whole device pixels.
    const qreal ratio = painter.device()->devicePixelRatio();
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio)
        return false;
    const QRect area = PictureArea(option, widget);
    const QRectF onDevice = toDevice.mapRect(QRectF(area));
    if (QRectF(onDevice.toRect()) != onDevice)
        return false;

    ScrollBarKey key;
    key.rect = option.rect;
    key.ratio = ratio;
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

    const ScrollBarPicture picture = PictureOf(key, area, option, painter, widget);
    // Pixels the drawing leaves translucent blend with what lies under them
    // (and two blends are not one): where any can be seen, the style paints
    // them itself, first, and the picture's opaque pixels go over that.
    const QRegion blended = Visible(painter, picture.translucent.translated(onDevice.toRect().topLeft()));
    if (!blended.isEmpty()) {
        const QTransform toLogical = toDevice.inverted();
        QRegion clip;
        for (const QRect& r : blended)
            clip += toLogical.mapRect(QRectF(r)).toAlignedRect();
        painter.save();
        painter.setClipRegion(clip, Qt::IntersectClip);
        PaintInBands(painter, area, [&](QPainter& band) {
            QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &band, widget);
        });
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
        PaintInBands(painter, area, drawPicture);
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

const BandedPaintStyle::ScrollBarPicture& BandedPaintStyle::PictureOf(const ScrollBarKey& key, const QRect& area,
                                          const QStyleOptionSlider& option, QPainter& painter,
                                          const QWidget* widget) const
{
    const auto found = std::find_if(m_pictures.begin(), m_pictures.end(),
                                    [&](const ScrollBarPicture& kept) { return kept.key == key; });
    if (found != m_pictures.end()) {
        std::rotate(m_pictures.begin(), found, found + 1);
        return m_pictures.front();
    }
    // In bands on the picture too: the pool takes the blends of any image.
    QImage image((QSizeF(area.size()) * key.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(key.ratio);
    {
        QPainter picturePainter(&image);
        picturePainter.setRenderHints(picturePainter.renderHints(), false);
        picturePainter.setRenderHints(painter.renderHints());
        picturePainter.translate(-area.topLeft());
        PaintInBands(picturePainter, area, [&](QPainter& band) {
            QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &band, widget);
        });
    }
    QRegion translucent = TakeTranslucent(image);
    if (m_pictures.size() >= static_cast<std::size_t>(kMaxScrollBarPictures))
        m_pictures.pop_back();
    m_pictures.insert(m_pictures.begin(), ScrollBarPicture{key, std::move(image), std::move(translucent)});
    return m_pictures.front();
}
