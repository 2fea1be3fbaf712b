/*
 * Keeps the list of tabs, paints them as a strip and turns mouse input into selection, scrolling
 * and messages to the parent. Each handler takes a fresh layout and the measured widths, asks the
 * layout what lies under the pointer, then stores the new current or first visible index and
 * requests a repaint. Holding a scroll button starts a tracking state that a timer and mouse moves
 * drive until the left button is released. Selection by mouse notifies the parent, while AddTab,
 * SetTabText and SetCurTab change the strip silently.
 */
#include "framework/calendar/WorkbookWin.h"

#include "framework/base/ControlId.h"
#include "framework/base/DispatchGuard.h"
#include "framework/base/WinMessageEvent.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QStyle>

#include <algorithm>

WorkbookWin::WorkbookWin(QWidget* parent)
    : QWidget(parent)
    , m_boldFont(QApplication::font())
    , m_normalFont(QApplication::font())
{
    m_boldFont.setWeight(QFont::Bold);
    m_normalFont.setWeight(QFont::Normal);
    // The bar follows the style's scroll bar thickness but never drops below 16 pixels. The scroll
    // buttons are squares of this side, so it also sets where the tabs begin.
    m_barHeight = std::max(16, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    setAttribute(Qt::WA_OpaquePaintEvent);   // painting covers the whole strip
    setCursor(Qt::ArrowCursor);
    // Single shot, because the first wait (800 ms) differs from the later ones (300 ms); OnRepeat
    // starts it again each time.
    m_repeat.setSingleShot(true);
    connect(&m_repeat, &QTimer::timeout, this, GuardedSlot([this] { OnRepeat(); }));
}

WorkbookWin::~WorkbookWin() = default;

bool WorkbookWin::Create(bool bVisible, QWidget* parent, unsigned controlId)
{
    if (!parent)
        return false;
    setParent(parent);
    SetControlId(this, controlId);
    // This must follow setParent, which hides the widget.
    setVisible(bVisible);
    return true;
}

void WorkbookWin::AddTab(const QString& name, WorkbookTabData* data, bool bOwnsData)
{
    Item item;
    item.tab.name = name;
    item.tab.data = data;
    // The tab keeps the plain pointer either way; ownership adds a unique_ptr that deletes the
    // data with the tab. Without it the caller has to keep the data alive for as long as the tab
    // may be used.
    if (bOwnsData)
        item.owned.reset(data);
    m_tabs.push_back(std::move(item));
    if (m_current < 0)
        m_current = 0;
    update();
}

void WorkbookWin::SetTabText(int index, const QString& name, bool bResort)
{
    if (index < 0)
        index = m_current;
    if (index < 0 || index >= GetTabCount())
        return;
    m_tabs[static_cast<size_t>(index)].tab.name = name;
    // A negative width marks the tab for measuring; leaving the old one would place this tab and
    // its neighbours by the former name.
    m_tabs[static_cast<size_t>(index)].tab.cachedWidth = -1;
    if (bResort) {
        const bool bWasCurrent = index == m_current;
        // Taking out a tab left of the current one shifts the current index down; the insertion
        // below may shift it back up. With A, B, C and C current (2), renaming A to Z lowers the
        // index to 1, Z goes in at 2, and C is still current at 1.
        if (!bWasCurrent && index < m_current)
            --m_current;
        Item moving = std::move(m_tabs[static_cast<size_t>(index)]);
        m_tabs.erase(m_tabs.begin() + index);
        const int count = GetTabCount();
        int position = 0;
        // The scan stops at the first greater name, so it relies on the other tabs being in order
        // already. Equal names keep the moved tab behind them.
        while (position < count && m_tabs[static_cast<size_t>(position)].tab.name.compare(name, Qt::CaseInsensitive) <= 0)
            ++position;
        m_tabs.insert(m_tabs.begin() + position, std::move(moving));
        if (bWasCurrent)
            m_current = position;
        else if (position <= m_current)
            ++m_current;
        m_firstVisible = std::min(m_firstVisible, GetTabCount() - 1);
    }
    update();
}

void WorkbookWin::RemoveAllTabs()
{
    while (!m_tabs.empty())
        m_tabs.pop_back();
    // An empty strip has no current tab: a tab index 0 would name nothing.
    m_current = -1;
    m_firstVisible = 0;
    update();
}

const WorkbookWin::Tab* WorkbookWin::GetTab(int index) const
{
    if (index < 0)
        index = m_current;
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    // The pointer leads into the vector, so adding, re-sorting or removing tabs can leave it
    // dangling.
    return &m_tabs[static_cast<size_t>(index)].tab;
}

void WorkbookWin::SetCurTab(int index)
{
    if (index >= 0 && index < GetTabCount() && index != m_current) {
        m_current = index;
        update();
    }
}

void WorkbookWin::MeasureWidths()
{
    // Measured in bold even for tabs drawn in the normal font, so selecting a tab does not change
    // its width or move its neighbours. The width of a "W" is added as room around the name.
    const QFontMetrics metrics(m_boldFont);
    const int extraW = metrics.horizontalAdvance(QLatin1Char('W'));
    for (Item& item : m_tabs)
        if (item.tab.cachedWidth < 0)
            item.tab.cachedWidth = metrics.horizontalAdvance(item.tab.name) + extraW;
}

std::vector<int> WorkbookWin::TabWidths()
{
    MeasureWidths();
    std::vector<int> widths;
    widths.reserve(m_tabs.size());
    for (const Item& item : m_tabs)
        widths.push_back(item.tab.cachedWidth);
    return widths;
}

// Returns a snapshot by value: a later change to m_firstVisible or the widget's size does not
// reach it, so fetch a new one after scrolling.
WorkbookLayout WorkbookWin::Layout()
{
    WorkbookLayout layout;
    layout.barHeight = m_barHeight;
    layout.slant = m_slant;
    layout.clientWidth = width();
    layout.firstVisible = m_firstVisible;
    return layout;
}

int WorkbookWin::TabFromX(int x, bool bFailPastEnd)
{
    const std::vector<int> widths = TabWidths();
    return Layout().TabFromX(widths, x, bFailPastEnd);
}

QSize WorkbookWin::sizeHint() const
{
    return {200, m_barHeight};
}

bool WorkbookWin::ScrollStep(WorkbookLayout::Button kind)
{
    const std::vector<int> widths = TabWidths();
    const int target = Layout().ScrolledFirst(widths, kind);
    // The layout limits the target, so at either end it can equal the present index and nothing is
    // repainted.
    if (target == m_firstVisible)
        return false;
    m_firstVisible = target;
    update();
    return true;
}

// More than a hit test: a hit also scrolls one step at once. Call it only where a step is wanted.
// The expected kind restricts the hit to the button being held.
WorkbookLayout::Button WorkbookWin::HitButton(QPoint point, WorkbookLayout::Button expected)
{
    const std::vector<int> widths = TabWidths();
    const WorkbookLayout::Button kind = Layout().ButtonAt(widths, point.x(), point.y(), expected);
    if (kind != WorkbookLayout::kNoButton)
        ScrollStep(kind);
    return kind;
}

void WorkbookWin::SelectTabAt(int x)
{
    const std::vector<int> widths = TabWidths();
    const WorkbookLayout layout = Layout();
    const int index = layout.TabToSelect(widths, x);
    if (index < 0)
        return;
    const int oldCurrent = m_current;
    // The new first index is worked out from the same snapshot as the hit. With tab 1 first, a
    // click in the narrow band beside the buttons picks tab 0 and also scrolls to it.
    const int first = layout.FirstToShow(widths, index);
    const bool bChanged = first != m_firstVisible || index != m_current;
    m_current = index;
    m_firstVisible = first;
    if (bChanged)
        update();
    // Sent after both indexes are stored, so a parent that asks for the current tab while handling
    // the message gets the new one. A click on the tab already current sends nothing.
    if (m_current != oldCurrent)
        SendWinMessage(parentWidget(), kMsgTabSelected, static_cast<std::uintptr_t>(m_current));
}

void WorkbookWin::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // Without bFailPastEnd, a right click in the empty space beyond the last tab counts as
        // that tab. In the button area the answer is the tab before the first visible one, which
        // the next check rejects.
        const int index = TabFromX(point.x(), false);
        if (index >= 0 && index >= m_firstVisible)
            SendWinMessage(parentWidget(), kMsgTabRightButton, static_cast<std::uintptr_t>(index));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The buttons are tried before the tabs, and the first scroll step has already happened when
    // this returns; the timer supplies the later ones.
    const WorkbookLayout::Button kind = HitButton(point, WorkbookLayout::kNoButton);
    if (kind != WorkbookLayout::kNoButton) {
        m_pressed = kind;
        m_bPressedLook = true;
        m_bTracking = true;
        update(0, 0, Layout().ButtonAreaWidth() + 1, m_barHeight + 1);
        m_repeat.start(kFirstRepeatMs);
        return;
    }
    // Shift and Ctrl suppress tab selection but not the scroll buttons above.
    if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        SelectTabAt(point.x());
}

