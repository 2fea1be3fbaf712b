/*
 * Shows an activity's day, start, length and frequency, and writes them back when the dialog is
 * accepted. LoadPage fills the controls from the shared activity buffer, and UpdateDates then
 * enables those that fit the No Time box and the chosen recurrence. ValidatePage checks the input
 * and puts dates and times in the buffer, turning the length into an end time. SavePage builds the
 * series from that same buffer, so it relies on validation having filled it.
 */
#include "modules/calendar/AgendaDatesDlg.h"

#include "framework/base/NotifyCodes.h"
#include "modules/calendar/ActivitySeries.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaReminderDlg.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/RecurrenceCombos.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/ReminderTimes.h"
#include "util/AppIdentity.h"
#include "util/Clock.h"
#include "util/MessageBox.h"

#include <QApplication>
#include <QCheckBox>

namespace {

using Page = AgendaDatesDlg;

constexpr int kDurationFilter = 1;   // minutes and hours

// Controls with an id of their own are switched by LoadPage or UpdateDates. The date label has id
// 0 because no code here addresses it.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Dat&e:", .row = 0, .col = 0},
    {.id = Page::kIdDate, .kind = CtrlKind::Combo, .row = 0, .col = 1},
    {.id = Page::kIdTimeLabel, .kind = CtrlKind::Label, .caption = "T&ime:", .row = 1, .col = 0},
    {.id = Page::kIdTime, .kind = CtrlKind::Combo, .row = 1, .col = 1},
    {.id = Page::kIdNoTime, .kind = CtrlKind::CheckBox, .caption = "N&o Time", .row = 1, .col = 2},
    {.id = Page::kIdDurationLabel, .kind = CtrlKind::Label, .caption = "D&uration:", .row = 2, .col = 0},
    {.id = Page::kIdDuration, .kind = CtrlKind::Edit, .limit = 6, .row = 2, .col = 1},
    {.id = Page::kIdUnit, .kind = CtrlKind::DropList, .row = 2, .col = 2},
    {.id = Page::kIdFrequency, .kind = CtrlKind::GroupBox, .caption = "&Frequency", .row = 3, .col = 0, .colSpan = 3},
    {.id = Page::kIdRecurrence, .kind = CtrlKind::DropList, .row = 4, .col = 0, .colSpan = 2},
    {.id = Page::kIdWeekday, .kind = CtrlKind::DropList, .row = 4, .col = 2},
    {.id = Page::kIdForLabel, .kind = CtrlKind::Label, .caption = "for", .row = 5, .col = 0},
    {.id = Page::kIdSpan, .kind = CtrlKind::DropList, .row = 5, .col = 1, .colSpan = 2},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

void Warn(const char* text)
{
    (void)ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(), QString::fromLatin1(text));
}

// This null time, written to both time fields, marks an activity without a time. A blank field
// would not do, since it reads back as the present time.
Time NoTime()
{
    Time t;
    t.SetNull();
    return t;
}

// Cuts the clock to the whole minute: 14:37:52 is 52672 seconds since midnight and gives 14:37:00.
Time PresentTimeOfDay()
{
    Time t(static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000));
    t.SetSecond(0);
    return t;
}

}  // namespace

AgendaDatesDlg::AgendaDatesDlg() : AgendaPageDlg(kTemplate) {}

unsigned AgendaDatesDlg::InitControls()
{
    m_date.Attach(this, kIdDate);
    m_time.Attach(this, kIdTime);
    m_noTime.Attach(this, kIdNoTime);
    // Negative numbers are let in here so that ValidatePage can refuse them with a message of its
    // own. Six characters just hold "-32767".
    m_duration.Attach(this, kIdDuration, 6, -32767, 32767);
    (void)AttachLeadUnitCombo(this, kIdUnit, kDurationFilter, m_unit);
    (void)AttachRecurrenceCombo(this, kIdRecurrence, m_recurrence);
    (void)AttachWeekdayCombo(this, kIdWeekday, m_weekday);
    (void)AttachSpanCombo(this, kIdSpan, m_span);
    return kIdDate;
}

// Without a check box the activity counts as timed.
bool AgendaDatesDlg::IsNoTime() const { return m_noTime.Box() && m_noTime.Box()->isChecked(); }

Time AgendaDatesDlg::ShownTime() const { return IsNoTime() ? NoTime() : m_time.GetTime(); }

void AgendaDatesDlg::LoadPage(bool /*bFirst*/)
{
    AgendaRec& activity = Activity();
    m_date.SetDate(activity.GetDate(FID_AGENDA_START_DATE));
    const Time start = activity.GetTime(FID_AGENDA_START_TIME);
    m_time.SetTime(start);
    // An activity without a time still gets the default length in minutes, ready for when the user
    // clears No Time.
    if (start.IsNull()) {
        m_noTime.SetTriState(true, true);
        m_duration.SetValue(GetDefaultActivityLength(), false);
        (void)m_unit.FindItemData(kLeadMinutes, true);
    } else {
        m_noTime.SetTriState(true, false);
        const Time end = activity.GetTime(FID_AGENDA_END_TIME);
        const std::uint32_t seconds = end.IsNull() ? 0
                                      : end >= start ? end - start
                                                     : start - end;
        const std::uint32_t minutes = seconds / 60;
        // Whole hours are shown in hours, anything else in minutes: 120 gives 2 hours, 90 stays 90
        // minutes, and 0 is shown as 0 minutes.
        const bool bMinutes = minutes % 60 != 0 || minutes == 0;
        m_duration.SetValue(static_cast<std::int32_t>(bMinutes ? minutes : minutes / 60), false);
        (void)m_unit.FindItemData(bMinutes ? kLeadMinutes : kLeadHours, true);
    }
    // A member of a series is edited by itself: no frequency of its own.
    const bool bSeries = activity.GetLong(FID_AGENDA_RECURRING_UID) > 0;
    // Hiding the recurrence list does more than tidy the page: SavePage takes the hidden list as
    // the sign that no series is to be made.
    for (unsigned id : {kIdFrequency, kIdRecurrence, kIdWeekday, kIdForLabel, kIdSpan})
        ShowItem(id, !bSeries);
    (void)m_recurrence.FindItemData(kRecurOneTime, true);
    // Comes last because it reads the No Time box and the recurrence selected above.
    UpdateDates();
}

