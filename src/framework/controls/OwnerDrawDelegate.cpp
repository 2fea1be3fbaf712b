#include "framework/controls/OwnerDrawDelegate.h"

#include <QPainter>

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const bool focus = option.state & QStyle::State_HasFocus;
    m_painter.paint(*painter, option.rect, selected, focus, index.data(Qt::UserRole).toUInt());
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The style's measure lays the text out as a cell of a view would; an
    // owner that knows what it paints answers its width from its metrics.
    const int width = m_painter.itemWidth ? m_painter.itemWidth(index.data(Qt::UserRole).toUInt())
                                          : QStyledItemDelegate::sizeHint(option, index).width();
    return QSize(width, m_painter.itemHeight());
}
