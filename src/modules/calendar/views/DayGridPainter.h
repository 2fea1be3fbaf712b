#pragma once
// Drawing the rows of a day grid: the time labels, the regular and
// after-hours colours, and one white box per activity over its rows, drawn
// once per pass whichever of its rows comes first. It draws on any painter
// with the lengths of a DayGridGeometry made for that painter's device, so
// the screen and a printed page share it.
#include "framework/paint/PaintInBands.h"   // FillInBands, which the views fill their backgrounds with
#include "modules/calendar/views/DayGridGeometry.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

class DayPlan;
class QPainter;

struct DayGridLook {
    QFont font;
    QColor fontColour = QColor(0, 0, 128);
    QColor regularHours;
    QColor afterHours;
    QColor conflict;
    // Under the pixels no label or box covers: each row's last line below
    // the time label and below a box's last row, and the area below the
    // last row.
    QColor base = Qt::white;
    int firstDaySlot = 800;
    int lastDaySlot = 1700;
    bool bShowTimes = true;
    int iconSide = 12;
    int averageCharWidth = 6;
    // On a raster surface, the lines of a description that boxes drawn
    // after its own fill over are neither laid out nor drawn: they never
    // show. Off, every line down to the box's foot is drawn; a vector
    // device (a printed file) always has them, as it keeps the text under
    // the boxes.
    bool bOnlyShownLines = true;

    // The [Calendar] colours and hours, the font as given.
    static DayGridLook FromSettings(const QFont& font, const QColor& fontColour);
};

// The grid's lengths for a font on a device of the resolution: the row
// height (the pictures plus 4, or a line plus 2), the time column ("99:99w"
// and an average character), the rows of the slice.
DayGridGeometry MakeDayGridGeometry(const QFont& font, int dpiY, QSize size, int slice, bool bShowTimes);

// The rows [first, last] (each clipped to the rows of the slice); selFirst to
// selLast are the selected rows (-1 none). Every pixel of the geometry's
// width and height is painted once by what shows there (the look's base
// where nothing else is), so the caller fills nothing under it. The plan's
// painted flags are cleared first.
void PaintDayGridRows(QPainter& painter, const DayGridGeometry& geometry, const DayGridLook& look, DayPlan& plan,
                      int first, int last, int selFirst = -1, int selLast = -1);
// The time label of a row: the compact time on a full hour, ":MM" otherwise;
// the exact start of the current entry when it starts on the row.
QString TimeLabelOf(int slot, const DayPlan* plan);
// Where an entry's icons go in its box and where its text starts (pure).
struct EntryIconPlaces {
    int count = 0;
    QPoint places[3];
    int kinds[3] = {0, 0, 0};   // 0 bell, 1 notes, 2 clocks
    int textLeft = 0;
};
EntryIconPlaces PlaceEntryIcons(const struct DayEntry& entry, const QRect& box, int rowHeight, int iconSide,
                                int averageCharWidth);
