/*
 * Fills a combo with fixed colours, each stored as its item's data, and paints an item from that
 * data alone. Attach must come first, since the other methods work on the bound combo.
 */
#include "framework/controls/ColorCombo.h"

#include "framework/paint/StdColors.h"

#include <QComboBox>
#include <QPainter>
#include <QSignalBlocker>

namespace {

constexpr std::uint32_t kLightColors[] = {
    MakeColorRef(128, 255, 255), MakeColorRef(0, 255, 255),   MakeColorRef(128, 255, 128), MakeColorRef(0, 255, 128),
    MakeColorRef(255, 255, 255), MakeColorRef(255, 255, 232), MakeColorRef(255, 255, 128), MakeColorRef(128, 0, 128),
    MakeColorRef(0, 128, 128),   MakeColorRef(64, 128, 128),  MakeColorRef(128, 128, 0),   MakeColorRef(128, 128, 64),
};

} // namespace

void ColorCombo::Attach(QWidget* dialog, unsigned id)
{
    OwnerDrawCombo::Attach(dialog, id, 0);
    Fill(0);
}

void ColorCombo::Fill(int index)
{
    // Signals stay blocked so that refilling is not taken for a choice by the user.
    const QSignalBlocker block(Combo());
    Combo()->setUpdatesEnabled(false);
    ResetContent();
    for (std::uint32_t colour : kLightColors)
        AddItem(QString(), colour);
    // A negative index skips the selection.
    if (index >= 0)
        SetCurSel(index);
    Combo()->setUpdatesEnabled(true);
}

void ColorCombo::DrawBitmap(QPainter& painter, const QRect& rect, std::uint32_t data) const
{
    painter.fillRect(rect, ColorFromRef(data));
    painter.setPen(Combo()->palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the given width and height, so both shrink by 1
    // to keep the frame inside the swatch.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
