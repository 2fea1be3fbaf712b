#pragma once
// The states of dragging rows out of a grid: a press inside the selection
// arms it, a move beyond the drag distance starts it, a release on the press
// point is a click, and Escape or a cancel ends it at any time.
#include <QPoint>

class GridRowDrag {
public:
    enum class State { Idle, Armed, Dragging };
    enum class Release { Nothing, Click, Drop };

    // A press that may start a drag (inside the selection, dragging allowed).
    void Press(const QPoint& point, int col, int row);
    // True once, when the move starts the drag.
    [[nodiscard]] bool Move(const QPoint& point, int dragDistance);
    Release ReleaseAt(const QPoint& point);
    void Cancel() { m_state = State::Idle; }

    State GetState() const { return m_state; }
    bool IsActive() const { return m_state != State::Idle; }
    QPoint PressPoint() const { return m_press; }
    int PressCol() const { return m_col; }
    int PressRow() const { return m_row; }

private:
    State m_state = State::Idle;
    QPoint m_press;
    int m_col = -1;
    int m_row = -1;
};
