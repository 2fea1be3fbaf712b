#include "db/TableLock.h"

#include "db/Volume.h"

TableLock::TableLock(Volume& volume, DbLockType type)
    : m_volume(volume), m_type(type), m_bAcquired(volume.LockTable(type) == kDbOk)
{
}

TableLock::~TableLock()
{
    // Releases only what the constructor took and what is still held.
    if (m_bAcquired && m_volume.IsOpen() && m_volume.IsTableLocked(m_type))
        (void)m_volume.UnlockTable(m_type);   // reported inside; a destructor has nobody to answer
}
