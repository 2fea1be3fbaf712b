#pragma once
// Building the sub-view of a Calendar window for a kind and a date, and the
// program's shared calendar date: the date the user last looked at, which a
// new Calendar window or a newly built sub-view opens on.
#include "framework/paint/FontDesc.h"
#include "modules/calendar/views/CalendarWnd.h"
#include "util/Date.h"

#include <memory>

class AgendaVol;
class QWidget;

// What a sub-view is made with. The fonts are read afresh from [Calendar]
// for each build; the volume is the Calendar document's, borrowed.
struct SubViewArgs {
    QWidget* parent = nullptr;
    unsigned controlId = 0;
    Date date;
    FontDesc entryFont;
    FontDesc labelFont;
    AgendaVol* volume = nullptr;
    bool bShowNextPrevMonths = true;
};

// A sub-view made and created, or none when its creation failed.
using SubViewMaker = std::unique_ptr<CalendarWnd> (*)(const SubViewArgs& args);

struct SubViewRow {
    CalendarViewKind kind;
    unsigned controlId;
    SubViewMaker make;   // none: the kind cannot be shown yet
};

// The sub-view of the kind on the date, a child of parent, or none when it
// could not be created. A kind outside 0-3 is an internal error.
std::unique_ptr<CalendarWnd> CreateCalendarSubView(CalendarViewKind kind, QWidget* parent, const Date& date,
                                                   AgendaVol* volume);
// The arguments the builder hands to the kind's maker: the [Calendar] "Day"
// and "Header" fonts and ShowNextPrevMonths.
SubViewArgs ReadSubViewArgs(CalendarViewKind kind, QWidget* parent, const Date& date, AgendaVol* volume);
const SubViewRow* FindSubViewRow(CalendarViewKind kind);

// The shared calendar date; today (by the program's clock) until it is set.
Date GetSharedCalendarDate();
void SetSharedCalendarDate(const Date& date);