void WorkbookWin::OnRepeat()
{
    if (!m_bTracking)
        return;
    // A pointer held still produces no move events, so its position is read directly. The timer is
    // restarted even when the pointer is off the button, which lets scrolling resume when it
    // returns.
    TrackStep(mapFromGlobal(QCursor::pos()));
    m_repeat.start(kRepeatMs);
}

void WorkbookWin::TrackStep(QPoint point)
{
    if (!m_bTracking || m_pressed == WorkbookLayout::kNoButton)
        return;
    // Over the pressed button while it can still scroll: one more step; off
    // it (or at the end) the pressed look goes until the pointer comes back.
    const bool bOver = HitButton(point, m_pressed) != WorkbookLayout::kNoButton;
    if (bOver != m_bPressedLook) {
        m_bPressedLook = bOver;
        update(0, 0, Layout().ButtonAreaWidth() + 1, m_barHeight + 1);
    }
}

void WorkbookWin::mouseMoveEvent(QMouseEvent* event)
{
    TrackStep(event->position().toPoint());
}

void WorkbookWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bTracking)
        return;
    // Clearing the flag and stopping the timer end the hold; OnRepeat and TrackStep both do
    // nothing once the flag is down.
    m_bTracking = false;
    m_repeat.stop();
    m_pressed = WorkbookLayout::kNoButton;
    m_bPressedLook = false;
    update(0, 0, Layout().ButtonAreaWidth() + 1, m_barHeight + 1);
}

void WorkbookWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = TabFromX(event->position().toPoint().x(), true);
    // A double click on the scroll buttons yields an index below the first visible one and is
    // dropped here; space past the last tab gives -1.
    if (index < 0 || index < m_firstVisible)
        return;
    SendWinMessage(parentWidget(), kMsgTabDoubleClicked, static_cast<std::uintptr_t>(index));
}

void WorkbookWin::DrawButton(QPainter& painter, WorkbookLayout::Button kind, bool bPressed, bool bEnabled) const
{
    const QPalette& pal = palette();
    const int h = m_barHeight;
    // Relies on kPrevious being 1 and kNext 2: at a height of 16 the buttons start at 0 and 16.
    // The first one's right edge is the second one's left edge.
    const int left = (kind - 1) * h;
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawLine(left + 1, 0, left + h - 1, 0);
    painter.drawLine(left + 1, h, left + h - 1, h);
    painter.drawLine(left, 1, left, h - 1);
    painter.drawLine(left + h, 1, left + h, h - 1);
    painter.fillRect(left + 1, 1, h - 1, h - 1, pal.color(QPalette::Button));
    const QColor shadow = pal.color(QPalette::Dark);
    if (!bPressed) {
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(left + 1, 1, left + h - 2, 1);
        painter.drawLine(left + 1, 1, left + 1, h - 2);
        painter.fillRect(left + h - 2, 1, 2, h - 1, shadow);
        painter.fillRect(left + 1, h - 2, h - 1, 2, shadow);
    } else {
        painter.fillRect(left + 1, 1, h - 1, 2, shadow);
        painter.fillRect(left + 1, 1, 2, h - 1, shadow);
        painter.fillRect(left + h - 1, 1, 1, h - 1, shadow);
        painter.fillRect(left + 1, h - 1, h - 1, 1, shadow);
    }
    // Five columns of 1, 3, 5, 7 and 9 pixels centred on the button.
    const QColor arrow = bEnabled ? QColor(0, 0, 0) : QColor(96, 96, 96);
    const int offset = bPressed ? 1 : 0;
    const int middle = h / 2 + offset;
    const int right = kind * h;
    for (int column = 0; column < 5; ++column) {
        const int height = 2 * column + 1;
        // Columns grow away from the tip, so the two arrows mirror each other: at a height of 16,
        // unpressed, kPrevious runs from x = 6 to 10 and kNext from 25 down to 21.
        const int x = kind == WorkbookLayout::kPrevious ? left + 6 + column : right - 7 - column;
        painter.fillRect(x + offset, middle - column, 1, height, arrow);
    }
}

