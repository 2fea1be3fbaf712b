#pragma once
// What a table grid asks of the window that holds it (a browse view, the
// table viewer); a grid without an owner tells nobody.
#include <QString>

#include <span>

// One item a module adds to its grid's context menu: the command and its text.
struct GridMenuItem {
    unsigned id;
    const char* text;
};

class TableGridOwner {
public:
    virtual ~TableGridOwner() = default;

    // The table changed through the grid (an edited row, a global update).
    virtual void NotifyTableChanged() = 0;
    // The INI section of the table's record type, where type-ahead leaves
    // what Find Next continues with; empty: none.
    virtual QString GetFindSection() = 0;
    // The module's own commands at the end of the grid's context menu.
    virtual std::span<const GridMenuItem> GetContextMenuItems() const { return {}; }
};
