#pragma once
// A grid whose columns are those of a layout over one table: what the column
// dialogs change (the browse view's grid, in a room above this one, is one).
#include "browser/grid/GridBase.h"

class Layout;
class Volume;

class LayoutGrid : public GridBase {
public:
    using GridBase::GridBase;

    virtual Layout& GetLayout() const = 0;
    virtual Volume& GetVolume() const = 0;
    // Sets the grid up again from the layout's columns.
    virtual void Reconfigure(bool bKeepActiveCell, bool bApplyFonts) = 0;
};
