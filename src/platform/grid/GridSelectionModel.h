#pragma once
// The grid control's selection model: the current cell moves to another row
// only when the control's owner lets it leave the row; a refused move also
// leaves the selection as it was.
#include <QItemSelectionModel>

class GridControl;

class GridSelectionModel final : public QItemSelectionModel {
    Q_OBJECT
public:
    GridSelectionModel(QAbstractItemModel* model, GridControl& control);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

    // Forget a refusal at the start of each user action.
    void BeginAction() { m_refused = false; }

private:
    GridControl& m_control;
    bool m_refused = false;
};
