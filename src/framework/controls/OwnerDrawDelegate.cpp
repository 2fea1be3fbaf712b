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
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_painter.itemHeight());
}
