#pragma once
// A table's setup lock: held by whoever creates a missing table or gives an
// existing one what it lacks (indexes, companions), so that users opening a
// table at the same moment do that one after another, and the later ones
// find what the first one made. It is a byte of the table's NAME.LCK and so
// vanishes with its holder's process. Released, its descriptor waits with
// the engine's idle connections for the table's next setup.
#include "platform/dbengine/DbLockFile.h"
#include "platform/dbengine/DbTypes.h"

#include <QString>

#include <chrono>

class DbEngine;

class DbSetupLock {
public:
    DbSetupLock() = default;
    DbSetupLock(const DbSetupLock&) = delete;
    DbSetupLock& operator=(const DbSetupLock&) = delete;

    ~DbSetupLock() { Release(); }

    // Takes the lock of the engine's table at the path (absolute), waiting up
    // to the timeout for another holder: kDbErrTableLocked then,
    // kDbErrPermission or kDbErrIo when the lock file cannot be made.
    [[nodiscard]] DbResult Take(DbEngine& engine, const QString& tablePath, std::chrono::milliseconds timeout);
    // Released by the destructor too.
    void Release();
    bool IsHeld() const { return m_held; }

private:
    DbLockFile m_lock;
    bool m_held = false;
    DbEngine* m_engine = nullptr;
    QString m_path;   // resolved, as the engine names the table
};
