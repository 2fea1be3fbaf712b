#pragma once
// The engine's waits for other users' locks (DbLockWait) shown as the user
// interface's wait status (DbProgress), so that a table operation waiting
// for another user shows the wait cursor rather than a window that seems to
// hang. The layer registers it itself when it opens a table, unless another
// is registered.
#include "db/DbProgress.h"
#include "platform/dbengine/DbLockWait.h"

#include <memory>

class LockWaitStatus final : public DbLockWait {
public:
    void WaitBegins() override;
    void WaitEnds() override;

    // Registers the layer's one instance unless a DbLockWait is registered.
    static void Register();

private:
    std::unique_ptr<DbProgress::Wait> m_wait;
};
