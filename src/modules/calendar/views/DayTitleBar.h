#pragma once
// A day pane's title bar: the embossed title of ViewTitleBar, its two texts
// drawn from lines laid out once per text, font and resolution (a Week view
// paints seven titles on every open).
#include "framework/mdi/ViewTitleBar.h"

class DayTitleBar : public ViewTitleBar {
protected:
    void DrawTitle(QPainter& painter, const QRect& rect, QPoint shadowOffset) const override;
};
