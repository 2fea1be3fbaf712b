#include "BenchWorkspace.h"

#include "browser/view/TableGrid.h"
#include "framework/mdi/ApplicationStyle.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

QMdiArea& BenchWorkspace()
{
    static QMdiArea* area = [] {
        // The program's style, as main sets it up: it keeps the title bars'
        // pictures (a plain sub-window would decode them at every opening)
        // and paints tall scroll bars in bands.
        ApplicationStyle::Install();
        auto* workspace = new QMdiArea;
        workspace->resize(1400, 1400);
        workspace->show();
        QApplication::processEvents();
        return workspace;
    }();
    return *area;
}

void ShowInWorkspace(QMdiSubWindow& window, TableGrid& grid, int width, int& height, int rows)
{
    QMdiArea& area = BenchWorkspace();
    area.addSubWindow(&window);
    window.resize(width, height);
    window.show();
    area.setActiveSubWindow(&window);
    if (const int shown = grid.GetRowsShown(); shown != rows) {
        height += (rows - shown) * grid.rowHeight(0);
        window.resize(width, height);
    }
}
