/*
 * Lays out, draws and operates a strip of tabs whose items sit in m_items and whose scroll
 * position is m_first, the index of the leftmost tab shown. RecalcLayout turns these two into
 * rectangles, and an empty rectangle is the mark for a tab that is not shown; hit testing,
 * painting and the arrows read that result instead of working out positions again. Mouse and
 * keyboard both change the selection through SetCurSel, which asks the owner before anything
 * changes. While an arrow is held, m_pressed names it and timer ticks arriving in event() keep
 * scrolling.
 */
#include "framework/dialogs/TabControl.h"

#include "framework/base/ControlId.h"
#include "framework/paint/DrawHelpers.h"
#include "framework/base/WinMessageEvent.h"
#include "util/ErrorReport.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
constexpr unsigned kFileTabControl = 12;
}

TabControl::TabControl()
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TabControl::~TabControl() = default;

bool TabControl::Create(QWidget* parent, unsigned id, int selection)
{
    if (!parent)
        ReportError(MakeErrorCode(kLibFramework, kFileTabControl, 140), "Unable to create a TabControl %u.", id);
    setParent(parent);
    SetControlId(this, id);
    MakeFonts();
    m_selection = selection;
    show();
    return true;
}

void TabControl::MakeFonts()
{
    // Without a parent there is no font to derive from; m_haveFonts then stays false, so a later
    // call can still make the fonts.
    if (m_haveFonts || !parentWidget())
        return;
    m_boldFont = parentWidget()->font();
    m_boldFont.setWeight(QFont::Bold);
    m_lightFont = parentWidget()->font();
    m_lightFont.setWeight(QFont::Light);
    m_haveFonts = true;
}

void TabControl::AddTab(const QString& text, std::uint32_t itemData, int width)
{
    m_items.push_back(std::make_unique<TabItem>(text, itemData, width));
    RecalcLayout(m_first);
    update();
}

void TabControl::RemoveTab(int index)
{
    if (index < 0 || index >= GetTabCount())
        return;
    m_items.erase(m_items.begin() + index);
    if (m_selection >= GetTabCount())
        m_selection = std::max(0, GetTabCount() - 1);
    RecalcLayout(std::min(m_first, std::max(0, GetTabCount() - 1)));
    update();
}

void TabControl::SetTabWidth(int index, int width)
{
    m_items.at(index)->width = width;
    RecalcLayout(m_first);
    update();
}

int TabControl::GetHeight()
{
    // Worked out once and kept: with a bold font 16 pixels high it is 2 * (5 + 2) + 16 = 30.
    // TabDlg calls Create first, so that the parent's bold font is the one measured.
    if (m_height < 0) {
        MakeFonts();
        const QFontMetrics metrics(m_haveFonts ? m_boldFont : font());
        m_height = 2 * (kTextMarginY + kGap) + metrics.height();
    }
    return m_height;
}

QSize TabControl::sizeHint() const
{
    return QSize(100, const_cast<TabControl*>(this)->GetHeight());
}

void TabControl::Measure()
{
    const QFontMetrics metrics(m_haveFonts ? m_boldFont : font());
    for (auto& item : m_items) {
        // Sizes already known are left alone, so a width given to AddTab or SetTabWidth survives a
        // new layout. A negative width asks for the automatic one: a text 60 pixels wide gives 2 *
        // 14 + 60 = 88.
        if (item->textSize.width() <= 0 || item->textSize.height() <= 0)
            item->textSize = metrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, item->text);
        if (item->width < 0)
            item->width = 2 * kTextMarginX + item->textSize.width();
    }
}

void TabControl::RecalcLayout(int first)
{
    Measure();
    const int count = GetTabCount();
    first = std::clamp(first, 0, std::max(0, count - 1));
    const int bottom = height() - kGap;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        TabItem& item = *m_items[i];
        if (i < first) {
            item.rect = QRect();
            continue;
        }
        item.rect = RectFromEdges(x, kGap, x + item.width, bottom);
        x += item.width;
    }
    if (count > 0 && m_items.back()->rect.right() + 1 > width()) {
        // The tabs must stop short of the arrows, with a third of the arrows' width as a gap. In a
        // strip 300 wide the limit is 300 - 31 - 10 = 259; of four tabs of 100, the last starts at
        // 300 and is hidden, and the third starts at 200 and is cut to 59 pixels.
        const int limit = width() - kArrowWidth - kArrowWidth / 3;
        for (int i = count - 1; i >= first; --i) {
            TabItem& item = *m_items[i];
            if (item.rect.left() > limit) {
                item.rect = QRect();
                continue;
            }
            // A tab that begins exactly at the limit is cut to width 0, which leaves an empty
            // rectangle and so counts as not shown.
            if (item.rect.right() + 1 > limit)
                item.rect.setRight(limit - 1);
            break;
        }
    }
    m_first = first;
}

bool TabControl::IsShown(int index) const
{
    return index >= 0 && index < GetTabCount() && !m_items[index]->rect.isEmpty();
}

bool TabControl::IsFullyShown(int index) const
{
    return IsShown(index) && m_items[index]->rect.width() == m_items[index]->width;
}

