#pragma once
// The turn to scan the reminders, among every program of the user that shares
// the Private directory (a second login with the same home): an exclusive lock
// on ALERTS.SCN beside the ALERTS table, asked without waiting. A program that
// does not get it skips its tick, so that no reminder's action runs twice.
// Within one program the turn is counted: a pass inside another (a tick while
// a notification waits) keeps the turn its outer pass holds.
class ReminderScanTurn {
public:
    ReminderScanTurn();
    ~ReminderScanTurn();
    ReminderScanTurn(const ReminderScanTurn&) = delete;
    ReminderScanTurn& operator=(const ReminderScanTurn&) = delete;

    // Whether this program has the turn (another program holds it, or the
    // lock file cannot be made: false).
    bool IsHeld() const { return m_bHeld; }

private:
    bool m_bHeld = false;
    static inline int s_fd = -1;
    static inline int s_holders = 0;
};
