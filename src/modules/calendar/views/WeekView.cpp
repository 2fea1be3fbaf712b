/*
 * Shows consecutive days in a row of DayPage panes and hands nearly all work on to them. Pane 0
 * defines the first date, and the pane at m_active answers for the view's date, selection and
 * editing. The slots of m_panes below m_paneCount are the ones in use. Create, Reload and GoToDate
 * load the panes while an AgendaRangeRead and a ReminderRangeRead cover the days shown. Printing
 * goes through BeginPrinting, which prepares the metrics DrawForPrinting measures with.
 */
#include "modules/calendar/views/WeekView.h"

#include "framework/base/ControlId.h"
#include "framework/base/WaitCursor.h"
#include "framework/mdi/ViewTitleBar.h"
#include "modules/calendar/AgendaDays.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPeriods.h"
#include "modules/calendar/views/CalendarPrintArea.h"
#include "modules/calendar/views/DayPage.h"
#include "modules/calendar/views/DayPagePrint.h"
#include "modules/calendar/views/PrintMetrics.h"
#include "modules/calendar/views/ReminderRangeRead.h"

#include <QApplication>
#include <QPainter>

#include <optional>

std::unique_ptr<CalendarWnd> WeekView::Make(const SubViewArgs& args)
{
    auto view = std::make_unique<WeekView>();
    if (!view->Create(args.parent, args.controlId, args.date, args.entryFont, args.labelFont, args.volume))
        return nullptr;
    return view;
}

WeekView::WeekView() = default;

WeekView::~WeekView()
{
    // Qt would drop the connection only in the QObject destructor, after the panes are gone; a
    // focus change in between would run the lambda on destroyed members.
    QObject::disconnect(m_focusWatch);
    // The next Week view opens with these; an unchanged value is not written
    // again (each write rewrites the settings file).
    if (GetCalendarInt(kCalNumberOfWeekDays) != m_paneCount)
        SetCalendarInt(kCalNumberOfWeekDays, m_paneCount);
    if (GetCalendarInt(kCalFirstDayOfWeek) != m_firstWeekday)
        SetCalendarInt(kCalFirstDayOfWeek, m_firstWeekday);
}

// The pane enters the array only once its Create has succeeded, so a failure leaves the slot empty
// and SetWeekDays can stop its count there. The index must be below kMaxPanes.
bool WeekView::CreatePane(int i, const Date& date, const FontDesc& entry, const FontDesc& label)
{
    auto pane = std::make_unique<DayPage>();
    if (!pane->Create(this, kFirstPaneId + static_cast<unsigned>(i), date, entry, label, m_agenda, false, true))
        return false;
    pane->show();
    m_panes[static_cast<std::size_t>(i)] = std::move(pane);
    return true;
}

bool WeekView::Create(QWidget* parent, unsigned id, const Date& date, const FontDesc& entryFont,
                      const FontDesc& labelFont, AgendaVol* agenda)
{
    if (agenda == nullptr)
        return false;
    m_agenda = agenda;
    setParent(parent);
    SetControlId(this, id);
    m_paneCount = GetCalendarInt(kCalNumberOfWeekDays);
    // GetPeriodStart also loads m_firstWeekday, which the navigation steps and the destructor read
    // later.
    Date d = GetPeriodStart(date);
    {
        // Both ranges include their last day, hence the minus one: seven panes from the 1st cover
        // the 1st to the 7th. The block ends them as soon as the panes are loaded.
        const AgendaRangeRead week(*agenda, d, d + (m_paneCount - 1));
        const ReminderRangeRead reminders(d, d + (m_paneCount - 1));
        for (int i = 0; i < m_paneCount; ++i, ++d) {
            if (!CreatePane(i, d, entryFont, labelFont))
                return false;
        }
    }
    // The pane that takes the focus is the active one.
    m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null widget means the focus left the application; the active pane then stays as it
        // was.
        for (int i = 0; now && i < m_paneCount; ++i) {
            if (Pane(i) && (now == Pane(i) || Pane(i)->isAncestorOf(now)))
                SetActivePane(i);
        }
    });
    MarkLastColumn();
    // A default Date is the current day, so the first minute's check finds no days passed.
    m_lastSeen = Date();
    return m_timer.Start(60000);
}

