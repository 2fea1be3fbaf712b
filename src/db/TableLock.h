#pragma once
// A table lock (write or read) held for the lifetime of a stack object. A lock
// that could not be taken is reported and leaves IsAcquired false; the guarded
// code goes on and the caller decides whether to check it.
#include "platform/dbengine/DbTypes.h"

class Volume;

class TableLock {
public:
    TableLock(Volume& volume, DbLockType type);
    ~TableLock();
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    bool IsAcquired() const { return m_bAcquired; }

private:
    Volume& m_volume;
    DbLockType m_type;
    bool m_bAcquired;
};
