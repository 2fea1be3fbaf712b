/*
 * Opens benchmark windows as sub-windows of one workspace made on demand, and sizes them by rows.
 * OpenPlainGridInWorkspace loads a layout into a bare grid, has ShowInWorkspace fit the window,
 * then reads the first screen.
 */
#include "BenchWorkspace.h"

#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/TableGrid.h"
#include "framework/mdi/ApplicationStyle.h"
#include "framework/mdi/MdiSubWindow.h"
#include "framework/mdi/MdiWorkspace.h"
#include "platform/grid/GridModel.h"

#include <QApplication>

#include <cstdlib>

MdiWorkspace& BenchWorkspace()
{
    // The static is a pointer and is not deleted, so no widget destructor runs at exit, after
    // main's application object has gone.
    static MdiWorkspace* area = [] {
        // The program's style, as main sets it up: it keeps the title bars'
        // pictures (a plain sub-window would decode them at every opening)
        // and paints tall scroll bars in bands.
        ApplicationStyle::Install();
        auto* workspace = new MdiWorkspace;
        workspace->resize(1400, 1400);
        workspace->show();
        QApplication::processEvents();
        return workspace;
    }();
    return *area;
}

void ShowInWorkspace(MdiSubWindow& window, TableGrid& grid, int width, int& height, int rows)
{
    MdiWorkspace& area = BenchWorkspace();
    area.addSubWindow(&window);
    window.resize(width, height);
    window.show();
    area.setActiveSubWindow(&window);
    // With 40 rows wanted, 45 shown and rows 20 high, the height changes by (40 - 45) * 20 = -100;
    // a later call with that height needs no second resize.
    if (const int shown = grid.GetRowsShown(); shown != rows) {
        height += (rows - shown) * grid.rowHeight(0);
        window.resize(width, height);
    }
}

void OpenPlainGridInWorkspace(Volume& table, std::uint16_t viewType, int width, int& height, int rows)
{
    LayoutManager manager(GetLayoutVol());
    manager.Attach(table, viewType);
    MdiSubWindow window;
    auto* grid = new TableGrid;
    window.setWidget(grid);
    grid->Create(manager.LoadLayout(-1, false));
    ShowInWorkspace(window, *grid, width, height, rows);
    grid->FillRows(0);
    if (grid->Model().RowsFetched() < rows)
        std::abort();
}
