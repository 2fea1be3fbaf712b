#pragma once
// The ruler above the editor: the page's text width between its margins in
// inches, and the caret paragraph's first-line, left and right indents as
// markers that can be dragged; a drag changes the selected paragraphs.
#include <QWidget>

class EditorWin;

class RulerWin : public QWidget {
    Q_OBJECT
public:
    enum class Marker { None, FirstLine, Left, Right };

    RulerWin(EditorWin& editor, QWidget* parent);

    // The marker under the point (the ruler's own coordinates).
    Marker MarkerAt(QPoint point) const;
    // The x of a position of the text (pixels from the text's left edge).
    int XOf(double position) const;
    double PositionOf(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EditorWin& m_editor;
    Marker m_drag = Marker::None;
};
