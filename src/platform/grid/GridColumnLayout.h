#pragma once
// Where the grid's columns lie: a width per column (logical index, as the
// owner numbers them) and the order they are shown in (visual index), with
// the left edges in content pixels kept as sums, made again only when a
// width or the order changed. Dragging a header edge resizes a column,
// dragging a header moves it; both are answered here without any widget.
#include <vector>

class GridColumnLayout {
public:
    int Count() const { return static_cast<int>(m_widths.size()); }
    // Every column of the one width, shown in logical order.
    void Reset(int count, int width);
    void Remove(int logical);
    void SetWidth(int logical, int width);
    int Width(int logical) const;
    int VisualIndex(int logical) const;
    int LogicalIndex(int visual) const;
    // Moves the column shown at from so that it is shown at to.
    void Move(int fromVisual, int toVisual);
    // The left edge of a column in content pixels; the total width for an
    // index past the last.
    int Left(int logical) const;
    int TotalWidth() const;
    // The column under a content x; -1 outside every column.
    int LogicalAt(int x) const;
    // The column whose right edge lies within grip pixels of a content x
    // (the rightmost one when edges crowd, so a column of width 0 can be
    // pulled open again); -1 when none.
    int EdgeAt(int x, int grip) const;
    // Where a column dragged to content x lands (a visual index): the
    // position of the column under x, or the last one past the end.
    int DropVisualAt(int x) const;

private:
    void Rebuild() const;

    std::vector<int> m_widths;           // by logical index
    std::vector<int> m_order;            // logical index by visual index
    mutable std::vector<int> m_visual;   // visual index by logical index
    mutable std::vector<int> m_lefts;    // left edge by visual index, and the total at the end
    mutable bool m_dirty = true;
};
