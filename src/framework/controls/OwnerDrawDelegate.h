#pragma once
// Paints the items of an owner-drawn list or combo through its owner: a
// bitmap and a text per item, the selection and the focus frame.
#include <QStyledItemDelegate>
#include <functional>

class OwnerDrawDelegate final : public QStyledItemDelegate {
public:
    struct Painter {
        std::function<void(QPainter&, const QRect&, bool selected, bool focus, std::uint32_t data)> paint;
        std::function<int()> itemHeight;
        // The width the owner paints the item in; empty: the style's measure.
        std::function<int(std::uint32_t data)> itemWidth = {};
    };

    OwnerDrawDelegate(Painter painter, QObject* parent) : QStyledItemDelegate(parent), m_painter(std::move(painter)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Painter m_painter;
};
