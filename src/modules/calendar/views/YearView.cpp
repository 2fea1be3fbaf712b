/*
 * Keeps twelve MiniMonth children in step with one year, one chosen day and one current month.
 * SetMonths gives the year and day to all of them, while picks come back from the children as
 * messages that event hands to OnDatePicked. That method moves the current month and, for a day of
 * another year, the whole view. GetDate reads the current month's own control, and printing takes
 * its year from there.
 */
#include "modules/calendar/views/YearView.h"

#include "framework/base/ControlId.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/calendar/MonthCalendar.h"
#include "modules/calendar/views/CalendarPeriods.h"
#include "modules/calendar/views/MiniMonth.h"
#include "modules/calendar/views/PrintMetrics.h"
#include "modules/calendar/views/YearPrint.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

std::unique_ptr<CalendarWnd> YearView::Make(const SubViewArgs& args)
{
    auto view = std::make_unique<YearView>();
    if (!view->Create(args.parent, args.controlId, args.date, args.volume))
        return nullptr;
    return view;
}

YearView::YearView() = default;
YearView::~YearView() = default;

bool YearView::Create(QWidget* parent, unsigned id, const Date& date, AgendaVol* agenda)
{
    m_id = id;
    setParent(parent);
    SetControlId(this, id);
    setFocusPolicy(Qt::StrongFocus);
    m_current = date.GetMonth() - 1;
    m_year = date.GetYear();
    m_chosenDay = date.GetDay();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool bSmallScreen = screen && screen->geometry().height() <= 480;
    for (int i = 0; i < 12; ++i) {
        auto month = std::make_unique<MiniMonth>(true);
        month->SetStyle(true, true);
        // The ids follow the view's own, January at id + 1, and OnDatePicked counts back from
        // them. The last argument is months after January: a chosen 31st with i = 1 gives the last
        // day of February.
        if (!month->Create(this, id + 1 + static_cast<unsigned>(i), MonthWithChosenDay(1, m_year, m_chosenDay, i),
                           agenda))
            return false;
        if (bSmallScreen) {
            QFont small(QStringLiteral("Arial"));
            small.setPointSize(6);
            month->setFont(small);
        }
        month->show();
        // Only the current month shows its selection, so the view appears to have a single
        // selected day.
        if (i != m_current)
            month->SetHideSelection(true);
        m_months[static_cast<std::size_t>(i)] = std::move(month);
    }
    LayOut();
    return true;
}

// The top row may differ in height from the two below, so the fifth month is measured for those.
// With heights 120 and 100 the rows start at 0, 120 and 220.
void YearView::LayOut()
{
    WaitCursor wait;
    const int w = m_months[0]->GetWidth();
    const int h = m_months[0]->GetHeight();
    const int lowerHeight = m_months[4]->GetHeight();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const int rowTop = r == 0 ? 0 : h + (r - 1) * lowerHeight;
            m_months[static_cast<std::size_t>(4 * r + c)]->setGeometry(c * w, rowTop, w, r == 0 ? h : lowerHeight);
        }
    }
}

Date YearView::GetDate() const { return m_months[static_cast<std::size_t>(m_current)]->GetDate(); }

// Changes the year and the chosen day but leaves m_current alone.
void YearView::SetMonths(const Date& date, bool bUpdate)
{
    m_year = date.GetYear();
    m_chosenDay = date.GetDay();
    for (int i = 0; i < 12; ++i)
        m_months[static_cast<std::size_t>(i)]->SetDate(MonthWithChosenDay(1, m_year, m_chosenDay, i), bUpdate);
}

bool YearView::GoToDate(const Date& date, bool bUpdateNow)
{
    SetMonths(date, bUpdateNow);
    return true;
}

// Twelve months back from January is January of the year before, with the chosen day kept.
void YearView::GoPrevious() { GoToDate(MonthWithChosenDay(1, m_year, m_chosenDay, -12), true); }
void YearView::GoNext() { GoToDate(GetNextPeriodDate(), true); }
Date YearView::GetNextPeriodDate() const { return MonthWithChosenDay(1, m_year, m_chosenDay, 12); }
Date YearView::GetPeriodStart(const Date& date) const { return YearPeriodStart(date); }
Date YearView::GetPeriodEnd(const Date& last, const Date&) const { return YearPeriodEnd(last); }

void YearView::OnDatePicked(unsigned id, const Date& date)
{
    // s is the place of the calendar that reported the pick and m the month of the date. They
    // differ when a calendar reports a day of a neighbouring month: 31 December from the January
    // calendar gives s = 0 and m = 11.
    const int s = static_cast<int>(id) - static_cast<int>(m_id) - 1;
    const int m = date.GetMonth() - 1;
    if (m != m_current)
        m_months[static_cast<std::size_t>(m_current)]->SetHideSelection(true);
    // The year moves before the new day is stored and the month set, because the move rewrites the
    // dates of all twelve months.
    if (m_year < date.GetYear())
        GoNext();
    else if (m_year > date.GetYear())
        GoPrevious();
    m_chosenDay = date.GetDay();
    // A pick made in the current month's own calendar needs nothing more. One reported by another
    // calendar must still be set on the month it belongs to.
    if (m != m_current || s != m_current) {
        m_current = m;
        MiniMonth& month = *m_months[static_cast<std::size_t>(m)];
        month.SetDate(date, true);
        month.SetHideSelection(false);
    }
}

void YearView::BeginPrinting(QPainter& painter, CalendarPrintInfo&) { PreparePrintMetrics(*painter.device()); }

void YearView::DrawForPrinting(QPainter& painter, const QRect&) { PrintYearPage(painter, GetDate().GetYear()); }

bool YearView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgDatePicked && message->Pointer()) {
            OnDatePicked(static_cast<unsigned>(message->WParam()), *static_cast<const Date*>(message->Pointer()));
            message->SetResult(1);
            return true;
        }
        // A double click goes on to the parent as a picked date, with the same id and date
        // pointer; without a parent it still counts as handled.
        if (message->Message() == kMsgDayDblClicked && message->Pointer()) {
            message->SetResult(1);
            if (parentWidget())
                SendWinMessage(parentWidget(), kMsgDatePicked, message->WParam(), message->Pointer());
            return true;
        }
    }
    return CalendarWnd::event(event);
}

void YearView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp)
        GoPrevious();
    else if (event->key() == Qt::Key_PageDown)
        GoNext();
    else
        CalendarWnd::keyPressEvent(event);
}
