/*
 * Lets the user type a date or choose it in a calendar, with the edit field as the meeting point.
 * Calendar messages write their date into the edit, and m_date takes the edit's date only when the
 * dialog is confirmed through CheckOK.
 */
#include "framework/calendar/DatePickDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/WinMessageEvent.h"

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Type a &date or select a day from the calendar",
     .row = 0, .col = 0, .colSpan = 2},
    {.id = DatePickDlg::kIdPlace, .kind = CtrlKind::Frame, .row = 1, .col = 0, .colSpan = 2},
    {.id = DatePickDlg::kIdDate, .kind = CtrlKind::Edit, .limit = 50, .row = 2, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate {.id = DatePickDlg::kTemplateId, .caption = "Go To Date", .controls = kControls};

} // namespace

DatePickDlg::DatePickDlg(QWidget* parent, const Date& start) : Dialog(parent, kTemplate), m_date(start) {}

unsigned DatePickDlg::InitControls()
{
    m_calendar = new MonthCalendar;
    QWidget* place = Item(kIdPlace);
    m_calendar->Create(this, QPoint(0, 0), true, kIdCalendar, m_date, nullptr, true);
    m_calendar->setFocusPolicy(Qt::StrongFocus);
    // The placeholder keeps the calendar's room in the layout; the calendar sits centred on it.
    if (place)
        place->setMinimumSize(m_calendar->size());
    // The calendar and the placeholder overlap as siblings, so the calendar has to be on top to be
    // seen and clicked.
    m_calendar->raise();
    m_edit.Attach(this, kIdDate, 50);
    m_edit.SetDate(m_date, false);
    return 0;
}

void DatePickDlg::resizeEvent(QResizeEvent* event)
{
    Dialog::resizeEvent(event);
    // Half the calendar's size is taken from the placeholder's centre: with a centre of (100, 80)
    // and a calendar of 160 by 120, it moves to (20, 20).
    if (QWidget* place = Item(kIdPlace); place && m_calendar)
        m_calendar->move(place->geometry().center() - QPoint(m_calendar->width() / 2, m_calendar->height() / 2));
}

bool DatePickDlg::CheckOK()
{
    m_date = m_edit.GetDate();
    return true;
}

bool DatePickDlg::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        // Cast before the message is known, but followed only in the date cases below, and there
        // only when not null.
        const auto* date = static_cast<const Date*>(message->Pointer());
        switch (message->Message()) {
        case kMsgDatePicked:
        case kMsgMonthMoved:
            if (date)
                m_edit.SetDate(*date);
            return true;
        case kMsgDayDblClicked:
            // The edit is filled before the OK is posted, because CheckOK reads the answer from
            // it.
            if (date)
                m_edit.SetDate(*date);
            PostOKCancel(true);
            return true;
        default: break;
        }
    }
    return Dialog::event(event);
}
