#include "modules/calendar/views/DayGridPainter.h"

#include "framework/calendar/CellLabels.h"
#include "framework/paint/DrawHelpers.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarIcons.h"
#include "modules/calendar/views/DayPlan.h"
#include "modules/calendar/views/DaySlots.h"
#include "util/IntlSettings.h"

#include <QApplication>
#include <QHash>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>

namespace {

QColor FromColorRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

const QColor kLightGrey(0xC0, 0xC0, 0xC0);
const QColor kGrey(0x80, 0x80, 0x80);

// One-pixel lines along a row or a column, as a cosmetic pen draws them from
// the first point to the last, filled as rectangles: the raster engine fills
// a rectangle far faster than it strokes a line, and a day has hundreds.
void HLine(QPainter& painter, int left, int right, int y, const QColor& colour)
{
    painter.fillRect(QRect(QPoint(std::min(left, right), y), QPoint(std::max(left, right), y)), colour);
}

void VLine(QPainter& painter, int x, int top, int bottom, const QColor& colour)
{
    painter.fillRect(QRect(QPoint(x, std::min(top, bottom)), QPoint(x, std::max(top, bottom))), colour);
}

// A plain pen of the colour, as setPen(colour) gives, unless the painter has
// it already: setPen makes a new pen (an allocation) before it finds the
// pen unchanged, and a day sets one for every label and box.
void SetPenColour(QPainter& painter, const QColor& colour)
{
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color() == colour
        && pen.widthF() == 1.0 && !pen.isCosmetic() && pen.capStyle() == Qt::SquareCap
        && pen.joinStyle() == Qt::BevelJoin)
        return;
    painter.setPen(colour);
}

// The rows' time labels repeat from paint to paint (a Week view's grids draw
// the same few dozen on every open): formatted once for the time format in
// force, the clock, the hour's leading zero, the separator and the suffixes,
// and again when it changes.
class TimeLabels {
public:
    // Before a paint: forgets the labels when the time format changed.
    void Check()
    {
        Format now{GetIntlTime(), GetIntlTLZero(), GetIntlTimeSep(), GetIntlAMString(), GetIntlPMString()};
        if (now != m_format) {
            m_format = std::move(now);
            m_labels.clear();
        }
    }

    // TimeLabelOf(slot, &plan), formatted the first time it is asked.
    const QString& Of(int slot, const DayPlan& plan)
    {
        const Time time = SlotToTime(slot);
        const Time label = plan.IsValid() && plan.GetStartSlot() == slot ? plan.GetStartTime() : time;
        // The label's text follows its time and whether its row starts an hour.
        const std::uint64_t key = (std::uint64_t{label.GetSeconds()} << 1) | (time.GetMinute() == 0 ? 1U : 0U);
        auto it = m_labels.constFind(key);
        if (it == m_labels.constEnd()) {
            // Exact start times of activities add labels of their own.
            if (m_labels.size() >= kMaxLabels)
                m_labels.clear();
            it = m_labels.insert(key, TimeLabelOf(slot, &plan));
        }
        return *it;
    }

private:
    struct Format {
        int clock24 = -1;
        int leadZero = -1;
        QChar separator;
        QString morning;
        QString afternoon;
        bool operator==(const Format&) const = default;
    };
    static constexpr qsizetype kMaxLabels = 512;

    Format m_format;
    QHash<std::uint64_t, QString> m_labels;
};

TimeLabels& SharedTimeLabels()
{
    static TimeLabels labels;
    return labels;
}

void DrawTimeLabel(QPainter& painter, const DayGridGeometry& g, const DayGridLook& look, int row, int slot,
                   bool bSelected, const DayPlan& plan)
{
    const QRect column = g.TimeColumnRect(row).adjusted(0, 0, 0, -1);
    QColor background = kLightGrey;
    QColor text = kGrey;
    if (bSelected) {
        background = kGrey;
        text = Qt::white;
    } else if (IsRegularHours(slot, look.firstDaySlot, look.lastDaySlot)) {
        text = look.fontColour == kLightGrey || look.fontColour == kGrey ? QColor(Qt::white) : look.fontColour;
    }
    painter.fillRect(column, background);
    SetPenColour(painter, text);
    const QRect textRect = column.adjusted(0, 0, -(look.averageCharWidth / 2 + 1), 0);
    // The labels repeat from paint to paint: their lines are laid out once.
    CellLabels::Draw(painter, textRect, SharedTimeLabels().Of(slot, plan), Qt::AlignRight | Qt::AlignVCenter);
    // Raised, or sunken when selected.
    const QColor light = bSelected ? QColor(Qt::black) : QColor(Qt::white);
    const QColor dark = bSelected ? QColor(Qt::white) : QColor(Qt::black);
    VLine(painter, column.left(), column.top(), column.bottom(), light);
    HLine(painter, column.left(), column.right(), column.top(), light);
    VLine(painter, column.right(), column.top(), column.bottom(), dark);
    HLine(painter, column.left(), column.right(), column.bottom(), dark);
}

