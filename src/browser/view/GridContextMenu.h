#pragma once
// The context menu of a browse grid: the view's row commands, each enabled as
// its menu item is; the chosen command goes to the view. A grid whose owner
// answers none of them shows no menu.
#include "browser/view/TableGridOwner.h"

#include <QPoint>

#include <memory>

class QMenu;
class QWidget;

class GridContextMenu {
public:
    // The menu for the grid (its items enabled through the command route),
    // the owner's own items after the common ones.
    static std::unique_ptr<QMenu> Build(QWidget& grid, std::span<const GridMenuItem> extra = {});
    // Shows it at the point and sends the chosen command to the grid's view.
    static void Show(QWidget& grid, const QPoint& globalPos, std::span<const GridMenuItem> extra = {});
};
