#include "modules/calendar/views/DayTitleBar.h"

#include "framework/calendar/CellLabels.h"
#include "util/StringUtil.h"

#include <QPainter>

void DayTitleBar::DrawTitle(QPainter& painter, const QRect& rect, QPoint shadowOffset) const
{
    // As the embossed drawText: the shadow, then the text over it, one line
    // centred vertically and clipped to the rectangle.
    const QString shown = TruncateChars(GetText(), kMaxFormatted);
    painter.setFont(TitleFont());
    painter.setPen(ShadowColour());
    CellLabels::Draw(painter, rect.translated(shadowOffset), shown, Qt::AlignLeft);
    painter.setPen(TitleColour());
    CellLabels::Draw(painter, rect, shown, Qt::AlignLeft);
}
