#pragma once
// A button object with a bitmap face: base id B shows bitmap B + 1000 when
// up, B + 3000 when down and B + 5000 when disabled.
#include "framework/bars/StatusButton.h"

class StatusButtonBmp : public StatusButton {
public:
    void Init(SuperBar* bar, unsigned commandId, int style, unsigned bitmapId, int separators);

    QSize CalcSize(const QFontMetrics& metrics) const override;
    void DrawFace(QPainter& painter, const QRect& rect, int flags) override;
    unsigned GetBitmapId() const { return m_bitmapId; }

private:
    unsigned m_bitmapId = 0;
    QSize m_bitmapSize;
};
