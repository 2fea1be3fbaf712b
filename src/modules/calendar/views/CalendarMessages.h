#pragma once
// The calendar's private window messages (WinMessageEvent ids) and the way a
// dragged calendar item finds its drop target.
//
// A calendar item (an activity, a call back or a birthday) dragged out of a
// day grid, an item list or a month cell asks the window under the cursor
// with kMsgCalItemDragOver and, on release, sends it kMsgCalItemDropped:
// wParam 1 for a reminder item (call back, birthday), 0 for an activity; the
// pointer is the Volume positioned on the item (the agenda table, or the
// shared reminders table for a reminder item). A window that does not take
// the message (answers 0) passes it to its parent. Drop targets answer
// through CalendarDropTarget and the activity operations move or copy the item.
#include <QPoint>

#include <cstdint>

class QEvent;
class QWidget;
class Volume;
struct RowDropBlock;

enum CalendarMessageId : unsigned {
    kMsgCalEditCancel = 0x1333,       // cancel the in-place edit
    kMsgCalEditAccept = 0x1334,       // accept it; answers the activity's uid
    kMsgCalItemDragOver = 0x1335,     // may a calendar item be dropped here? 1 yes
    kMsgCalItemDropped = 0x1336,      // a calendar item was dropped here
    kMsgCalSetEntryFont = 0x1337,     // pointer: FontDesc
    kMsgCalSetLabelFont = 0x1338,     // pointer: FontDesc
    kMsgCalShowNextPrev = 0x1339,     // wParam: show
    kMsgCalSettingsChanged = 0x1341,  // the [Calendar] settings changed
    // A day's grid, its editor or its untimed list got the focus: the page
    // tells its parent (wParam the page's control id), so a week view makes
    // that pane the active one.
    kMsgCalPaneFocus = 0x1342,
    // Tab in a day's untimed list or grid: the page moves the focus to the other.
    kMsgCalTabFocus = 0x1343,
    // The untimed list was filled again: the page lays itself out (posted).
    kMsgCalRelayout = 0x1344,
};

// A window that takes dropped calendar items or grid rows. Each answer is
// the message's result (0 refuses). The point is the cursor's, global.
class CalendarDropTarget {
public:
    virtual ~CalendarDropTarget() = default;
    virtual int OnCalendarItemDragOver(bool bReminder, Volume& item, QPoint global);
    virtual int OnCalendarItemDropped(bool bReminder, Volume& item, QPoint global);
    virtual int OnRowsDragOver(RowDropBlock& rows);
    virtual int OnRowsDropped(RowDropBlock& rows);
};

// For a drop target's event(): answers the four drop messages through the
// target and sets the event's result; true when the event was one of them.
bool DispatchCalendarDrop(QEvent* event, CalendarDropTarget& target);

// The window at the global point is sent the message; when it answers 0 its
// parents are asked in turn (the first non-zero answer is taken). No window
// there answers 0.
std::intptr_t AskWindowAt(QPoint global, unsigned message, std::uintptr_t wParam, void* pointer);
// The same, but starting from the given window.
std::intptr_t AskWindowChain(QWidget* window, unsigned message, std::uintptr_t wParam, void* pointer);

// Ctrl is held: a dropped activity is copied rather than moved.
bool IsCopyDrop();

// Posts a command to the main window, which routes it to the active
// Calendar window (Add Activity, Edit Activity, Delete Activity).
void SendMainWindowCommand(unsigned id);
inline constexpr unsigned kCmdAddActivity = 13903;
inline constexpr unsigned kCmdEditActivity = 13904;
inline constexpr unsigned kCmdDeleteActivity = 13905;
