#pragma once
// The Calendar window's strip of the user's calendars: an activity dragged
// from a calendar window and dropped on another calendar's tab is copied
// there, or moved with Alt held, after a question. The drag source of a
// calendar item sends 0x1335 (may it drop here?) and 0x1336 (dropped), wParam
// 1 for a call back or birthday, the pointer the volume standing on the item.
#include "modules/calendar/FolderTabs.h"

class Volume;

class CalendarTabs : public FolderTabs {
public:
    static constexpr unsigned kMsgItemDragOver = 0x1335;
    static constexpr unsigned kMsgItemDropped = 0x1336;
    static constexpr unsigned kCopyQuestionId = 12915;
    static constexpr unsigned kMoveQuestionId = 12916;
    static constexpr unsigned kActivityNounId = 4637;

    explicit CalendarTabs(QWidget* parent = nullptr);

    // Whether an item of the source may be dropped at x: an activity on the
    // tab of another calendar.
    bool CanDropAt(int x, Volume& source, bool bReminder);
    // The question, then the copy or move; true when done.
    bool DropAt(int x, Volume& source, bool bReminder, bool bMove);

protected:
    bool event(QEvent* event) override;
};

// Whether two table paths name the same calendar: their file names without
// directory and extension, compared without case.
bool IsSameCalendarFile(const QString& a, const QString& b);
