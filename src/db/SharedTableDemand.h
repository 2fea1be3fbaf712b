#pragma once
// The tables every window shares (layouts, user lists, filters) may open
// after the main window's first frame: a first start makes them, which
// costs more than everything the frame needs, and a later start's opens
// would add a tenth to its first frame. Their getters ask for theirs
// first, so that a use before then opens it (the others still wait: a
// window that reads the layouts at the start opens no more than those).
// The program registers the opening; the default has nothing to open (a
// test or tool that opens the tables itself, or a start that opened them
// already).
#include "util/Seam.h"

// The shared tables a use asks for by its getter.
enum class SharedTable { Layouts, UserLists, Filters };

class SharedTableDemand {
public:
    virtual ~SharedTableDemand() = default;
    // Opens the table when its opening is still to come.
    virtual void NeedSharedTable(SharedTable table) = 0;
};

template <> SharedTableDemand& Seam<SharedTableDemand>::Default();

// Seam<SharedTableDemand>::Get().NeedSharedTable(table).
void NeedSharedTable(SharedTable table);
