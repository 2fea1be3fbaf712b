#pragma once
// Redrawing of a grid switched off for a block; guards nest (the grid counts
// them), so an inner guard never switches redrawing on inside an outer one.
class GridBase;

class GridRedrawLock {
public:
    explicit GridRedrawLock(GridBase& grid);
    ~GridRedrawLock();
    GridRedrawLock(const GridRedrawLock&) = delete;
    GridRedrawLock& operator=(const GridRedrawLock&) = delete;

private:
    GridBase& m_grid;
};
