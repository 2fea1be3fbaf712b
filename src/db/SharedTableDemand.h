#pragma once
// The tables every window shares (layouts, user lists, filters) may open
// after the main window's first frame: a first start makes them, which
// costs more than everything the frame needs, and a later start's opens
// would add a tenth to its first frame. Their getters ask for them
// first, so that a use before then opens them. The program registers the
// opening; the default has nothing to open (a test or tool that opens the
// tables itself, or a start that opened them already).
#include "util/Seam.h"

class SharedTableDemand {
public:
    virtual ~SharedTableDemand() = default;
    // Opens the shared tables when their opening is still to come.
    virtual void NeedSharedTables() = 0;
};

template <> SharedTableDemand& Seam<SharedTableDemand>::Default();

// Seam<SharedTableDemand>::Get().NeedSharedTables().
void NeedSharedTables();
