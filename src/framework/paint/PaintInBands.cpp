#include "framework/paint/PaintInBands.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The image behind the painter when its memory can be shared by tiles: a
// raster image of whole 32-bit words a pixel (backing stores are).
QImage* SharedTarget(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->isNull() || image->depth() < 32)
        return nullptr;
    return image;
}

// What a drawing may change of a painter and leave changed.
struct PainterState {
    QPainter::RenderHints hints;
    QFont font;
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QBrush background;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    qreal opacity = 1;
    QPainter::CompositionMode compositionMode = QPainter::CompositionMode_SourceOver;
    Qt::LayoutDirection layoutDirection = Qt::LeftToRight;

    static PainterState Of(const QPainter& painter)
    {
        return {painter.renderHints(), painter.font(),       painter.pen(),
                painter.brush(),       painter.brushOrigin(), painter.background(),
                painter.backgroundMode(), painter.opacity(), painter.compositionMode(),
                painter.layoutDirection()};
    }
    void Apply(QPainter& painter) const
    {
        painter.setRenderHints(hints);
        painter.setFont(font);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.setBrushOrigin(brushOrigin);
        painter.setBackground(background);
        painter.setBackgroundMode(backgroundMode);
        painter.setOpacity(opacity);
        painter.setCompositionMode(compositionMode);
        painter.setLayoutDirection(layoutDirection);
    }
};

}  // namespace

namespace {

// The cuts of lines [first, last] for an area on [areaFirst, areaLast]: bands
// of at most a band's length across the area, the first and the last
// reaching to the edges, so anything drawn beyond the area lands as well.
std::vector<std::pair<int, int>> Cuts(int first, int last, int areaFirst, int areaLast)
{
    if (areaLast - areaFirst + 1 <= kPaintBandLines)
        return {{first, last}};
    std::vector<std::pair<int, int>> cuts;
    for (int from = first; from <= last;) {
        int to = from == first ? areaFirst + kPaintBandLines - 1 : from + kPaintBandLines - 1;
        if (to >= areaLast)
            to = last;
        cuts.emplace_back(from, to);
        from = to + 1;
    }
    return cuts;
}

}  // namespace

namespace {

// Paints draw in bands of lines (across) or of columns (!across).
void PaintCut(QPainter& painter, const QRect& area, const std::function<void(QPainter&)>& draw, bool across)
{
    QImage* target = SharedTarget(painter);
    const QTransform toDevice = painter.deviceTransform();
    if (!target || toDevice.type() > QTransform::TxScale) {
        draw(painter);
        return;
    }
    // What the painter may touch: the window system's clip, else the image.
    const QRegion systemClip = painter.paintEngine()->systemClip();
    QRect reach = target->rect();
    if (!systemClip.isEmpty())
        reach &= systemClip.boundingRect();
    const QRect onDevice = toDevice.mapRect(QRectF(area)).toAlignedRect() & reach;
    if ((across ? onDevice.height() : onDevice.width()) <= kPaintBandLines) {
        draw(painter);
        return;
    }

    const qreal ratio = target->devicePixelRatio();
    const QTransform unscale = QTransform::fromScale(1 / ratio, 1 / ratio);
    const QPaintDevice* logical = painter.device();
    const int dotsX = qRound(logical->logicalDpiX() / 0.0254);
    const int dotsY = qRound(logical->logicalDpiY() / 0.0254);
    const bool clipped = painter.hasClipping();
    const QRegion userClip = clipped ? painter.clipRegion() : QRegion();
    uchar* bits = const_cast<uchar*>(target->constBits());   // the memory the engine paints
    const int bytesPerPixel = target->depth() / 8;

    const auto cuts = across ? Cuts(reach.top(), reach.bottom(), onDevice.top(), onDevice.bottom())
                             : Cuts(reach.left(), reach.right(), onDevice.left(), onDevice.right());
    const PainterState start = PainterState::Of(painter);
    std::optional<PainterState> end;
    for (const auto& [first, last] : cuts) {
        const QRect tile = across ? QRect(0, first, target->width(), last - first + 1)
                                  : QRect(first, 0, last - first + 1, target->height());
        QImage band(bits + qsizetype(tile.top()) * target->bytesPerLine() + qsizetype(tile.left()) * bytesPerPixel,
                    tile.width(), tile.height(), target->bytesPerLine(), target->format());
        band.setDevicePixelRatio(ratio);
        band.setDotsPerMeterX(dotsX);
        band.setDotsPerMeterY(dotsY);
        if (!systemClip.isEmpty()) {
            const QRegion bandClip = systemClip.translated(-tile.topLeft()) & band.rect();
            if (bandClip.isEmpty())
                continue;
            band.paintEngine()->setSystemClip(bandClip);
        }
        QPainter bandPainter(&band);
        bandPainter.setWorldTransform(toDevice * QTransform::fromTranslate(-tile.left(), -tile.top()) * unscale);
        start.Apply(bandPainter);
        if (clipped)
            bandPainter.setClipRegion(userClip);
        draw(bandPainter);
        if (!end)
            end = PainterState::Of(bandPainter);
    }
    // Every band ends in the same state: the caller's painter takes it.
    if (end)
        end->Apply(painter);
}

}  // namespace

void PaintInBands(QPainter& painter, const QRect& area, const std::function<void(QPainter&)>& draw)
{
    PaintCut(painter, area, draw, true);
}

void PaintInColumns(QPainter& painter, const QRect& area, const std::function<void(QPainter&)>& draw)
{
    PaintCut(painter, area, draw, false);
}

void FillInBands(QPainter& painter, const QRect& rect, const QBrush& brush)
{
    const qreal scale = std::max<qreal>(1, std::abs(painter.deviceTransform().m22()));
    const int band = std::max(1, static_cast<int>(kPaintBandLines / scale));
    for (int top = rect.top(); top <= rect.bottom(); top += band)
        painter.fillRect(QRect(rect.left(), top, rect.width(), std::min(band, rect.bottom() + 1 - top)), brush);
}
