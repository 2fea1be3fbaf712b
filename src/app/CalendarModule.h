#pragma once
// The calendar as the application registers it for view type 3: its AGENDA
// tables for the actions on linked activities (an activity is described by
// its text, its day and its start time), with the Activity dialog as its
// record dialog. Until the calendar has windows of its own, View Calendar
// opens that dialog on the default calendar.
#include "app/MainApp.h"

ViewModule CalendarViewModule();
