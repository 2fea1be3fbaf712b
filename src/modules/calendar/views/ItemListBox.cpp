/*
 * Lists a day's untimed items with their small pictures, a selection, scrolling and dragging onto
 * other windows. Fill copies the uids of the items GetItems gives for a key, and these uids are
 * the rows; painting and selection look the item up again by uid, so a row whose item has gone
 * since is drawn blank. The selection is a row index, -1 for none. A drag runs from press through
 * move to release, asking the window under the pointer whether it accepts before the drop is sent.
 */
#include "modules/calendar/views/ItemListBox.h"
#include "modules/calendar/views/DayGridPainter.h"

#include "db/Volume.h"
#include "framework/calendar/CellLabels.h"
#include "framework/base/ControlId.h"
#include "framework/base/WaitCursor.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarIcons.h"
#include "modules/reminders/AlertsVol.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// The pictures in their order: reminder, notes, recurring, overdue, cake, telephone.
constexpr CalendarIcon kFlagIcons[] = {CalendarIcon::Bell, CalendarIcon::Notes, CalendarIcon::Clocks,
                                       CalendarIcon::Flag, CalendarIcon::Cake, CalendarIcon::Telephone};

}   // namespace

ItemListBox::ItemListBox() = default;
ItemListBox::~ItemListBox() = default;

