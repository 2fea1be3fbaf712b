/*
 * Locks through the volume, which must outlive the guard.
 */
#include "db/RecordLock.h"

#include "db/Volume.h"

RecordLock::RecordLock(Volume& volume, DbLockType type)
    : m_volume(volume), m_type(type), m_bAcquired(volume.LockRecord(type) == kDbOk)
{
}

RecordLock::~RecordLock()
{
    // No unlock if the volume was closed or the record unlocked meanwhile.
    if (m_bAcquired && m_volume.IsOpen() && m_volume.IsRecordLocked())
        (void)m_volume.UnlockRecord();
}
