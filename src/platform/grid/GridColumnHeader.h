#pragma once
// The grid's column header: one strip the grid places above its rows,
// painted here section by section with the style's header primitives, its
// left part (over the row header) the corner. A press on a section selects
// its column, on the corner every cell; dragging a section's right edge
// resizes the column, dragging a section moves it; a double click on a
// section is the owner's. The sections are the grid's columns; the header
// keeps nothing of its own but the press in progress.
#include <QString>
#include <QWidget>

class GridControl;

class GridColumnHeader final : public QWidget {
    Q_OBJECT
public:
    explicit GridColumnHeader(GridControl& grid);

    // The height the style gives a section with the first title (in the
    // header font, bold as headers measure), kept while those stay the same.
    QSize sizeHint() const override;
    void InvalidateHint() { m_hintValid = false; }
    // The style changed: no hint measured before holds.
    void StyleChanged();

    // As item views name them: positions in this widget's coordinates.
    QWidget* viewport() { return this; }
    int count() const;
    int sectionSize(int logical) const;
    int sectionViewportPosition(int logical) const;
    int logicalIndexAt(int x) const;
    bool sectionsClickable() const { return true; }

signals:
    void sectionDoubleClicked(int logical);
    // The user dragged a column's edge: its new width in pixels.
    void sectionResized(int logical, int width);
    void sectionMoved(int logical, int fromVisual, int toVisual);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A header x as the grid's content x (0 at the first column's left edge),
    // mirrored in a right-to-left grid.
    int ContentX(int x) const;
    int GripWidth() const;

    GridControl& m_grid;
    enum class Press { None, Section, Resize, Move };
    Press m_press = Press::None;
    int m_pressCol = -1;
    int m_pressX = 0;
    int m_pressWidth = 0;
    int m_dropVisual = -1;
    int m_hover = -1;
    mutable QString m_hintText;
    mutable QFont m_hintFont;
    mutable QSize m_hint;
    mutable bool m_hintValid = false;
};