void WeekView::MarkLastColumn()
{
    // Seven days share the last column: a line divides the sixth from the seventh.
    if (DayPage* last = Pane(m_paneCount - 1))
        last->TitleBar().SetTopLine(m_paneCount == kMaxPanes);
}

void WeekView::LayOut()
{
    WaitCursor wait;
    // The first pane's minimum width stands for all of them.
    const int minWidth = Pane(0)->MinimumWidth();
    for (int i = 0; i < m_paneCount; ++i)
        Pane(i)->setGeometry(WeekPaneRect(rect(), m_paneCount, i, minWidth));
}

void WeekView::resizeEvent(QResizeEvent*)
{
    // A resize may arrive before Create has made the first pane.
    if (Pane(0))
        LayOut();
}

void WeekView::SetActivePane(int index)
{
    if (index >= 0 && index < m_paneCount)
        m_active = index;
}

void WeekView::SetEntryFont(const FontDesc& font)
{
    for (int i = 0; i < m_paneCount; ++i)
        Pane(i)->SetEntryFont(font);
}

FontDesc WeekView::GetEntryFont() const { return Pane(0)->GetEntryFont(); }

void WeekView::SetLabelFont(const FontDesc& font)
{
    for (int i = 0; i < m_paneCount; ++i)
        Pane(i)->SetLabelFont(font);
    LayOut();
}

FontDesc WeekView::GetLabelFont() const { return Pane(0)->GetLabelFont(); }

void WeekView::Reload()
{
    const AgendaRangeRead week(*m_agenda, GetFirstDate(), GetFirstDate() + (m_paneCount - 1));
    const ReminderRangeRead reminders(GetFirstDate(), GetFirstDate() + (m_paneCount - 1));
    for (int i = 0; i < m_paneCount; ++i)
        Pane(i)->Reload();
}

Date WeekView::GetDate() const { return Pane(m_active)->GetDate(); }

// Moves each pane to its day of the period holding the date. Focus and the active pane change only
// with bUpdateNow and only if a pane shows the date itself; otherwise m_active keeps its index,
// whatever day that pane now has.
bool WeekView::GoToDate(const Date& date, bool bUpdateNow)
{
    const Date d = GetPeriodStart(date);
    const AgendaRangeRead week(*m_agenda, d, d + (m_paneCount - 1));
    const ReminderRangeRead reminders(d, d + (m_paneCount - 1));
    for (int i = 0; i < m_paneCount; ++i) {
        Pane(i)->GoToDate(d + i, bUpdateNow);
        if (bUpdateNow && d + i == date) {
            Pane(i)->setFocus();
            SetActivePane(i);
        }
    }
    return true;
}

void WeekView::GoPrevious() { GoToDate(GetFirstDate() - WeekNavigationStep(m_firstWeekday), true); }
void WeekView::GoNext() { GoToDate(GetFirstDate() + WeekNavigationStep(m_firstWeekday), true); }
Date WeekView::GetNextPeriodDate() const { return GetFirstDate() + WeekPeriodStep(m_firstWeekday, m_paneCount); }
Date WeekView::GetFirstDate() const { return Pane(0)->GetDate(); }

// Although const, this rereads the first weekday from the settings into the mutable
// m_firstWeekday, so a changed setting takes effect at the next call.
Date WeekView::GetPeriodStart(const Date& date) const
{
    m_firstWeekday = GetCalendarInt(kCalFirstDayOfWeek);
    return WeekPeriodStart(date, m_firstWeekday);
}

Date WeekView::GetPeriodEnd(const Date& last, const Date& first) const
{
    // Called only to refresh m_firstWeekday; the date it returns is not needed.
    GetPeriodStart(first);
    return WeekPeriodEnd(last, first, m_firstWeekday, m_paneCount);
}