// Reads the state of the controls and changes no values, so it can be called after any change to
// the box or the recurrence.
void AgendaDatesDlg::UpdateDates()
{
    const bool bTimed = !IsNoTime();
    for (unsigned id : {kIdTime, kIdDuration, kIdUnit, kIdTimeLabel, kIdDurationLabel})
        EnableItem(id, bTimed);
    const std::uint32_t code = m_recurrence.GetCurSel() >= 0 ? m_recurrence.GetItemData() : 0;
    // The weekday matters just for the codes from kRecurFirst to kRecurLast, both included, while
    // the span below goes with every recurrence but the one-time one.
    EnableItem(kIdWeekday, code >= kRecurFirst && code <= kRecurLast);
    EnableItem(kIdSpan, code != kRecurOneTime);
    EnableItem(kIdForLabel, code != kRecurOneTime);
}

void AgendaDatesDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdRecurrence && IsSelChangeNotify(command.code)) {
        UpdateDates();
        return;
    }
    if (command.id == kIdNoTime && IsClickedNotify(command.code)) {
        // Checking the box empties the time; clearing it offers the present minute as a start, not
        // the time shown before.
        const Time shown = IsNoTime() ? NoTime() : PresentTimeOfDay();
        m_time.SetTime(shown);
        UpdateDates();
        // A reminder page already in use must be told of the new moment. One not yet active needs
        // no notice, as its LoadPage asks this page for the date and time.
        if (AgendaReminderDlg* reminder = Owner().GetReminderPage(); reminder && reminder->IsActive())
            reminder->Controls().SetEventMoment(m_date.GetDate(), shown);
    }
}

// Writes to the activity buffer as it goes: when the duration is refused, the dates are already
// set but both times are still the old ones. False keeps the values from being accepted, either
// for a refused input or for a field that could not be set.
bool AgendaDatesDlg::ValidatePage()
{
    AgendaRec& activity = Activity();
    const Date date = m_date.GetDate();
    if (date.IsNull()) {
        Warn("Activity date must be specified.");
        ShowRefused(m_date.Widget());
        return false;
    }
    // Start and end get the same day, since an activity never crosses midnight.
    if (activity.SetDate(FID_AGENDA_START_DATE, date) != kDbOk || activity.SetDate(FID_AGENDA_END_DATE, date) != kDbOk)
        return false;
    if (IsNoTime())
        return activity.SetTime(FID_AGENDA_START_TIME, NoTime()) == kDbOk
               && activity.SetTime(FID_AGENDA_END_TIME, NoTime()) == kDbOk;
    const Time start = m_time.GetTime();
    // If the combo gives a null time although No Time is clear, the duration is not looked at and
    // both fields get the null time, as with the box checked.
    Time end = start;
    if (!start.IsNull()) {
        if (!m_duration.IsValid()) {
            QApplication::beep();
            ShowRefused(m_duration.Widget());
            return false;
        }
        const std::int32_t length = m_duration.GetValue();
        // An activity cannot end before it starts.
        if (length < 0) {
            Warn("The duration of an activity cannot be negative.");
            ShowRefused(m_duration.Widget());
            return false;
        }
        // ActivityEnd takes minutes, so 2 hours go in as 120. The largest input, 32767 hours, is
        // 1966020 minutes and still fits the integer. A start of 23:30 with 60 minutes would end
        // on the next day and is refused.
        const bool bHours = m_unit.GetCurSel() >= 0 && m_unit.GetItemData() == kLeadHours;
        if (!ActivityEnd(start, bHours ? length * 60 : length, end)) {
            Warn("The ending time for this activity will be on a different day.");
            ShowRefused(m_duration.Widget());
            return false;
        }
    }
    return activity.SetTime(FID_AGENDA_START_TIME, start) == kDbOk && activity.SetTime(FID_AGENDA_END_TIME, end) == kDbOk;
}

bool AgendaDatesDlg::SavePage()
{
    // isHidden() tells of the list itself and not of its parents, so a list on a page behind
    // another tab still counts as shown and its recurrence is saved.
    if (Item(kIdRecurrence) && Item(kIdRecurrence)->isHidden())
        return true;
    const int code = m_recurrence.GetCurSel() >= 0 ? static_cast<int>(m_recurrence.GetItemData()) : 0;
    if (code == kRecurOneTime)
        return true;
    const int span = m_span.GetCurSel() >= 0 ? static_cast<int>(m_span.GetItemData()) : 0;
    // With nothing selected the span falls back to 0 and the weekday to 1.
    const int weekday = m_weekday.GetCurSel() >= 0 ? static_cast<int>(m_weekday.GetItemData()) : 1;
    return SaveActivitySeries(Activity(), code, span, weekday, GetAlertsVol(), Owner().GetLinkHook());
}
