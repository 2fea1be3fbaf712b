#pragma once
// The calendar as the application registers it for view type 3: its AGENDA
// tables for the actions on linked activities (an activity is described by
// its text, its day and its start time), with the Activity dialog as its
// record dialog, and the Calendar document whose window shows the Day view
// of the default calendar (View Calendar opens it).
#include "app/MainApp.h"

ViewModule CalendarViewModule();
