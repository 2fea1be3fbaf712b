#include "framework/bars/StatusButtonBmp.h"

#include "framework/paint/BarBitmaps.h"

#include <QPainter>

void StatusButtonBmp::Init(SuperBar* bar, unsigned commandId, int style, unsigned bitmapId, int separators)
{
    StatusButton::Init(bar, commandId, QString(), QString(), QColor(0, 0, 0), separators, style);
    m_bitmapId = bitmapId;
    // Every face is of one size, and an id that has none keeps its place:
    // the faces are drawn when the button is first painted in each state.
    m_bitmapSize = BarBitmapSize();
}

QSize StatusButtonBmp::CalcSize(const QFontMetrics&) const { return m_bitmapSize + QSize(2, 2) + Border(); }

void StatusButtonBmp::DrawFace(QPainter& painter, const QRect& rect, int flags)
{
    const unsigned id = m_bitmapId + (IsDown() ? 3000 : !m_enabled ? 5000 : 1000);
    const QPixmap face = LoadBarBitmap(id);
    int x = rect.left();
    if (flags & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - face.width()) / 2;
    else if (flags & Qt::AlignRight)
        x = rect.right() + 1 - face.width();
    const int y = rect.top() + (rect.height() - face.height()) / 2;
    painter.drawPixmap(x, y, face);
}
