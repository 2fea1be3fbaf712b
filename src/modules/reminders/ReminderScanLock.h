#pragma once
// Held while the reminder tables are being changed, so that the scan leaves
// them alone. A count, not a flag: a holder inside another must not release
// the lock that the outer one still needs.
class ReminderScanLock {
public:
    ReminderScanLock();
    ~ReminderScanLock();
    ReminderScanLock(const ReminderScanLock&) = delete;
    ReminderScanLock& operator=(const ReminderScanLock&) = delete;

    static bool IsHeld();

private:
    static int s_holders;
};
