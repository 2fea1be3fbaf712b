#pragma once
// The spin button with its halves side by side: half 0 on the right (on),
// half 1 on the left (back).
#include "framework/controls/SpinButton.h"

class HorzSpinButton final : public SpinButton {
public:
    HorzSpinButton() = default;
    QSize GetSize() const override { return QSize(2 * BitmapSize().width(), BitmapSize().height()); }
    // The middle column belongs to the right half.
    QRect GetPartRect0() const override
    {
        const QSize size = GetSize();
        return QRect(QPoint(size.width() / 2, 0), QPoint((size.width() & ~1) - 1, size.height() - 1));
    }
    QRect GetPartRect1() const override
    {
        const QSize size = GetSize();
        return QRect(0, 0, size.width() / 2, size.height());
    }
};
