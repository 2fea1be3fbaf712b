#pragma once
// Setting up many columns of a grid: while it lasts, the titles set reach the
// column header in one notice at its end instead of one a title (each notice
// costs the header a pass), and the view lays itself out once, at its end,
// instead of after every font, column count and row count set. Scopes nest.
#include "platform/grid/GridControl.h"
#include "platform/grid/GridModel.h"

class GridColumnSetUp {
public:
    explicit GridColumnSetUp(GridControl& grid) : m_grid(grid), m_model(grid.Model())
    {
        m_grid.HoldLayout();
        m_model.HoldHeaderNotices();
    }
    ~GridColumnSetUp()
    {
        m_model.ReleaseHeaderNotices();
        m_grid.ReleaseLayout();
    }
    GridColumnSetUp(const GridColumnSetUp&) = delete;
    GridColumnSetUp& operator=(const GridColumnSetUp&) = delete;

private:
    GridControl& m_grid;
    GridModel& m_model;
};