bool TabControl::AreArrowsNeeded() const
{
    if (GetTabCount() == 0)
        return false;
    return !(IsShown(0) && IsFullyShown(GetTabCount() - 1));
}

int TabControl::HitTest(QPoint point) const
{
    // The arrows are tested before the tabs. Their 31 pixels split as in DrawArrows: offsets 0 to
    // 14 are the left arrow, 15 to 30 the right.
    if (AreArrowsNeeded() && m_arrows.contains(point))
        return point.x() < m_arrows.left() + m_arrows.width() / 2 ? kHitLeftArrow : kHitRightArrow;
    for (int i = 0; i < GetTabCount(); ++i) {
        if (m_items[i]->rect.contains(point))
            return i;
    }
    return kHitNone;
}

bool TabControl::SetCurSel(int index)
{
    if (index == m_selection)
        return true;
    if (index < 0 || index >= GetTabCount())
        return false;
    // The order matters to the owner: it is asked while the old tab is still selected, and a
    // refusal leaves the strip as it was. The new index is announced before m_selection changes,
    // so a handler that calls GetCurSel during kMsgTabChosen still gets the old one.
    if (SendWinMessage(Owner(), kMsgTabLeaving, static_cast<std::uintptr_t>(m_selection)) != 0)
        return false;
    SendWinMessage(Owner(), kMsgTabChosen, static_cast<std::uintptr_t>(index));
    InvalidateTab(m_selection);
    m_selection = index;
    InvalidateTab(m_selection);
    MakeFullyVisible(index);
    return true;
}

void TabControl::InvalidateTab(int index)
{
    if (IsShown(index)) {
        const QRect r = m_items[index]->rect;
        update(QRect(r.left() - 2, 0, r.width() + 5, height()));
    }
}

void TabControl::MakeFullyVisible(int index)
{
    const int before = m_first;
    // m_first moves one tab at a time towards index and stops once that tab fits, so the strip
    // scrolls no further than needed. A tab too wide for the strip stays cut when it has become
    // the first.
    while (!IsFullyShown(index) && m_first != index)
        RecalcLayout(m_first < index ? m_first + 1 : m_first - 1);
    if (m_first != before)
        update();
}

void TabControl::ScrollStep(int direction)
{
    const int count = GetTabCount();
    if (direction == kHitRightArrow) {
        if (count == 0 || IsFullyShown(count - 1))
            return;
        RecalcLayout(m_first + 1);
    } else {
        if (IsShown(0))
            return;
        RecalcLayout(m_first - 1);
    }
    update(QRect(0, 0, m_arrows.left(), height()));
}

void TabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int stripHeight = height();
    m_arrows = QRect(width() - kArrowWidth, (stripHeight - kArrowHeight) / 2, kArrowWidth, kArrowHeight);
    RecalcLayout(m_first);
    MakeFullyVisible(m_selection);
}

void TabControl::mousePressEvent(QMouseEvent* event)
{
    const int hit = HitTest(event->position().toPoint());
    if (hit >= 0) {
        SetCurSel(hit);
    } else if ((hit == kHitRightArrow && !IsFullyShown(GetTabCount() - 1)) || (hit == kHitLeftArrow && !IsShown(0))) {
        // The press scrolls one step at once; the ticks handled in event() do the rest for as long
        // as m_pressed names an arrow.
        ScrollStep(hit);
        m_pressed = hit;
        m_pointerOff = false;
        if (!m_repeat.IsStarted())
            m_repeat.Start(kRepeatMs, this, kRepeatTimerId, false);
        m_repeat.Resume();
        update(m_arrows);
    }
    setFocus(Qt::MouseFocusReason);
}

void TabControl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed == kHitLeftArrow || m_pressed == kHitRightArrow) {
        const bool over = HitTest(event->position().toPoint()) == m_pressed;
        // Crossing the arrow's edge is what acts: leaving it stops the repeat, and coming back
        // resumes it and scrolls one step at once. m_pressed is kept meanwhile, so the drag stays
        // tied to the arrow first pressed.
        if (over && m_pointerOff) {
            m_repeat.Resume();
            ScrollStep(m_pressed);
        } else if (!over && !m_pointerOff) {
            m_repeat.Suspend();
        }
        m_pointerOff = !over;
        update(m_arrows);
    }
    QWidget::mouseMoveEvent(event);
}

void TabControl::mouseReleaseEvent(QMouseEvent* event)
{
    m_repeat.Suspend();
    m_pressed = kNoPress;
    update(m_arrows);
    QWidget::mouseReleaseEvent(event);
}

