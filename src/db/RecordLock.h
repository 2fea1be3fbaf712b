#pragma once
// A lock on the volume's current record held for the lifetime of a stack
// object; a lock that could not be taken is reported and leaves IsAcquired false.
#include "platform/dbengine/DbTypes.h"

class Volume;

class RecordLock {
public:
    RecordLock(Volume& volume, DbLockType type);
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    bool IsAcquired() const { return m_bAcquired; }

private:
    Volume& m_volume;
    DbLockType m_type;
    bool m_bAcquired;
};
