/*
 * Draws one month as a fixed grid of 42 days and turns mouse, key and wheel input into a new date
 * for the parent. m_selected holds both the chosen day and the month shown, so changing it is what
 * turns the page. Clicks go through OnClick, and month steps from the spin buttons, keys and wheel
 * through MoveMonths; both report with Notify. SetStyle has to be called before Create, which
 * measures the font and fixes the size once. A minute timer and the system change listener keep
 * the mark of today current.
 */
#include "framework/calendar/MonthCalendar.h"

#include "framework/base/ControlId.h"
#include "framework/paint/DrawHelpers.h"
#include "framework/calendar/CellLabels.h"
#include "framework/calendar/GoToDateDlg.h"
#include "framework/calendar/GoToDateQuestion.h"
#include "framework/base/WinMessageEvent.h"
#include "util/Clock.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr unsigned kMinuteMs = 60000;
const QColor kDarkBlue(0, 0, 128);
const QColor kDarkRed(128, 0, 0);

class GoToDateDialogQuestion final : public GoToDateQuestion {
public:
    bool AskGoToDate(QWidget* owner, Date& date) override
    {
        GoToDateDlg dlg(owner, date);
        // The caller's date is written only after OK, so a cancelled dialog leaves it as it was.
        if (!dlg.Execute())
            return false;
        date = dlg.GetChosenDate();
        return true;
    }
};

// Month or year spin button in the title: the upper half moves on (0), the lower half back (1).
class TitleSpin : public QWidget {
public:
    TitleSpin(MonthCalendar* calendar, unsigned id, int months) : QWidget(calendar), m_months(months)
    {
        SetControlId(this, id);
        setFixedSize(11, 14);
        setCursor(Qt::ArrowCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, kFaceGrey);
        DCDrawRaisedFrame(painter, QRect(0, 0, r.width(), r.height() / 2));
        DCDrawRaisedFrame(painter, QRect(0, r.height() / 2, r.width(), r.height() - r.height() / 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const int cx = r.width() / 2;
        QPainterPath up;
        up.moveTo(cx - 3, 5); up.lineTo(cx + 3, 5); up.lineTo(cx, 2); up.closeSubpath();
        QPainterPath down;
        const int y = r.height() / 2;
        down.moveTo(cx - 3, y + 2); down.lineTo(cx + 3, y + 2); down.lineTo(cx, y + 5); down.closeSubpath();
        painter.drawPath(up);
        painter.drawPath(down);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The button is 14 pixels high, so a press at y = 6 moves on and one at y = 7 moves back.
        // The step is 1 for the month button and 12 for the year button.
        const bool bUp = event->position().y() < height() / 2.0;
        static_cast<MonthCalendar*>(parentWidget())->MoveMonths(bUp ? m_months : -m_months);
    }
    // Qt delivers the second press of a quick pair as a double click, so it has to step as well.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    int m_months;
};

} // namespace

template <>
GoToDateQuestion& Seam<GoToDateQuestion>::Default()
{
    static GoToDateDialogQuestion question;
    return question;
}

Date MonthCalendar::Today()
{
    const QDate today = ClockToday();
    return Date(today.month(), today.day(), today.year());
}

MonthCalendar::MonthCalendar() : m_today(Today()), m_selected(m_today)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle: the parent paints nothing under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    AddSysChangeListener(this);
}

// The constructor registered this object; it must leave the list before it goes, or a later time
// change would call a destroyed calendar.
MonthCalendar::~MonthCalendar() { RemoveSysChangeListener(this); }

void MonthCalendar::SetStyle(bool bCompact, bool bWeekdayRow)
{
    m_compact = bCompact;
    m_weekdayRow = bWeekdayRow;
}

// Derives every measure from the bold heading font. With a W 11 pixels wide and a font height of
// 16, the normal style gives cells of 19 by 20, a title of 27 and a border of 3; the compact style
// gives 18 by 19, 23 and 1.
void MonthCalendar::CalcCellSize()
{
    m_headingFont.setBold(true);
    const QFontMetrics metrics(m_headingFont);
    const int cx = metrics.horizontalAdvance(QLatin1Char('W'));
    const int cy = metrics.height();
    if (m_compact) {
        m_cellWidth = cx + 7; m_cellHeight = cy + 3; m_titleHeight = cy + 7; m_border = 1;
    } else {
        m_cellWidth = cx + 8; m_cellHeight = cy + 4; m_titleHeight = cy + 11; m_border = 3;
    }
}