void TabControl::keyPressEvent(QKeyEvent* event)
{
    const int count = GetTabCount();
    switch (event->key()) {
    case Qt::Key_Left:
        // Adding count before subtracting keeps the remainder from going negative: with four tabs,
        // left from tab 0 gives (0 + 4 - 1) % 4 = 3, so the selection wraps round.
        if (count > 0)
            SetCurSel((m_selection + count - 1) % count);
        break;
    case Qt::Key_Right:
        if (count > 0)
            SetCurSel((m_selection + 1) % count);
        break;
    case Qt::Key_Up:
        // To the previous control, as Shift+Tab would: no key state is faked.
        focusNextPrevChild(false);
        break;
    case Qt::Key_Down:
        focusNextPrevChild(true);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TabControl::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()
        && static_cast<WinMessageEvent*>(event)->Message() == kMsgTimerTick) {
        // A tick that arrives after the release finds kNoPress and scrolls nothing, but is still
        // consumed here.
        if (m_pressed == kHitLeftArrow || m_pressed == kHitRightArrow)
            ScrollStep(m_pressed);
        return true;
    }
    // The arrow keys belong to the strip, not to the dialog's focus handling.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which
            // keyPressEvent then handles, instead of trying it as a shortcut.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TabControl::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void TabControl::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TabControl::DrawTab(QPainter& painter, int index, bool selected)
{
    const TabItem& item = *m_items[index];
    const int L = item.rect.left(), T = item.rect.top(), R = item.rect.right() + 1, B = item.rect.bottom() + 1;
    const int W = width() - 1;
    const QPen outline(palette().color(QPalette::ButtonText), 0);
    const QPen light(palette().color(QPalette::Light), 0);
    const QPen shadow(palette().color(QPalette::Dark), 0);

    painter.save();
    if (!IsFullyShown(index))   // a tab cut by the arrows shows the part that can be clicked
        painter.setClipRect(QRect(L, 0, item.rect.width(), height()));
    if (!selected) {
        painter.setPen(outline);
        DCPolyline(painter, {{L, B - 1}, {L, T + 4}, {L + 4, T}, {R - 4, T}, {R, T + 4}, {R, B - 1}});
        painter.setPen(light);
        DCPolyline(painter, {{L + 1, B - 2}, {L + 1, T + 4}, {L + 4, T + 1}, {R - 3, T + 1}});
        painter.setPen(shadow);
        DCPolyline(painter, {{R - 3, T + 2}, {R - 1, T + 4}, {R - 1, B - 1}});
    } else {
        // The selected tab's outline is one line along the whole strip that climbs over the tab
        // and leaves it open below, so that the tab seems joined to the page under it.
        painter.setPen(outline);
        DCPolyline(painter, {{0, B + 1}, {0, B - 1}, {L, B - 1}, {L, T + 4}, {L + 4, T}, {R - 4, T},
                             {R, T + 4}, {R, B - 1}, {W, B - 1}, {W, B + 2}});
        for (int i = 0; i < 2; ++i) {
            painter.setPen(light);
            DCPolyline(painter, {{1, B + i}, {L + i + 1, B + i}, {L + i + 1, T + i + 4}, {L + i + 4, T + i + 1},
                                 {R - 3, T + i + 1}});
            DCLine(painter, {R - 2, B + i}, {W - i, B + i});
            painter.setPen(shadow);
            DCPolyline(painter, {{R - i - 3, T + i + 2}, {R - i - 1, T + i + 4}, {R - i - 1, B + i + 1}});
        }
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(selected ? m_boldFont : m_lightFont);
    // The text is centred in the full width, not in the cut rectangle, so it keeps its place and
    // the clip takes off the part that does not fit.
    painter.drawText(QRect(L, T, item.width, B - T), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     item.text);
    painter.restore();
}

void TabControl::DrawArrows(QPainter& painter)
{
    const QRect halves[2] = {QRect(m_arrows.left(), m_arrows.top(), m_arrows.width() / 2, m_arrows.height()),
                             QRect(m_arrows.left() + m_arrows.width() / 2, m_arrows.top(),
                                   m_arrows.width() - m_arrows.width() / 2, m_arrows.height())};
    const bool greyed[2] = {IsShown(0), IsFullyShown(GetTabCount() - 1)};
    const bool pressed[2] = {m_pressed == kHitLeftArrow && !m_pointerOff, m_pressed == kHitRightArrow && !m_pointerOff};
    for (int i = 0; i < 2; ++i) {
        const QRect r = halves[i];
        painter.fillRect(r, kFaceGrey);
        pressed[i] ? DCDrawSunkenFrame(painter, r) : DCDrawRaisedFrame(painter, r);
        const QPoint c = r.center() + (pressed[i] ? QPoint(1, 1) : QPoint());
        const int dir = i == 0 ? -1 : 1;
        const QPolygon arrow({c + QPoint(-2 * dir, -3), c + QPoint(-2 * dir, 3), c + QPoint(dir, 0)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(greyed[i] ? kShadowGrey : QColor(Qt::black));
        painter.drawPolygon(arrow);
    }
}

void TabControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // Neighbours share the pixel column where one ends and the next begins; painting from right to
    // left leaves the left tab's edge on top there.
    for (int i = GetTabCount() - 1; i >= 0; --i) {
        if (IsShown(i))
            DrawTab(painter, i, i == m_selection);
    }
    if (AreArrowsNeeded())
        DrawArrows(painter);
    if (hasFocus() && IsShown(m_selection)) {
        const TabItem& item = *m_items[m_selection];
        QRect focus(0, 0, item.textSize.width(), item.textSize.height() + 2);
        focus.moveCenter(item.rect.center());
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = focus;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
