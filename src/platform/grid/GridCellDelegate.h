#pragma once
// Edits and draws the grid control's cells by their column's cell type: a
// line edit limited to the column's length, number and integer edits that
// take only numbers in range (an emptied cell is blank, not 0), and picture
// cells drawn from the control's picture source.
#include <QPointer>
#include <QStyledItemDelegate>

class GridControl;

class GridCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(GridControl& control);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The editor made last, while it lives.
    QWidget* OpenEditor() const { return m_editor; }

private:
    GridControl& m_control;
    mutable QPointer<QWidget> m_editor;
};