bool MonthCalendar::Create(QWidget* parent, QPoint point, bool bCorner, unsigned id, const Date& date,
                           QWidget* goToDateOwner, bool bSpinButtons)
{
    setParent(parent);
    m_id = id;
    SetControlId(this, id);
    m_goToDateOwner = goToDateOwner;
    m_selected = date.IsNull() ? Today() : date;
    CalcCellSize();
    // The extra pixel holds the right and bottom frame lines, which are drawn just outside their
    // rectangles. With cells of 19 by 20 and a weekday row, 139 by 173 becomes 140 by 174.
    const QSize size(GetWidth() + 1, GetHeight() + 1);
    resize(size);
    move(bCorner ? point : point - QPoint(size.width() / 2, size.height() / 2));
    if (bSpinButtons) {
        m_spinMonth = new TitleSpin(this, kMonthSpinId, 1);
        m_spinYear = new TitleSpin(this, kYearSpinId, 12);
        // TitleRect uses the widget's width, so the resize above must come first. Both buttons
        // stand two borders inside the title: at width 140 and border 3 the title covers x 3 to
        // 135, the month button starts at 9 and the year button covers 119 to 129.
        const QRect title = TitleRect();
        const int y = title.top() + (title.height() - m_spinMonth->height()) / 2;
        m_spinMonth->move(3 * m_border, y);
        m_spinYear->move(title.right() + 1 - 2 * m_border - m_spinYear->width(), y);
    }
    m_timer.Start(kMinuteMs, this, 0, true);
    show();
    return true;
}

QRect MonthCalendar::TitleRect() const
{
    return QRect(m_border, m_border, width() - 2 * m_border - 1, m_titleHeight - 2);
}

QRect MonthCalendar::GetDaysRect() const
{
    const int top = m_border + m_titleHeight + (m_weekdayRow ? m_cellHeight : 0);
    return QRect(m_border, top, 7 * m_cellWidth, 6 * m_cellHeight);
}

QRect MonthCalendar::CellRect(int row, int column) const
{
    const QRect days = GetDaysRect();
    return QRect(days.left() + column * m_cellWidth, days.top() + row * m_cellHeight, m_cellWidth, m_cellHeight);
}

// GetDayOfWeek counts from Sunday as 1, so a month that starts on a Wednesday (4) goes back 3
// days, and one that starts on a Sunday goes back none.
Date MonthCalendar::FirstCellDate() const
{
    const Date first(m_selected.GetMonth(), 1, m_selected.GetYear());
    return first - (first.GetDayOfWeek() - 1);
}

// The last pixel column of the grid is left out, so the column worked out from an accepted point
// stays within 0 to 6.
bool MonthCalendar::IsInDays(QPoint point) const { return GetDaysRect().adjusted(0, 0, -1, 0).contains(point); }

Date MonthCalendar::DateFromPoint(QPoint point) const
{
    if (!IsInDays(point))
        return Today();
    const QRect days = GetDaysRect();
    const int column = (point.x() - days.left()) / m_cellWidth;
    const int row = (point.y() - days.top()) / m_cellHeight;
    // With cells of 19 by 20, a point 40 right of and 45 below the grid's corner is in column 2,
    // row 2, which is 16 days after the first cell.
    return FirstCellDate() + (row * 7 + column);
}

void MonthCalendar::Notify(unsigned message, const Date& date)
{
    Date copy = date;
    // The pointer is to a local copy that ends with this call, so a receiver has to copy the date
    // while it handles the message.
    if (parentWidget())
        SendWinMessage(parentWidget(), message, m_id, &copy);
}

void MonthCalendar::SetDate(const Date& date, bool bRepaint)
{
    const Date want = date.IsNull() ? Today() : date;
    // The same date returns early, without a repaint even if one was asked for. Setting a date
    // sends the parent no message.
    if (want == m_selected)
        return;
    m_selected = want;
    if (bRepaint)
        repaint();
}

