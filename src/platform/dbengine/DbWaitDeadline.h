#pragma once
// How long one operation waits for other users' locks. Every retry of a byte
// lock on NAME.LCK and every SQLite busy wait of one cursor call (or one
// engine operation) share a single deadline, started by the first wait, so
// that the call answers the lock result within about the budget however many
// locks it meets on its way; without it the waits added up (a second per
// record lock, five seconds for SQLite's write lock). The first wait also
// raises the wait signal (DbLockWait), lowered when the call ends.
//
// The deadline runs on the steady clock: it measures real waiting for other
// processes, which a test's stopped clock must not stretch forever.
#include <chrono>

class DbWaitDeadline {
public:
    // budget: the whole wait of a call; signal: whether waits are told
    // (DbLockWait).
    explicit DbWaitDeadline(std::chrono::milliseconds budget, bool signal = true);
    // Ends a call still running.
    ~DbWaitDeadline();
    DbWaitDeadline(const DbWaitDeadline&) = delete;
    DbWaitDeadline& operator=(const DbWaitDeadline&) = delete;

    // A call begins and ends; calls nest and the outermost one counts. The
    // end lowers the wait signal when the call waited, and the next call's
    // first wait starts a fresh deadline.
    void BeginCall();
    void EndCall();

    // One call for the scope's lifetime.
    class Call {
    public:
        explicit Call(DbWaitDeadline& wait) : m_wait(wait) { m_wait.BeginCall(); }
        ~Call() { m_wait.EndCall(); }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        DbWaitDeadline& m_wait;
    };

    // After a refused lock: waits a moment (longer as attempt grows, never
    // past the deadline) and answers true when another try may follow, false
    // once the call's deadline has passed.
    bool Pause(int attempt);

private:
    void Finish();

    std::chrono::milliseconds m_budget;
    bool m_signal;
    int m_depth = 0;
    bool m_waiting = false;    // the first wait of the call has begun
    std::chrono::steady_clock::time_point m_deadline;
};
