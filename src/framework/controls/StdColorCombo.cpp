/*
 * Fills an owner-drawn combo with the standard colours and supplies the name and bordered swatch
 * of each. Fill stores the colour index as item data, and the text and drawing methods work from
 * that number rather than from the item's position.
 */
#include "framework/controls/StdColorCombo.h"

#include "framework/paint/StdColors.h"

#include <QComboBox>
#include <QPainter>
#include <QSignalBlocker>

void StdColorCombo::Attach(QWidget* dialog, unsigned id)
{
    OwnerDrawCombo::Attach(dialog, id, 0);
    Fill(0);
}

void StdColorCombo::Fill(int index)
{
    // Clearing and refilling would otherwise reach listeners as selection changes.
    const QSignalBlocker block(Combo());
    Combo()->setUpdatesEnabled(false);
    ResetContent();
    for (int i = 0; i < kStdColorCount; ++i)
        AddItem(GetStdColorName(i), static_cast<std::uint32_t>(i));
    SetCurSel(index >= 0 ? index : -1);
    Combo()->setUpdatesEnabled(true);
}

int StdColorCombo::GetColorIndex(int item) const
{
    // The result 0 is also the index of the first colour, so callers cannot tell the two cases
    // apart.
    if (item < 0 && GetCurSel() < 0)
        return 0;
    return static_cast<int>(GetItemData(item));
}

void StdColorCombo::SelectColor(int colorIndex, bool bSelect)
{
    FindItemData(static_cast<std::uint32_t>(colorIndex), bSelect);
}

QRect StdColorCombo::GetImageRect(const QRect& item) const
{
    const QRect swatch = item.adjusted(1, 1, -1, -1);
    return QRect(swatch.topLeft(), QSize(swatch.height(), swatch.height()));   // square at any height
}

QString StdColorCombo::GetItemTextOf(std::uint32_t data) const
{
    return GetStdColorName(static_cast<int>(data));
}

void StdColorCombo::DrawBitmap(QPainter& painter, const QRect& rect, std::uint32_t data) const
{
    painter.fillRect(rect, ColorFromRef(GetStdColor(static_cast<int>(data) % kStdColorCount)));
    painter.setPen(Combo()->palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    // The outline drawn by drawRect reaches one pixel past its rectangle, so it is shrunk to stay
    // inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