void WorkbookWin::DrawTab(QPainter& painter, int index, int x, bool bLast)
{
    const Tab& tab = m_tabs[static_cast<size_t>(index)].tab;
    // The cached width must be measured by now; paintEvent does so through TabWidths.
    const int w = tab.cachedWidth;
    const int s = m_slant;
    const int h = m_barHeight;
    const bool bCurrent = index == m_current;
    // For x = 33, a width of 40, slant 7 and height 16, the corners are (33,0), (87,0), (80,16)
    // and (40,16).
    const QPolygon shape({QPoint(x, 0), QPoint(x + w + 2 * s, 0), QPoint(x + w + s, h), QPoint(x + s, h)});
    painter.setBrush(bCurrent ? QColor(255, 255, 255) : palette().color(QPalette::Button));
    painter.setPen(QColor(0, 0, 0));
    painter.drawPolygon(shape);
    if (bLast)
        painter.drawLine(x + w + 2 * s, 0, width(), 0);
    if (bCurrent) {
        painter.setPen(QColor(255, 255, 255));
        // Painted over the polygon's black top edge, so the current tab looks open towards the
        // area above.
        painter.drawLine(x, 0, x + w + 2 * s, 0);
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(x + s + 1, h - 2, x + w + s - 1, h - 2);
    painter.drawLine(x + w + s - 1, h - 2, x + w + 2 * s - 2, 0);
    painter.setPen(QColor(0, 0, 0));
    painter.setFont(bCurrent ? m_boldFont : m_normalFont);
    // The bold font sets the text's top for both fonts, so a name does not shift vertically when
    // its tab is selected.
    const int top = std::max(0, (h - QFontMetrics(m_boldFont).height()) / 2);
    painter.drawText(QRect(x + s, top, w, h - top), Qt::AlignHCenter | Qt::TextSingleLine, tab.name);
}

void WorkbookWin::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const std::vector<int> widths = TabWidths();
    const WorkbookLayout layout = Layout();
    const QRect clip = event->rect();
    const int area = layout.TabAreaLeft();
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (clip.left() <= layout.ButtonAreaWidth()) {
        for (const auto kind : {WorkbookLayout::kPrevious, WorkbookLayout::kNext})
            DrawButton(painter, kind, m_bPressedLook && m_pressed == kind, layout.CanScroll(widths, kind));
    }
    const int left = std::max(area, clip.left());
    // Keeps tabs that start left of the tab area from painting over the scroll buttons.
    painter.setClipRect(QRect(left, 0, clip.right() - left + 1, m_barHeight + 1));
    painter.fillRect(QRect(left, 0, clip.right() - left + 1, m_barHeight + 1), palette().color(QPalette::Mid));
    if (widths.empty())
        return;
    const int last = layout.TabFromX(widths, clip.right() + m_slant, false);
    // When the repaint reaches the area's left edge, this includes the tab before the first
    // visible one, whose slanted end still shows. With widths of 40 and tab 1 first, tab 0 starts
    // at -14 and ends at 40, seven pixels into the area at 33.
    const int first = std::max(0, layout.TabFromX(widths, clip.left() - 1, false));
    const int count = GetTabCount();
    // Drawn from right to left so that each tab covers the slant of its right neighbour; the
    // current tab comes last and lies over both sides.
    for (int i = last; i >= first; --i)
        if (i != m_current && i >= 0)
            DrawTab(painter, i, layout.TabLeft(widths, i), i == count - 1);
    if (m_current >= first && m_current <= last)
        DrawTab(painter, m_current, layout.TabLeft(widths, m_current), m_current == count - 1);
}
