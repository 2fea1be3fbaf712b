#pragma once
// Deleting the current activity of an agenda table, as every calendar
// window and the Activity List do: a member of a series asks which of the
// series goes (the series itself is found by its _Recurring Uid, so it goes
// also when its first member is gone), any other activity asks "Delete
// selected activity?".
class QWidget;
class Volume;

// With pbDeferred, a single confirmed row is left to the caller (*pbDeferred
// set, false answered), which deletes it through its grid. True when this
// deleted; with bBroadcast the windows (and, for an activity with a
// reminder, the reminders) are told.
bool DeleteActivity(Volume& agenda, bool bBroadcast, bool* pbDeferred, QWidget* parent = nullptr);