void MonthCalendar::SetHideSelection(bool bHide)
{
    if (bHide == m_hideSelection)
        return;
    m_hideSelection = bHide;
    update();
}

void MonthCalendar::RefreshToday()
{
    m_today = Today();
    repaint();
}

void MonthCalendar::MoveMonths(int months)
{
    // Without visible spin buttons the month is fixed, and this check stops the keys and the wheel
    // as well.
    if (!HasSpinButtons())
        return;
    Date moved = m_selected;
    moved.AddMonths(months);
    // With the selection hidden, the calendar keeps its month and only reports the wanted one; the
    // next step starts from the same month until SetDate is called.
    if (!m_hideSelection) {
        m_selected = moved;
        repaint();
    }
    Notify(kMsgMonthMoved, moved);
}

void MonthCalendar::OnClick(QPoint point, bool bDouble)
{
    if (!IsInDays(point))
        return;
    const QRect days = GetDaysRect();
    const int column = (point.x() - days.left()) / m_cellWidth + 1;
    const int row = (point.y() - days.top()) / m_cellHeight;
    // n numbers the cells from 1 and f is the cell of the first of the month. For 30 days starting
    // on a Wednesday, f = 4: cell 2 is two days before the first, cells 4 to 33 are days 1 to 30,
    // and cell 34 is the last day plus 1.
    const int n = column + 7 * row;
    const Date first(m_selected.GetMonth(), 1, m_selected.GetYear());
    const int f = first.GetDayOfWeek();
    const int length = Date::DaysInMonth(first.GetMonth(), first.GetYear());
    Date date;
    if (n < f) {
        date = first - (f - n);
    } else if (n < f + length) {
        m_selected.SetDay(n - f + 1);
        update();
        Notify(bDouble ? kMsgDayDblClicked : kMsgDatePicked, m_selected);
        return;
    } else {
        date = Date(first.GetMonth(), length, first.GetYear()) + (n - length - f + 1);
    }
    // A day of a neighbouring month turns the page only when the calendar has spin buttons and
    // shows its selection; otherwise just the parent hears of it. Even a double click here is
    // reported as a plain pick.
    if (HasSpinButtons() && !m_hideSelection) {
        m_selected = date;
        repaint();
    }
    Notify(kMsgDatePicked, date);
}

void MonthCalendar::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnClick(point, false);
    else if (event->button() == Qt::RightButton)
        OnRightClick();
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (TitleRect().contains(point)) {
        // A double click on the title goes back to today and is reported as a month move, not as a
        // pick.
        if (HasSpinButtons() && !m_hideSelection) {
            m_selected = Today();
            repaint();
            Notify(kMsgMonthMoved, m_selected);
        }
        return;
    }
    OnClick(point, true);
}

void MonthCalendar::OnRightClick()
{
    // The owner is held in a QPointer, so this also covers one that has since been destroyed.
    if (!m_goToDateOwner)
        return;
    QWidget* parent = parentWidget();
    const bool bTopmost = parent && SendWinMessage(parent, kMsgAskTopmost) != 0;
    // A parent kept on top could cover the dialog, so it gives up that flag until the question is
    // answered.
    if (bTopmost)
        parent->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (parent)
        parent->setEnabled(false);
    Date date = m_selected;
    const bool bOK = Seam<GoToDateQuestion>::Get().AskGoToDate(m_goToDateOwner, date);
    if (parent)
        parent->setEnabled(true);
    // Must follow the enabling of the parent, because Qt gives no focus to a disabled widget.
    setFocus();
    if (bOK) {
        m_selected = date;
        repaint();
        Notify(kMsgDatePicked, date);
    }
    if (bTopmost) {
        parent->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Changing a window flag hides the window in Qt, so it has to be shown again.
        parent->show();
    }
}

void MonthCalendar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down: MoveMonths(1); break;
    case Qt::Key_Up: MoveMonths(-1); break;
    case Qt::Key_PageDown: MoveMonths(12); break;
    case Qt::Key_PageUp: MoveMonths(-12); break;
    // Other keys go to the base class, which lets them travel on to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
}

void MonthCalendar::wheelEvent(QWheelEvent* event)
{
    MoveMonths(event->angleDelta().y() > 0 ? 1 : -1);
}

