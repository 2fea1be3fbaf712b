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

}  // namespace

BandedPaintStyle::BandedPaintStyle(QStyle* base) : QProxyStyle(base) {}

// A part the wrapped style draws while it paints a scroll bar comes back
// through the application's style with the band's painter, whose device is
// no taller than a band: it is drawn directly.

void BandedPaintStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (!painter || !IsVertical(option)
        || std::find(kScrollBarParts.begin(), kScrollBarParts.end(), element) == kScrollBarParts.end()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    PaintInBands(*painter, option->rect,
                 [&](QPainter& band) { QProxyStyle::drawControl(element, option, &band, widget); });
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
