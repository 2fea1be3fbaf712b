/*
 * Asks the control before the current cell changes row, and after a refusal drops selection
 * changes until BeginAction.
 */
#include "platform/grid/GridSelectionModel.h"

#include "platform/grid/GridControl.h"

GridSelectionModel::GridSelectionModel(QAbstractItemModel* model, GridControl& control)
    : QItemSelectionModel(model, &control), m_control(control)
{
}

void GridSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex current = currentIndex();
    // Moves within a row, or from or to no cell, are not asked about.
    if (current.isValid() && index.isValid() && index.row() != current.row() &&
        !m_control.AskLeaveRow(current.row(), index.row())) {
        m_refused = true;
        return;
    }
    // The base selects through the virtual select, so a refusal not yet cleared still blocks the
    // selection here.
    QItemSelectionModel::setCurrentIndex(index, command);
}

void GridSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (m_refused)
        return;
    QItemSelectionModel::select(index, command);
}

void GridSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (m_refused)
        return;
    QItemSelectionModel::select(selection, command);
}
