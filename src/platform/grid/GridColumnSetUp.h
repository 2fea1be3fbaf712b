#pragma once
// Setting up many columns of a grid: while it lasts, the titles set reach the
// column header in one notice at its end instead of one a title (each notice
// costs the header a pass). Scopes nest.
#include "platform/grid/GridControl.h"
#include "platform/grid/GridModel.h"

class GridColumnSetUp {
public:
    explicit GridColumnSetUp(GridControl& grid) : m_model(grid.Model()) { m_model.HoldHeaderNotices(); }
    ~GridColumnSetUp() { m_model.ReleaseHeaderNotices(); }
    GridColumnSetUp(const GridColumnSetUp&) = delete;
    GridColumnSetUp& operator=(const GridColumnSetUp&) = delete;

private:
    GridModel& m_model;
};
