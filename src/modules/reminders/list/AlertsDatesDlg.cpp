/*
 * Edits the day and time of a reminder row and can turn a single row into a series. LoadPage fills
 * the controls from the row, StoreMoment writes date and time back whenever the page is left or
 * validated, and SavePage does the work that goes beyond the row: it updates the owner and
 * generates the recurring rows. SavePage compares against the date remembered by LoadPage, and
 * m_bFrequency decides whether the frequency controls count at all.
 */
#include "modules/reminders/list/AlertsDatesDlg.h"

#include "framework/base/NotifyCodes.h"
#include "modules/calendar/RecurrenceCombos.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderOwners.h"
#include "modules/reminders/ReminderSchedule.h"
#include "modules/reminders/ReminderTypes.h"
#include "modules/reminders/list/AddAlertsDlg.h"

namespace {

using Page = AlertsDatesDlg;

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Dat&e:", .row = 0, .col = 0},
    {.id = Page::kIdDate, .kind = CtrlKind::Combo, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Ti&me:", .row = 1, .col = 0},
    {.id = Page::kIdTime, .kind = CtrlKind::Combo, .row = 1, .col = 1},
    {.id = Page::kIdFrequency, .kind = CtrlKind::GroupBox, .caption = "&Frequency", .row = 2, .col = 0, .colSpan = 3},
    {.id = Page::kIdRecurrence, .kind = CtrlKind::DropList, .row = 3, .col = 0, .colSpan = 2},
    {.id = Page::kIdWeekday, .kind = CtrlKind::DropList, .row = 3, .col = 2},
    {.id = Page::kIdForLabel, .kind = CtrlKind::Label, .caption = "for", .row = 4, .col = 0},
    {.id = Page::kIdSpan, .kind = CtrlKind::DropList, .row = 4, .col = 1, .colSpan = 2},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

}  // namespace

AlertsDatesDlg::AlertsDatesDlg() : AlertsPageDlg(kTemplate) {}

unsigned AlertsDatesDlg::InitControls()
{
    m_date.Attach(this, kIdDate);
    m_time.Attach(this, kIdTime);
    (void)AttachRecurrenceCombo(this, kIdRecurrence, m_recurrence);
    (void)AttachWeekdayCombo(this, kIdWeekday, m_weekday);
    (void)AttachSpanCombo(this, kIdSpan, m_span);
    return kIdDate;
}

void AlertsDatesDlg::LoadPage(bool /*bFirst*/)
{
    AlertsRec& row = Row();
    m_shownDate = row.GetDate(AlertsVol::kAlertDate);
    m_date.SetDate(m_shownDate);
    m_time.SetTime(row.GetTime(AlertsVol::kAlertTime));
    // A positive recurring uid marks a member of a series: with 12 the five frequency controls are
    // hidden, with 0 they are shown.
    m_bFrequency = row.GetRecurringUid() <= 0;
    for (unsigned id : {kIdFrequency, kIdRecurrence, kIdWeekday, kIdForLabel, kIdSpan})
        ShowItem(id, m_bFrequency);
    (void)m_recurrence.FindItemData(kRecurOneTime, true);
    UpdateFrequency();
}

void AlertsDatesDlg::UpdateFrequency()
{
    const std::uint32_t code = m_recurrence.GetCurSel() >= 0 ? m_recurrence.GetItemData() : 0;
    // A weekday applies only to codes from kRecurFirst to kRecurLast; the span applies to
    // everything but a one-time reminder.
    EnableItem(kIdWeekday, code >= kRecurFirst && code <= kRecurLast);
    EnableItem(kIdSpan, code != kRecurOneTime);
    EnableItem(kIdForLabel, code != kRecurOneTime);
}

void AlertsDatesDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdRecurrence && IsSelChangeNotify(command.code))
        UpdateFrequency();
}

bool AlertsDatesDlg::StoreMoment()
{
    AlertsRec& row = Row();
    return row.SetDate(AlertsVol::kAlertDate, m_date.GetDate()) == kDbOk
           && row.SetTime(AlertsVol::kAlertTime, m_time.GetTime()) == kDbOk;
}

bool AlertsDatesDlg::CheckOK() { return StoreMoment(); }

bool AlertsDatesDlg::ValidatePage()
{
    if (!StoreMoment())
        return false;
    // An existing Custom page stores its own lead when it is validated, so computing the times
    // here as well would be redundant.
    if (Owner().GetCustomPage())
        return true;
    // The Custom page was never shown: the due moment from the row's own lead.
    AlertsRec& row = Row();
    return SetReminderTimes(row, row.GetShort(AlertsVol::kLeadUnit), row.GetShort(AlertsVol::kLeadTime),
                            row.GetDate(AlertsVol::kAlertDate), row.GetTime(AlertsVol::kAlertTime));
}

bool AlertsDatesDlg::SavePage()
{
    AlertsRec& row = Row();
    // A birthday goes to its owner on each save, other types only when the day has moved since the
    // last load or save.
    if (row.GetDate(AlertsVol::kAlertDate) != m_shownDate || row.GetType() == kReminderBirthday) {
        (void)UpdateOwnerOfReminder(row, false, true);   // a contact's call back or birthday follows
        m_shownDate = row.GetDate(AlertsVol::kAlertDate);
    }
    if (!m_bFrequency)
        return true;
    const auto code = static_cast<std::int16_t>(m_recurrence.GetCurSel() >= 0 ? m_recurrence.GetItemData() : 0);
    // Code 0, which also stands for no selection, leaves the row outside a series.
    if (code == 0)
        return true;
    // Span and weekday share one field: span 2 with weekday 3 is stored as 2 * 256 + 3 = 515.
    // Without selections the result is 0 * 256 + 1 = 1.
    const auto span = static_cast<std::int16_t>(m_span.GetCurSel() >= 0 ? m_span.GetItemData() : 0);
    const auto weekday = static_cast<std::int16_t>(m_weekday.GetCurSel() >= 0 ? m_weekday.GetItemData() : 1);
    // The row becomes the head of its series by carrying its own uid as the recurring uid, so it
    // needs its uid before this runs. Modify comes before the further rows are generated from it.
    if (row.SetShort(AlertsVol::kRecurring, code) != kDbOk
        || row.SetShort(AlertsVol::kDayOfWeek, static_cast<std::int16_t>(span * 256 + weekday)) != kDbOk
        || row.SetRecurringUid(row.GetUid()) != kDbOk || row.Modify() != kDbOk)
        return false;
    // Once: a second save of the dialog finds the row in its series.
    m_bFrequency = false;
    for (unsigned id : {kIdFrequency, kIdRecurrence, kIdWeekday, kIdForLabel, kIdSpan})
        ShowItem(id, false);
    return GenerateRecurringReminders(row, Owner().GetLinkHook());
}
