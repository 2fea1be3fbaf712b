#pragma once
// The tabulator bar above the editor: the caret paragraph's tab stops. A
// click on a free place sets a left tab there, a double-click on a stop
// turns it to the next kind (left, centred, right, decimal), a stop dragged
// moves, and one dragged off the bar is taken away.
#include <QList>
#include <QTextOption>
#include <QWidget>

class EditorWin;
class RulerWin;

class TabulatorWin : public QWidget {
    Q_OBJECT
public:
    TabulatorWin(EditorWin& editor, RulerWin& ruler, QWidget* parent);

    // The index of the caret paragraph's stop under x, -1 when none.
    int StopAt(int x) const;
    // The caret paragraph's stops, by position; the leaders follow their stops.
    QList<QTextOption::Tab> Stops() const;
    void SetStops(QList<QTextOption::Tab> stops);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:

    EditorWin& m_editor;
    RulerWin& m_ruler;
    int m_drag = -1;
    bool m_moved = false;
};
