/*
 * Turns press, move and release points into a click or a drop; the state decides, and a release
 * resets it.
 */
#include "browser/grid/GridRowDrag.h"

void GridRowDrag::Press(const QPoint& point, int col, int row)
{
    m_state = State::Armed;
    m_press = point;
    m_col = col;
    m_row = row;
}

bool GridRowDrag::Move(const QPoint& point, int dragDistance)
{
    if (m_state != State::Armed || (point - m_press).manhattanLength() < dragDistance)
        return false;
    m_state = State::Dragging;
    return true;
}

GridRowDrag::Release GridRowDrag::ReleaseAt(const QPoint& point)
{
    const State was = m_state;
    m_state = State::Idle;
    if (was == State::Idle)
        return Release::Nothing;
    // A drag that ends exactly on its press point counts as a click.
    if (point == m_press || was == State::Armed)
        return Release::Click;
    return Release::Drop;
}
