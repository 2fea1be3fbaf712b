#include "platform/dbengine/DbSetupLock.h"

#include "platform/dbengine/DbEngineState.h"

#include <cerrno>

DbResult DbSetupLock::Take(DbEngine& engine, const QString& tablePath, std::chrono::milliseconds timeout)
{
    Release();
    DbEngine::State& s = *engine.m_state;
    const QString path = s.Resolve(tablePath);
    const QString lockPath = DbLockPath(path);
    m_lock = s.idle.TakeSetupLockFile(path);
    // The lock file can be replaced by a delete in between (a kept
    // descriptor's file too): retry on the new one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool kept = m_lock.IsOpen();
        if (!kept && !m_lock.Open(lockPath))
            return errno == EACCES || errno == EPERM || errno == EROFS ? kDbErrPermission : kDbErrIo;
        // A kept descriptor waits only once it proved to name the table's file.
        bool locked = m_lock.SetLock(DbLockFile::kSetupByte, DbLockFile::Kind::Exclusive,
                                     kept ? std::chrono::milliseconds(0) : timeout);
        if (!locked && kept) {
            if (!m_lock.StillNamed(lockPath)) {
                m_lock.Close();
                continue;
            }
            locked = m_lock.SetLock(DbLockFile::kSetupByte, DbLockFile::Kind::Exclusive, timeout);
        }
        if (!locked) {
            m_lock.Close();
            return kDbErrTableLocked;
        }
        if (m_lock.StillNamed(lockPath)) {
            m_held = true;
            m_engine = &engine;
            m_path = path;
            return kDbOk;
        }
        m_lock.Close();
    }
    return kDbErrTableLocked;
}

void DbSetupLock::Release()
{
    if (m_held && m_engine && m_engine->IsStarted() && m_lock.SetLock(DbLockFile::kSetupByte, DbLockFile::Kind::None))
        m_engine->m_state->idle.KeepSetupLockFile(m_path, std::move(m_lock));
    m_lock.Close();
    m_held = false;
    m_engine = nullptr;
}
