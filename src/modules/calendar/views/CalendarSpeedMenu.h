#pragma once
// The calendar's two speed menus: the item menu (an activity, a call back or
// a birthday under the cursor) and the empty-area menu. Both are owned by the
// main window, so their commands reach the active Calendar window through the
// normal command route. One menu is kept loaded at a time; asking for the
// other loads that one instead.
class QWidget;

inline constexpr unsigned kCalendarItemMenuId = 5113;
inline constexpr unsigned kCalendarEmptyMenuId = 4961;

// Shows the menu at the cursor after activating the window that holds
// window; false when the menu could not be loaded (nothing shown).
bool ShowCalendarSpeedMenu(QWidget* window, bool bItemMenu);
// The kept menu is deleted (the Calendar window's destructor); the next use loads it again.
void ReleaseCalendarSpeedMenu();
// The id of the kept menu, 0 when none (tests).
unsigned KeptCalendarSpeedMenuId();
