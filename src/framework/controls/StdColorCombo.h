#pragma once
// The sixteen standard colours, each a square swatch and its name; the item
// data is the colour's index 0 to 15.
#include "framework/controls/OwnerDrawCombo.h"

class StdColorCombo : public OwnerDrawCombo {
public:
    void Attach(QWidget* dialog, unsigned id);
    void Fill(int index);
    // The item data of the item (-1: the selected one), 0 when nothing is selected.
    int GetColorIndex(int item = -1) const;
    void SelectColor(int colorIndex, bool bSelect = true);

    QRect GetImageRect(const QRect& item) const override;
    QString GetItemTextOf(std::uint32_t data) const override;
    void DrawBitmap(QPainter& painter, const QRect& rect, std::uint32_t data) const override;
};
