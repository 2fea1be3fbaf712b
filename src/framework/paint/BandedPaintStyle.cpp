#include "framework/paint/BandedPaintStyle.h"

#include "framework/paint/PaintInBands.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace {

// The parts of a scroll bar that styles paint as controls of their own.
constexpr std::array kScrollBarParts = {
    QStyle::CE_ScrollBarAddLine, QStyle::CE_ScrollBarSubLine, QStyle::CE_ScrollBarAddPage,
    QStyle::CE_ScrollBarSubPage, QStyle::CE_ScrollBarSlider,  QStyle::CE_ScrollBarFirst,
    QStyle::CE_ScrollBarLast,
};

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
    if (!painter || control != CC_ScrollBar || !IsVertical(option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    PaintInBands(*painter, option->rect,
                 [&](QPainter& band) { QProxyStyle::drawComplexControl(control, option, &band, widget); });
}
