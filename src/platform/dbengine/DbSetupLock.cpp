#include "platform/dbengine/DbSetupLock.h"

#include "platform/dbengine/DbEngineState.h"

#include <cerrno>

DbResult DbSetupLock::Take(const QString& tablePath, std::chrono::milliseconds timeout)
{
    Release();
    // The lock file can be replaced by a delete in between: retry on the new one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!m_lock.Open(DbLockPath(tablePath)))
            return errno == EACCES || errno == EPERM || errno == EROFS ? kDbErrPermission : kDbErrIo;
        if (!m_lock.SetLock(DbLockFile::kSetupByte, DbLockFile::Kind::Exclusive, timeout)) {
            m_lock.Close();
            return kDbErrTableLocked;
        }
        if (m_lock.StillNamed(DbLockPath(tablePath))) {
            m_held = true;
            return kDbOk;
        }
    }
    m_lock.Close();
    return kDbErrTableLocked;
}

void DbSetupLock::Release()
{
    m_lock.Close();
    m_held = false;
}