// The last pixel row of the current entry's box that no box drawn after it
// in this pass fills over: the boxes of entries not yet painted that the
// pass reaches later, on the current row (after it in the plan's order) or
// on a later row up to the last, each filling the text column's whole width
// from its top down to its foot. Only boxes that reach down to the current
// box's foot count; above the box's top: nothing of it shows.
int ShownFoot(const DayGridGeometry& g, const DayPlan& plan, const QRect& box, int row, int last)
{
    int foot = box.bottom();
    const int current = plan.GetCurrentIndex();
    const int slot = g.SlotOfRow(row);
    const std::vector<DayEntry>& entries = plan.Entries();
    for (int j = 0; j < static_cast<int>(entries.size()); ++j) {
        const DayEntry& other = entries[static_cast<std::size_t>(j)];
        if (j == current || other.bPainted)
            continue;
        const int start = g.RowOfSlot(other.startSlot);
        const bool bLater = (j > current && plan.Covers(other, slot)) || (start > row && start <= last);
        if (!bLater)
            continue;
        const QRect cover = g.EntryBox(other);
        if (!cover.isEmpty() && cover.bottom() >= box.bottom())
            foot = std::min(foot, cover.top() - 1);
    }
    return foot;
}

bool IsRaster(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

// The box of the plan's current entry, drawn on the row of a pass ending at
// the last row; false when it has none on the grid.
bool DrawEntryBox(QPainter& painter, const DayGridGeometry& g, const DayGridLook& look, DayPlan& plan, int row,
                  int last)
{
    const DayEntry& entry = plan.Current();
    const QRect box = g.EntryBox(entry);
    if (box.isEmpty())
        return false;
    painter.fillRect(box, Qt::white);
    const EntryIconPlaces icons = PlaceEntryIcons(entry, box, g.rowHeight, look.iconSide, look.averageCharWidth);
    constexpr CalendarIcon kIcons[] = {CalendarIcon::Bell, CalendarIcon::Notes, CalendarIcon::Clocks};
    for (int i = 0; i < icons.count; ++i)
        DrawCalendarIcon(painter, kIcons[icons.kinds[i]], icons.places[i], look.iconSide);
    const int conflictRows = plan.ConflictRows();
    if (conflictRows > 0)
        painter.fillRect(QRect(QPoint(icons.textLeft, box.top()), QPoint(box.right(), box.top() + conflictRows * g.rowHeight - 1)),
                         look.conflict);
    SetPenColour(painter, look.fontColour);
    // Descriptions are drawn from kept lines, as drawText wraps them (a
    // week repaints the same boxes on every scroll): laid out once, for the
    // text in a box of that size, whether it takes one line or several; one
    // with a line break or tab by drawText itself.
    QRect textBox(QPoint(icons.textLeft, box.top()), box.bottomRight());
    // The lines a later box covers are left out: in a day of overlapping
    // activities most boxes show their first row alone, and some nothing.
    if (look.bOnlyShownLines && IsRaster(painter))
        textBox.setBottom(ShownFoot(g, plan, box, row, last));
    if (textBox.height() > 0 && !CellLabels::DrawWrapped(painter, textBox, entry.text))
        painter.drawText(textBox, Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignLeft | Qt::AlignTop, entry.text);
    const QRect lines = box.translated(0, -1);
    HLine(painter, lines.left(), lines.right(), lines.top(), Qt::black);
    HLine(painter, lines.left(), lines.right(), lines.bottom() + 1, Qt::black);
    plan.SetPainted(true);
    return true;
}

}   // namespace

DayGridLook DayGridLook::FromSettings(const QFont& font, const QColor& fontColour)
{
    DayGridLook look;
    look.font = font;
    look.fontColour = fontColour;
    look.regularHours = FromColorRef(GetCalendarColour(kCalRegularHoursColor));
    look.afterHours = FromColorRef(GetCalendarColour(kCalAfterHoursColor));
    look.conflict = FromColorRef(GetCalendarColour(kCalConflictColor));
    look.firstDaySlot = GetCalendarInt(kCalFirstDaySlot);
    look.lastDaySlot = GetCalendarInt(kCalLastDaySlot);
    return look;
}

DayGridGeometry MakeDayGridGeometry(const QFont& font, int dpiY, QSize size, int slice, bool bShowTimes)
{
    const QFontMetrics metrics(font);
    DayGridGeometry g;
    g.averageCharWidth = std::max(1, metrics.averageCharWidth());
    const int iconSide = CalendarIconSide(dpiY);
    g.rowHeight = std::max(iconSide + 4, metrics.height() + 2);
    g.timeColumnWidth = bShowTimes ? metrics.horizontalAdvance(QStringLiteral("99:99w")) + g.averageCharWidth : 0;
    g.width = size.width();
    g.height = size.height();
    g.rowCount = RowsOfSlice(slice);
    g.slotSize = SlotSizeOfSlice(slice);
    g.iconWidth = iconSide + g.averageCharWidth / 2;
    return g;
}

