#pragma once
// The context menu of a browse grid: the view's row commands, each enabled as
// its menu item is; the chosen command goes to the view. A grid whose owner
// answers none of them shows no menu.
#include <QPoint>

#include <memory>

class QMenu;
class QWidget;

class GridContextMenu {
public:
    // The menu for the grid (its items enabled through the command route).
    static std::unique_ptr<QMenu> Build(QWidget& grid);
    // Shows it at the point and sends the chosen command to the grid's view.
    static void Show(QWidget& grid, const QPoint& globalPos);
};