bool MonthCalendar::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()
        && static_cast<WinMessageEvent*>(event)->Message() == kMsgTimerTick) {
        // The mark moves whenever the date has changed, not only on a tick at 00:00.
        if (Today() != m_today)
            RefreshToday();
        return true;
    }
    return QWidget::event(event);
}

void MonthCalendar::DrawCellFrame(QPainter& painter, const QRect& cell)
{
    painter.setPen(kDarkBlue);
    painter.setBrush(kFaceGrey);
    // The line falls on the first pixel of the next cell, so neighbours share it: a cell at x 3
    // that is 19 wide has its right line at 22, where the next cell begins.
    painter.drawRect(cell);   // one pixel larger to the right and bottom
    // The one-pixel edges filled as rectangles (a fill costs far less than a stroked line).
    painter.fillRect(QRect(QPoint(cell.left() + 1, cell.top() + 1), QPoint(cell.right(), cell.top() + 1)), Qt::white);
    painter.fillRect(QRect(QPoint(cell.left() + 1, cell.top() + 1), QPoint(cell.left() + 1, cell.bottom())), Qt::white);
    painter.fillRect(QRect(QPoint(cell.left() + 1, cell.bottom()), QPoint(cell.right(), cell.bottom())), kShadowGrey);
    painter.fillRect(QRect(QPoint(cell.right(), cell.top() + 1), QPoint(cell.right(), cell.bottom())), kShadowGrey);
}

void MonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kFaceGrey);
    const QRect title = TitleRect();
    DrawCellFrame(painter, title);
    const QString heading = QStringLiteral("%1 %2").arg(Date::MonthName(m_selected.GetMonth(), true))
                                .arg(m_selected.GetYear());
    DCDrawShadowText(painter, title.translated(0, m_compact ? 1 : 2), QPoint(-1, -1), Qt::AlignCenter, heading,
                     kDarkBlue, Qt::white, m_headingFont);
    if (m_weekdayRow) {
        const QRect row(m_border, m_border + m_titleHeight, 7 * m_cellWidth, m_cellHeight);
        DrawCellFrame(painter, row);
        painter.setFont(m_headingFont);
        for (int d = 0; d < 7; ++d) {
            painter.setPen(d == 0 || d == 6 ? kDarkRed : kDarkBlue);
            const QRect cell(row.left() + d * m_cellWidth, row.top(), m_cellWidth, m_cellHeight);
            CellLabels::Draw(painter, cell, Date::DayName(d + 1, true).left(1));
        }
    }
    // The compact style has one frame around the whole grid, drawn before the numbers so that it
    // does not cover them; the normal style frames each cell in the loop.
    if (m_compact)
        DrawCellFrame(painter, GetDaysRect());
    painter.setFont(m_dayFont);
    const Date first = FirstCellDate();
    for (int i = 0; i < 42; ++i) {
        const QRect cell = CellRect(i / 7, i % 7);
        const Date day = first + i;
        const bool bOutside = day.GetMonth() != m_selected.GetMonth();
        if (!m_compact)
            DrawCellFrame(painter, cell);
        QColor colour;
        // Red for today comes before the grey of neighbouring months, except without spin buttons,
        // where today outside the shown month stays grey.
        if (day == m_today && !(bOutside && !HasSpinButtons()))
            colour = QColor(255, 0, 0);
        else if (bOutside)
            colour = kShadowGrey;
        else if (day.GetDayOfWeek() == 1 || day.GetDayOfWeek() == 7)
            colour = kDarkRed;
        else
            colour = kDarkBlue;
        painter.setPen(colour);
        CellLabels::Draw(painter, cell.adjusted(2, 2, -2, -2), QString::number(day.GetDay()));
        if (!m_hideSelection && day == m_selected) {
            const int shrink = m_compact ? 2 : 1;
            const QRect sel = cell.adjusted(shrink, shrink, -shrink, -shrink);
            // XOR with white inverts what is already there, so the number must be drawn first; red
            // becomes cyan. The normal mode has to be back before the next cell is painted.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(sel, Qt::white);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (!m_compact)
                DCDrawSunkenFrame(painter, sel);
        }
    }
}
