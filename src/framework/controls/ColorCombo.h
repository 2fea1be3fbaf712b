#pragma once
// Twelve light background colours as plain swatches; the item data is the
// COLORREF itself.
#include "framework/controls/OwnerDrawCombo.h"

class ColorCombo : public OwnerDrawCombo {
public:
    void Attach(QWidget* dialog, unsigned id);
    // Fills the twelve colours and selects the index when it is 0 or more.
    void Fill(int index);

    QRect GetTextRect(const QRect& item) const override { return QRect(); }
    QRect GetImageRect(const QRect& item) const override { return item.adjusted(1, 1, -1, -1); }
    QString GetItemTextOf(std::uint32_t) const override { return QString(); }
    void DrawBitmap(QPainter& painter, const QRect& rect, std::uint32_t data) const override;
};
