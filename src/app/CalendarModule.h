#pragma once
// The calendar as the application registers it for view type 3: its AGENDA
// tables for the actions on linked activities (an activity is described by
// its text, its day and its start time), with the Activity dialog as its
// record dialog, and the Calendar window: a calendar with its tabs in one of
// its sub-views (View Calendar and the tool bar open it).
#include "app/MainApp.h"

ViewModule CalendarViewModule();

// The Activity List for view type 4: the calendar's activities in the record
// browser, in a folder browser; its tables and record dialog are the calendar's.
ViewModule ActivityListViewModule();

// The Reminders window for view type 2: the ALERTS table in the record
// browser, with the reminder dialog as its record dialog.
ViewModule RemindersViewModule();

// The To-Do List for view type 1: its window, its TODOS tables for the
// actions on linked to-dos with the to-do dialog as its record dialog, and
// To-Do List Setup.
ViewModule TodoListViewModule();