QString TimeLabelOf(int slot, const DayPlan* plan)
{
    Time label = SlotToTime(slot);
    if (plan != nullptr && plan->IsValid() && plan->GetStartSlot() == slot)
        label = plan->GetStartTime();
    if (SlotToTime(slot).GetMinute() == 0)
        return label.FormatCompact();
    return QStringLiteral(":%1").arg(label.GetMinute(), 2, 10, QLatin1Char('0'));
}

EntryIconPlaces PlaceEntryIcons(const DayEntry& entry, const QRect& box, int rowHeight, int iconSide,
                                int averageCharWidth)
{
    EntryIconPlaces out;
    int x = box.left() + averageCharWidth / 2;
    const int y0 = box.top() + (iconSide < rowHeight ? (rowHeight - iconSide) / 2 : 0);
    const int w = iconSide + averageCharWidth / 2;
    int y = y0;
    int n = 0;
    bool bBell = false;
    if (entry.reminderUid > 0) {
        out.places[n] = QPoint(x, y0);
        out.kinds[n++] = 0;
        bBell = true;
    }
    if (entry.bHasNotes) {
        if (entry.slotCount == 1 && bBell)
            x += w;
        else if (bBell)
            y += rowHeight;
        out.places[n] = QPoint(x, y);
        out.kinds[n++] = 1;
    }
    if (entry.bRecurring) {
        if (entry.slotCount <= n) {
            if (n > 0)
                x += w;
            y = y0;
        } else if (n > 0) {
            y += rowHeight;
        }
        out.places[n] = QPoint(x, y);
        out.kinds[n++] = 2;
    }
    out.count = n;
    out.textLeft = n > 0 ? x + w : box.left();
    return out;
}

void PaintDayGridRows(QPainter& painter, const DayGridGeometry& g, const DayGridLook& look, DayPlan& plan, int first,
                      int last, int selFirst, int selLast)
{
    first = std::max(first, 0);
    last = std::min(last, g.rowCount - 1);
    const int saved = plan.GetCurrentIndex();
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    // Set once: each setFont makes the painter resolve the font again, and
    // the first text after it looks its font engine up anew.
    painter.setFont(look.font);
    // The base only where nothing else paints: the rows' last lines (a label
    // or a box leaves its row's last line to it, a grey line or the next
    // box's top edge covers it in the text column) before any row, then
    // above and below the rows. Filling the whole area first would write
    // most of its pixels twice.
    if (first <= last) {
        for (int row = first; row <= last; ++row)
            HLine(painter, 0, g.width - 1, g.RowRect(row).bottom(), look.base);
        const int top = g.RowRect(first).top();
        const int bottom = g.RowRect(last).bottom() + 1;
        if (top > 0)
            FillInBands(painter, QRect(0, 0, g.width, top), look.base);
        if (bottom < g.height)
            FillInBands(painter, QRect(0, bottom, g.width, g.height - bottom), look.base);
    } else {
        FillInBands(painter, QRect(0, 0, g.width, g.height), look.base);
    }
    // Boxes of activities that start above the first row are drawn too: the
    // painted flags make each box once.
    if (look.bShowTimes)
        SharedTimeLabels().Check();
    for (int row = first; row <= last; ++row) {
        const int slot = g.SlotOfRow(row);
        const bool bSelected = selFirst >= 0 && row >= std::min(selFirst, selLast) && row <= std::max(selFirst, selLast);
        const bool bCovered = plan.HitTest(slot, 0);
        if (look.bShowTimes)
            DrawTimeLabel(painter, g, look, row, slot, bSelected, plan);
        const QRect text = g.TextRect(row);
        if (bSelected)
            painter.fillRect(text, highlight);
        else if (!bCovered)
            painter.fillRect(text, IsRegularHours(slot, look.firstDaySlot, look.lastDaySlot) ? look.regularHours
                                                                                            : look.afterHours);
        if (!bCovered) {
            HLine(painter, text.left(), text.right(), text.bottom() + 1, kGrey);
            continue;
        }
        // A covering entry's box covers the row (drawn now or from an
        // earlier row); with none on the grid the row shows the base.
        bool bBoxed = false;
        for (bool bMore = true; bMore; bMore = plan.HitTest(slot, plan.GetCurrentIndex() + 1)) {
            if (plan.IsPainted())
                bBoxed = true;
            else
                bBoxed = DrawEntryBox(painter, g, look, plan, row, last) || bBoxed;
        }
        if (!bBoxed)
            painter.fillRect(text, look.base);
    }
    plan.SelectIndex(saved);
}
