#pragma once
// What the reminders give the actions on linked records: the ALERTS table
// and a reminder's description (its message, date and time). Reminders have
// no record dialog and no notes: of the actions only describe and delete
// change anything.
#include "app/MainApp.h"

ViewModule ReminderLinkModule();
