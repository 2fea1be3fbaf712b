/*
 * Paints combo items through a delegate whose callbacks lead back here: the view hands over a row
 * and the item's data, and DrawItem splits the row into a bitmap part on the left and a text part
 * on the right. The layout rests on sizes that Measure takes on first use and keeps. Attach must
 * come first, since measuring and painting read the bound combo.
 */
#include "framework/controls/OwnerDrawCombo.h"

#include "framework/paint/GdiBitmap.h"
#include "framework/controls/OwnerDrawDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionFocusRect>

void OwnerDrawCombo::Attach(QWidget* dialog, unsigned id, unsigned bitmapId)
{
    ComboBox::Attach(dialog, id);
    m_bitmapId = bitmapId;
    OwnerDrawDelegate::Painter painter{
        [this](QPainter& p, const QRect& r, bool selected, bool focus, std::uint32_t data) {
            DrawItem(p, r, selected, focus, data);
        },
        [this] { return GetItemHeight(); }};
    // The combo is the delegate's parent and deletes it, but the callbacks hold this object's bare
    // address, so it must outlive any painting.
    Combo()->setItemDelegate(new OwnerDrawDelegate(std::move(painter), Combo()));
}

void OwnerDrawCombo::Measure() const
{
    if (m_lineHeight)
        return;
    const QFontMetrics metrics(Combo()->font());
    m_avgCharWidth = metrics.averageCharWidth();
    m_lineHeight = metrics.height() + metrics.leading() + 1;
    const QPixmap bitmap = m_bitmapId ? GdiBitmap::Find(m_bitmapId) : QPixmap();
    // No bitmap leaves QSize(), which is -1 by -1: the row height is then the line height and the
    // image part is empty.
    m_bitmapSize = bitmap.isNull() ? QSize() : bitmap.size() + QSize(2, 2);
}

int OwnerDrawCombo::GetItemHeight() const
{
    Measure();
    return std::max(m_lineHeight, m_bitmapSize.height());
}

QRect OwnerDrawCombo::GetImageRect(const QRect& item) const
{
    Measure();
    if (m_bitmapSize.isEmpty())
        return QRect();
    return QRect(item.left(), item.top(), 1 + m_bitmapSize.width(), item.height());
}

QRect OwnerDrawCombo::GetTextRect(const QRect& item) const
{
    const QRect image = GetImageRect(item);
    QRect text = item;
    // A bitmap 16 wide in a row starting at 0 makes an image part 19 wide, ending at 18; with an
    // average character of 6 the text starts at 22.
    if (!image.isEmpty())
        text.setLeft(image.right() + 1 + m_avgCharWidth / 2);
    return text;
}

void OwnerDrawCombo::DrawBitmap(QPainter& painter, const QRect& rect, std::uint32_t data) const
{
    if (rect.isEmpty())
        return;
    const QPixmap bitmap = GdiBitmap::Find(GetBitmapId(data));
    if (bitmap.isNull())
        return;
    const int d = bitmap.height() < rect.height() ? (rect.height() - bitmap.height()) / 2 : 0;
    painter.drawPixmap(rect.left() + 1, rect.top() + d, bitmap);
}

void OwnerDrawCombo::DrawText(QPainter& painter, const QRect& rect, std::uint32_t data) const
{
    Measure();
    const int d = m_lineHeight < rect.height() ? (rect.height() - m_lineHeight) / 2 : 0;
    painter.save();
    painter.setClipRect(rect);
    painter.drawText(rect.adjusted(m_avgCharWidth / 2, d, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     GetItemTextOf(data));
    painter.restore();
}

void OwnerDrawCombo::DrawItem(QPainter& painter, const QRect& rect, bool selected, bool focus, std::uint32_t data) const
{
    const QPalette& palette = Combo()->palette();
    DrawBitmap(painter, GetImageRect(rect), data);
    const QRect text = GetTextRect(rect);
    // The fill spares the image part, so the bitmap drawn before it stays visible.
    painter.fillRect(text, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
    painter.setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    DrawText(painter, text, data);
    if (focus) {
        QStyleOptionFocusRect option;
        option.rect = text.isEmpty() ? GetImageRect(rect) : text;
        Combo()->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, Combo());
    }
}
