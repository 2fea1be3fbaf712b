/*
 * Counts the live holder objects; IsHeld answers true while any is left.
 */
#include "modules/reminders/ReminderScanLock.h"

int ReminderScanLock::s_holders = 0;

ReminderScanLock::ReminderScanLock() { ++s_holders; }

ReminderScanLock::~ReminderScanLock() { --s_holders; }

bool ReminderScanLock::IsHeld() { return s_holders > 0; }
