#include "db/LockWaitStatus.h"

namespace {
// "Working.  Please wait...", the wait status's general text.
constexpr unsigned kWorkingId = 0;
}

void LockWaitStatus::WaitBegins()
{
    m_wait = Seam<DbProgress>::Get().BeginWaitStatus(kWorkingId);
}

void LockWaitStatus::WaitEnds()
{
    m_wait.reset();
}

void LockWaitStatus::Register()
{
    static LockWaitStatus status;
    if (!Seam<DbLockWait>::IsSet())
        Seam<DbLockWait>::Set(&status);
}
