#pragma once
// Tells whoever shows the user that the program waits (the wait cursor) when
// an engine operation begins to wait for another user's lock (a table or
// record lock, or SQLite's write lock) and when that operation has answered.
// Without a registration nothing is shown.
#include "util/Seam.h"

class DbLockWait {
public:
    virtual ~DbLockWait() = default;
    // The first wait of an operation begins.
    virtual void WaitBegins() = 0;
    // The operation that waited answers (with the lock, or without it).
    virtual void WaitEnds() = 0;
};

// Silent (Seam<DbLockWait>::Set registers another).
template <> DbLockWait& Seam<DbLockWait>::Default();
