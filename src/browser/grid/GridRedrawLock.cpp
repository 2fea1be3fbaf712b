/*
 * Holds a grid's redraw lock from construction until scope exit.
 */
#include "browser/grid/GridRedrawLock.h"

#include "browser/grid/GridBase.h"

GridRedrawLock::GridRedrawLock(GridBase& grid) : m_grid(grid) { m_grid.LockRedraw(); }

GridRedrawLock::~GridRedrawLock() { m_grid.UnlockRedraw(); }