bool ItemListBox::Create(QWidget* parent, unsigned id, const FontDesc& font, bool bAllowDrag)
{
    setParent(parent);
    SetControlId(this, id);
    setFrameShape(QFrame::StyledPanel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport: no background fill before it.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_bAllowDrag = bAllowDrag;
    m_fontDesc = font;
    m_key = 0;
    // Room for two pictures until the first Fill counts the columns in use.
    m_flagColumns = 2;
    Measure();
    show();
    return true;
}

void ItemListBox::SetEntryFont(const FontDesc& font)
{
    m_fontDesc = font;
    // The row height comes from the font, so it is measured again before the scroll range that
    // depends on it.
    Measure();
    UpdateScrollBar();
    viewport()->update();
}

void ItemListBox::Measure()
{
    m_font = m_fontDesc.MakeFont(*viewport());
    const QFontMetrics metrics(m_font, viewport());
    m_averageCharWidth = std::max(1, metrics.averageCharWidth());
    m_iconSide = CalendarIconSide(viewport()->logicalDpiY());
    // At least two pixels stay free above and below a picture, even with a small font.
    m_rowHeight = std::max(metrics.height(), m_iconSide + 4);
}

void ItemListBox::Fill(int key)
{
    WaitCursor wait;
    // Holds painting back while the rows, the selection and the scroll position do not yet match.
    setUpdatesEnabled(false);
    m_key = key;
    const std::vector<CalendarItem>& items = GetItems(key);
    m_uids.clear();
    // Indexed by the flag numbers of FlagsOf. With a reminder on one item, a cake on another and a
    // telephone on a third, the count is 1 + 1, two columns.
    bool present[6] = {};
    for (const CalendarItem& item : items) {
        m_uids.push_back(item.uid);
        for (int flag : FlagsOf(item))
            present[flag] = true;
    }
    // Cake and telephone share one column: an item is one kind or the other.
    m_flagColumns = static_cast<int>(std::count(present, present + 4, true)) + (present[4] || present[5] ? 1 : 0);
    // The first row is selected after each fill, whatever was selected before.
    m_selected = m_uids.empty() ? -1 : 0;
    UpdateScrollBar();
    verticalScrollBar()->setValue(0);
    setUpdatesEnabled(true);
    viewport()->update();
}

// The numbers are indexes into kFlagIcons and into the array in Fill, so the three must keep the
// same order; the pictures are drawn in the order pushed here.
std::vector<int> ItemListBox::FlagsOf(const CalendarItem& item)
{
    std::vector<int> flags;
    if (item.reminder != 0)
        flags.push_back(0);
    if (item.bHasNotes)
        flags.push_back(1);
    if (item.bRecurring)
        flags.push_back(2);
    if (item.bOverdue)
        flags.push_back(3);
    if (item.kind == CalendarItemKind::Birthday)
        flags.push_back(4);
    else if (item.kind == CalendarItemKind::CallBack)
        flags.push_back(5);
    return flags;
}

void ItemListBox::UpdateScrollBar()
{
    // A row cut off at the bottom does not count: a viewport of 200 with rows of 18 shows 11, and
    // 30 items then scroll from 0 to 19.
    const int visible = m_rowHeight > 0 ? std::max(1, viewport()->height() / m_rowHeight) : 1;
    verticalScrollBar()->setRange(0, std::max(0, Count() - visible));
    verticalScrollBar()->setPageStep(visible);
}

void ItemListBox::SetCurSel(int row)
{
    // A row out of range clears the selection, which the key handling relies on for an empty list.
    m_selected = row >= 0 && row < Count() ? row : -1;
    viewport()->update();
}

// Answers 0 when nothing is selected.
std::uint32_t ItemListBox::GetSelectedUid() const { return m_selected >= 0 ? m_uids[static_cast<std::size_t>(m_selected)] : 0; }

// Searches the current items, not the rows of the last Fill, so the index can differ from the row;
// -1 when the item is no longer there.
int ItemListBox::IndexOfUid(std::uint32_t uid) const
{
    const std::vector<CalendarItem>& items = GetItems(m_key);
    const auto it = std::find_if(items.begin(), items.end(), [uid](const CalendarItem& i) { return i.uid == uid; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Null with no selection or when the selected item has gone. The pointer goes into the list from
// GetItems and must not be kept beyond a change of that list.
const CalendarItem* ItemListBox::SelectedItem() const
{
    if (m_selected < 0)
        return nullptr;
    const int index = IndexOfUid(GetSelectedUid());
    return index < 0 ? nullptr : &GetItems(m_key)[static_cast<std::size_t>(index)];
}

CalendarItemKind ItemListBox::GetSelectedKind() const
{
    const CalendarItem* item = SelectedItem();
    // Without an item the kind reads as Activity, so a caller that has to tell the two apart must
    // check the selection.
    return item ? item->kind : CalendarItemKind::Activity;
}

int ItemListBox::RowAt(QPoint point) const
{
    if (point.y() < 0 || m_rowHeight <= 0 || !viewport()->rect().contains(point))
        return -1;
    // Scrolled to row 5 with rows of 18, a point at y 40 is on row 5 + 2 = 7. The space below the
    // last row gives -1.
    const int row = verticalScrollBar()->value() + point.y() / m_rowHeight;
    return row < Count() ? row : -1;
}

QRect ItemListBox::RowRect(int row) const
{
    // Rows above the scroll position get a negative top; the scroll bar counts rows, not pixels.
    return QRect(0, (row - verticalScrollBar()->value()) * m_rowHeight, viewport()->width(), m_rowHeight);
}

void ItemListBox::DrawRow(QPainter& painter, const QRect& rect, const CalendarItem& item, bool bSelected) const
{
    const QPalette& pal = palette();
    painter.fillRect(rect, bSelected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    // The pictures: a quarter character apart, no gap for a flag not set.
    const int step = m_iconSide + m_averageCharWidth / 4;
    int x = rect.left() + m_averageCharWidth / 4;
    const int y = rect.top() + (m_iconSide < m_rowHeight ? (m_rowHeight - m_iconSide) / 2 : 0);
    for (int flag : FlagsOf(item)) {
        DrawCalendarIcon(painter, kFlagIcons[flag], QPoint(x, y), m_iconSide);
        x += step;
    }
    QRect text = rect;
    // Uses the column count of the whole list rather than this item's pictures, so the texts line
    // up from row to row.
    text.setLeft(rect.left() + step * m_flagColumns);
    painter.setFont(m_font);
    painter.setPen(bSelected ? pal.color(QPalette::HighlightedText) : m_fontDesc.Colour());
    if (ShowsTime() && !item.timeText.isEmpty()) {
        const QFontMetrics metrics(m_font);
        // A fixed sample sets the width, so right-aligned times share one edge and the texts after
        // them start at the same x.
        const int timeWidth = metrics.horizontalAdvance(QStringLiteral("99:99A"));
        QRect time = text;
        time.setWidth(timeWidth);
        painter.drawText(time, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, item.timeText);
        text.setLeft(time.right() + 1 + m_averageCharWidth);
    }
    CellLabels::Draw(painter, text, item.text, Qt::AlignLeft | Qt::AlignVCenter);
    if (bSelected && hasFocus()) {
        painter.setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void ItemListBox::paintEvent(QPaintEvent*)
{
    // The viewport is marked opaque in Create, so Qt clears nothing and a pixel left out here
    // would show stale content.
    QPainter painter(viewport());
    const QColor base = palette().color(QPalette::Base);
    const std::vector<CalendarItem>& items = GetItems(m_key);
    const int first = verticalScrollBar()->value();
    // Each row fills its own rectangle; the base goes only where no row is
    // (a row whose item went, the space below the last row).
    int rowsBottom = 0;
    for (int row = first; row < Count(); ++row) {
        const QRect r = RowRect(row);
        if (r.top() > viewport()->height())
            break;
        const int index = IndexOfUid(m_uids[static_cast<std::size_t>(row)]);
        if (index >= 0)
            DrawRow(painter, r, items[static_cast<std::size_t>(index)], row == m_selected);
        else
            painter.fillRect(r, base);
        rowsBottom = r.bottom() + 1;
    }
    if (rowsBottom < viewport()->height())
        FillInBands(painter, QRect(0, rowsBottom, viewport()->width(), viewport()->height() - rowsBottom), base);
}

void ItemListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

// Repaints the viewport in place of the base class's handling, since the scroll value counts rows
// and RowRect works out the positions from it.
void ItemListBox::scrollContentsBy(int, int) { viewport()->update(); }

void ItemListBox::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const int row = RowAt(event->position().toPoint());
    // Other buttons just take the focus; a press below the last row leaves the selection alone and
    // starts no drag.
    if (event->button() == Qt::LeftButton && row >= 0) {
        SetCurSel(row);
        m_bPressed = true;
        m_pressPoint = event->position().toPoint();
    }
}

void ItemListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bPressed || !m_bAllowDrag)
        return;
    const QPoint point = event->position().toPoint();
    // Movement below the platform's drag distance stays a click. Past it the mouse is grabbed, so
    // the pointer can be followed over other windows.
    if (!m_bDragging && (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_bDragging = true;
        viewport()->grabMouse();
    }
    if (!m_bDragging)
        return;
    const CalendarItem* item = SelectedItem();
    // Call backs and birthdays count as reminders, anything else as an activity; the window asked
    // is told which by 1 or 0.
    const bool bReminder = item && item->kind != CalendarItemKind::Activity;
    const QPoint global = viewport()->mapToGlobal(point);
    const bool bAccepted = AskWindowAt(global, kMsgCalItemDragOver, bReminder ? 1 : 0, GetVolume()) != 0;
    viewport()->setCursor(bAccepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void ItemListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Remembered before the flags are cleared, so the drag state is already reset when the drop
    // reaches another window.
    const bool bDragging = m_bDragging;
    m_bPressed = false;
    m_bDragging = false;
    if (!bDragging)
        return;
    viewport()->releaseMouse();
    viewport()->unsetCursor();
    DropOutside(viewport()->mapToGlobal(event->position().toPoint()));
}

// Offers the selected item to the window at the point and answers its reply, or 0 when nothing was
// dropped: the point is on this list, no item is selected, the row is not found in its table, or
// the window refuses.
int ItemListBox::DropOutside(QPoint global)
{
    QWidget* under = QApplication::widgetAt(global);
    if (under == viewport() || under == this)
        return 0;
    const CalendarItem* item = SelectedItem();
    if (item == nullptr)
        return 0;
    const bool bReminder = item->kind != CalendarItemKind::Activity;
    // A reminder's uid belongs to the alerts table and an activity's to the calendar's own, so the
    // volume has to match the kind before FindUid.
    Volume* volume = bReminder ? static_cast<Volume*>(GetAlertsVol()) : static_cast<Volume*>(GetVolume());
    if (volume == nullptr || volume->FindUid(static_cast<std::int32_t>(item->uid)) != 0)
        return 0;
    // Asked once more at the release point, now with the volume found above; the drop message
    // follows a yes.
    if (AskWindowAt(global, kMsgCalItemDragOver, bReminder ? 1 : 0, volume) == 0)
        return 0;
    return static_cast<int>(AskWindowAt(global, kMsgCalItemDropped, bReminder ? 1 : 0, volume));
}

void ItemListBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Insert:
        SendMainWindowCommand(kCmdAddActivity);
        return;
    case Qt::Key_Up:
        // With nothing selected this gives row 0, which SetCurSel turns back to -1 in an empty
        // list.
        SetCurSel(std::max(0, m_selected - 1));
        break;
    case Qt::Key_Down:
        SetCurSel(std::min(Count() - 1, m_selected + 1));
        break;
    case Qt::Key_Home:
        SetCurSel(Count() > 0 ? 0 : -1);
        break;
    case Qt::Key_End:
        SetCurSel(Count() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Scrolls just far enough to show the selection: with 10 rows visible from row 5, selecting
    // row 15 sets the top to 15 - 10 + 1 = 6.
    if (m_selected >= 0) {
        const int visible = std::max(1, viewport()->height() / std::max(1, m_rowHeight));
        const int top = verticalScrollBar()->value();
        if (m_selected < top)
            verticalScrollBar()->setValue(m_selected);
        else if (m_selected >= top + visible)
            verticalScrollBar()->setValue(m_selected - visible + 1);
    }
}

bool ItemListBox::viewportEvent(QEvent* event)
{
    return QAbstractScrollArea::viewportEvent(event);
}