// Adds or drops panes at the right end, so the first date stays. Answers false when the count is
// the present one or outside 2 to kMaxPanes.
bool WeekView::SetWeekDays(int n)
{
    if (n == m_paneCount || n < 2 || n > kMaxPanes)
        return false;
    if (n > m_paneCount) {
        // Fonts and time slice come from the first pane, so that added days look like those
        // already there.
        const FontDesc entry = GetEntryFont(), label = GetLabelFont();
        const int slice = Pane(0)->Plan().GetSlice();
        Date d = Pane(m_paneCount - 1)->GetDate() + 1;
        int i = m_paneCount;
        for (; i < n; ++i, ++d) {
            if (!CreatePane(i, d, entry, label))
                break;
            Pane(i)->SetTimeSlice(slice, false);
            Pane(i)->show();
        }
        // A pane that could not be made ends the growth: going from 5 to 7 with the seventh
        // failing leaves 6.
        n = i;
    } else {
        for (int i = n; i < m_paneCount; ++i)
            m_panes[static_cast<std::size_t>(i)].reset();
        // The active pane may be gone: the last one left takes its place.
        if (m_active >= n)
            m_active = n - 1;
    }
    m_paneCount = n;
    MarkLastColumn();
    LayOut();
    return true;
}

bool WeekView::SetTimeSlice(int slice, bool bKeepRepaintOff)
{
    bool bAny = false;
    // The call stands left of the or, so that a pane already changed does not keep the later ones
    // from getting the slice.
    for (int i = 0; i < m_paneCount; ++i)
        bAny = Pane(i)->SetTimeSlice(slice, bKeepRepaintOff) || bAny;
    return bAny;
}

// The first day is settled before the pane count, so added panes continue from the right date. A
// plain repaint is needed only when neither of them changed.
bool WeekView::ApplySettings()
{
    SetTimeSlice(GetCalendarInt(kCalWeekDaySlice), false);
    const Date d = GetPeriodStart(GetFirstDate());
    const bool bMoved = d != GetFirstDate();
    if (bMoved)
        GoToDate(d, true);
    const bool bCount = SetWeekDays(GetCalendarInt(kCalNumberOfWeekDays));
    if (!bMoved && !bCount) {
        for (int i = 0; i < m_paneCount; ++i)
            Pane(i)->update();
    }
    return true;
}

void WeekView::CheckDate()
{
    const Date today;   // the clock's
    const int days = today.DiffDays(m_lastSeen);
    // Stored before the view moves, so the same passed days are not counted again a minute later.
    m_lastSeen = today;
    if (days == 0)
        return;
    // For a week starting on Monday, one day passed gives Tuesday, whose period starts on the same
    // Monday: a reload is enough. Seven days passed give the next Monday, and the view moves.
    const Date target = GetFirstDate() + days;
    if (GetPeriodStart(target) == GetFirstDate())
        Reload();   // the same week: each day read again for its call backs
    else
        GoToDate(target, true);
}

DayGrid* WeekView::GetDayGrid() const { return Pane(m_active)->GetDayGrid(); }
ControlEdit* WeekView::GetEditControl() const { return Pane(m_active)->GetEditControl(); }
bool WeekView::IsEditing() const { return Pane(m_active)->IsEditing(); }
std::uint32_t WeekView::GetSelectedUid(bool bCommit) { return Pane(m_active)->GetSelectedUid(bCommit); }
CalendarItemKind WeekView::GetSelectedKind() const { return Pane(m_active)->GetSelectedKind(); }

void WeekView::BeginPrinting(QPainter& painter, CalendarPrintInfo& info)
{
    m_bBlankForms = info.bBlankForms;
    PreparePrintMetrics(*painter.device());
}

void WeekView::EndPrinting(QPainter& painter, CalendarPrintInfo& info)
{
    // The blank forms choice holds for one print job only.
    m_bBlankForms = false;
    for (int i = 0; i < m_paneCount; ++i)
        Pane(i)->EndPrinting(painter, info);
}

void WeekView::DrawForPrinting(QPainter& painter, const QRect& page)
{
    // An empty page rectangle stands for the whole printable area of the device.
    const QRect p = page.isEmpty() ? GetPrintableRect(*painter.device()) : page;
    const QSize c = GetPrintCharSize();
    for (int i = 0; i < m_paneCount; ++i) {
        DayPage& pane = *Pane(i);
        PrintDayPage(painter, WeekPrintBox(p, m_paneCount, i, c.width(), c.height()), pane.Plan(),
                     pane.GetEntryFont(), pane.GetLabelFont(), false, m_bBlankForms);
    }
}
