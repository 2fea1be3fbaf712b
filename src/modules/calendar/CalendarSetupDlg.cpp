/*
 * Fills the Calendar Setup dialog from the stored settings and writes them back on OK.
 * InitControls attaches each member to its control, adds the list rows and selects the row whose
 * item data equals the stored value, so the data and not the row position is what gets saved.
 * CheckOK compares the day's start and end, stores every setting, and then calls
 * ApplyCalendarSettings so that open windows read the new values. The event filter ties the custom
 * length list to its radio button.
 */
#include "modules/calendar/CalendarSetupDlg.h"

#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/calendar/CalendarSettings.h"
#include "util/MessageBox.h"
#include "util/ResString.h"
#include "util/Time.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>

namespace {

using Dlg = CalendarSetupDlg;

// Columns 0 and 1 hold the day and week options, 2 and 3 the colours, the new activity options and
// the choice of views, and 4 the buttons. Captions have id 0 because no member attaches to them.
// The first radio button of each group carries kCtlGroup, and the ids within a group must stay
// consecutive, as InitControls names a group by its first id and a count.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Day View Options", .row = 0, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Day Starts from:", .row = 1, .col = 0},
    {.id = Dlg::kIdFirstDaySlot, .kind = CtrlKind::DropList, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Day E&nds at:", .row = 2, .col = 0},
    {.id = Dlg::kIdLastDaySlot, .kind = CtrlKind::DropList, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Time &Interval:", .row = 3, .col = 0},
    {.id = Dlg::kIdDaySlice, .kind = CtrlKind::DropList, .row = 3, .col = 1},
    {.id = Dlg::kIdShowNextPrevMonths, .kind = CtrlKind::CheckBox, .caption = "Show Ne&xt/Previous Months", .row = 4, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdShowCallBacks, .kind = CtrlKind::CheckBox, .caption = "Show Call &Backs and Birthdays", .row = 5, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Week View Options", .row = 6, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "First Wee&k Day:", .row = 7, .col = 0},
    {.id = Dlg::kIdFirstDayOfWeek, .kind = CtrlKind::DropList, .row = 7, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Number of &Week Days:", .row = 8, .col = 0},
    {.id = Dlg::kIdNumberOfWeekDays, .kind = CtrlKind::DropList, .row = 8, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Time Interval:", .row = 9, .col = 0},
    {.id = Dlg::kIdWeekDaySlice, .kind = CtrlKind::DropList, .row = 9, .col = 1},
    {.id = Dlg::kIdWeekScrollBars, .kind = CtrlKind::CheckBox, .caption = "&Show Scroll Bars", .row = 10, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Colors", .row = 0, .col = 2, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "W&orking Hours:", .row = 1, .col = 2},
    {.id = Dlg::kIdRegularHoursColor, .kind = CtrlKind::DropList, .row = 1, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "After &Hours:", .row = 2, .col = 2},
    {.id = Dlg::kIdAfterHoursColor, .kind = CtrlKind::DropList, .row = 2, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Con&flicts:", .row = 3, .col = 2},
    {.id = Dlg::kIdConflictColor, .kind = CtrlKind::DropList, .row = 3, .col = 3},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Default Length for New Activities:", .row = 4, .col = 2, .colSpan = 2},
    {.id = Dlg::kIdUseCustom, .kind = CtrlKind::Radio, .caption = "Use C&ustom:", .style = kCtlGroup, .row = 5, .col = 2},
    {.id = Dlg::kIdNewEventSlice, .kind = CtrlKind::DropList, .row = 5, .col = 3},
    {.id = Dlg::kIdUseDaySlice, .kind = CtrlKind::Radio, .caption = "Use Day View Incr&ement", .row = 6, .col = 2, .colSpan = 2},
    {.id = Dlg::kIdReminderForNewEvents, .kind = CtrlKind::CheckBox, .caption = "Set &Reminder Automatically", .row = 7, .col = 2, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Apply new settings to", .row = 8, .col = 2, .colSpan = 2},
    {.id = Dlg::kIdNewViewsOnly, .kind = CtrlKind::Radio, .caption = "New &views only", .style = kCtlGroup, .row = 9, .col = 2, .colSpan = 2},
    {.id = Dlg::kIdAllActiveViews, .kind = CtrlKind::Radio, .caption = "New and &all active views", .row = 10, .col = 2, .colSpan = 2},
    {.id = Dlg::kIdCurrentView, .kind = CtrlKind::Radio, .caption = "New views and the &current view", .row = 11, .col = 2, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 4},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Calendar Setup", .controls = kControls};

// The position in this array becomes the item data and the stored slice, so the order must match
// kSliceMinutes: 0 is 15, 1 is 30 and 2 is 60 minutes.
constexpr unsigned kSliceNameIds[] = {4951, 4952, 4953};   // "15 min", "30 min", "60 min"
constexpr unsigned kFirstDayNameId = 11301;                // "Sunday" .. "Saturday"

// A control that was not attached counts as unchecked.
bool Checked(const CheckBox& box) { return box.Box() && box.Box()->isChecked(); }

// Selects the row carrying the value. When no row has it, the first row is selected, so that the
// list does not stay without a choice and OK has item data to read.
void SelectData(ComboBox& combo, int value)
{
    if (combo.FindItemData(static_cast<std::uint32_t>(value), true) < 0 && combo.GetCount() > 0)
        combo.SetCurSel(0);
}

void FillSlices(ComboBox& combo, int value)
{
    for (std::uint32_t i = 0; i < std::size(kSliceNameIds); ++i)
        combo.AddItem(LoadResString(kSliceNameIds[i]), i);
    SelectData(combo, value);
}

// Any value but 0 shows as checked. OK writes back 1 or 0, so a stored 5 becomes 1.
void AttachCheck(CheckBox& box, QWidget* dialog, unsigned id, CalendarIntSetting setting)
{
    box.Attach(dialog, id);
    box.SetTriState(true, GetCalendarInt(setting) != 0);
}

// The item data of the selected row, brought back to the signed type that SetCalendarInt takes.
int Data(const ComboBox& combo) { return static_cast<int>(combo.GetItemData()); }

}   // namespace

CalendarSetupDlg::CalendarSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned CalendarSetupDlg::InitControls()
{
    m_firstSlot.Attach(this, kIdFirstDaySlot);
    m_lastSlot.Attach(this, kIdLastDaySlot);
    // The rows carry 100 to 2300 in steps of 100, the same values that the rule of both slot keys
    // lets through; 8 o'clock is stored as 800. If one of the two changes, the other has to
    // follow, or a stored value finds no row.
    for (std::uint32_t hour = 1; hour <= 23; ++hour) {
        const QString text = Time(hour, 0, 0).Format(false);
        m_firstSlot.AddItem(text, hour * 100);
        m_lastSlot.AddItem(text, hour * 100);
    }
    SelectData(m_firstSlot, GetCalendarInt(kCalFirstDaySlot));
    SelectData(m_lastSlot, GetCalendarInt(kCalLastDaySlot));
    AttachCheck(m_showCallBacks, this, kIdShowCallBacks, kCalShowCallBacks);

    m_firstDayOfWeek.Attach(this, kIdFirstDayOfWeek);
    // The day names are consecutive strings: day 1 loads 11301, Sunday, and day 7 loads 11307,
    // Saturday.
    for (std::uint32_t day = 1; day <= 7; ++day)
        m_firstDayOfWeek.AddItem(LoadResString(kFirstDayNameId + day - 1), day);
    // Inserted above Sunday with data 0, the stored value for a week that starts on the current
    // day. The other rows move down, which does no harm because the selection goes by data.
    m_firstDayOfWeek.InsertItem(0, QStringLiteral("<Current Day>"), 0);
    SelectData(m_firstDayOfWeek, GetCalendarInt(kCalFirstDayOfWeek));

    m_weekDays.Attach(this, kIdNumberOfWeekDays);
    // The bounds 2 and 7 are those of the key's Range rule, so a value that passes the rule has a
    // row here.
    for (std::uint32_t days = 2; days <= 7; ++days)
        m_weekDays.AddItem(QString::number(days), days);
    SelectData(m_weekDays, GetCalendarInt(kCalNumberOfWeekDays));
    m_weekSlice.Attach(this, kIdWeekDaySlice);
    FillSlices(m_weekSlice, GetCalendarInt(kCalWeekDaySlice));
    AttachCheck(m_weekScrollBars, this, kIdWeekScrollBars, kCalWeekScrollBars);

    // A value outside the group (above 2, or a negative one in the file)
    // checks the last button: the dialog opens all the same.
    m_viewsToUpdate.Init(this, kIdNewViewsOnly, 3);
    // This key takes any number, so the range is checked here. The button's position is the stored
    // value: ids 2403, 2404 and 2405 stand for 0, 1 and 2.
    const int views = GetCalendarInt(kCalViewsToUpdate);
    m_viewsToUpdate.SetCheck(views >= 0 && views <= 2 ? views : 2);

    m_daySlice.Attach(this, kIdDaySlice);
    FillSlices(m_daySlice, GetCalendarInt(kCalDaySlice));
    AttachCheck(m_showNextPrev, this, kIdShowNextPrevMonths, kCalShowNextPrevMonths);

    // Pairs each colour list with its control id and its setting, so that one loop can attach and
    // select all three.
    const std::pair<ColorCombo*, std::pair<unsigned, CalendarColourSetting>> colours[] = {
        {&m_regularColour, {kIdRegularHoursColor, kCalRegularHoursColor}},
        {&m_afterColour, {kIdAfterHoursColor, kCalAfterHoursColor}},
        {&m_conflictColour, {kIdConflictColor, kCalConflictColor}},
    };
    for (const auto& [combo, key] : colours) {
        combo->Attach(this, key.first);
        // A stored colour that the list does not offer selects the first entry.
        if (combo->FindItemData(GetCalendarColour(key.second), true) < 0)
            combo->SetCurSel(0);
    }
    AttachCheck(m_reminderForNew, this, kIdReminderForNewEvents, kCalReminderForNewEvents);

    m_lengthChoice.Init(this, kIdUseCustom, 2);
    // The radio choice is stored as UseDaySlice: 1 for the Day view's interval, 0 for the custom
    // length.
    m_lengthChoice.SetCheckedId(GetCalendarInt(kCalUseDaySlice) != 0 ? kIdUseDaySlice : kIdUseCustom);
    m_newEventSlice.Attach(this, kIdNewEventSlice);
    FillSlices(m_newEventSlice, GetCalendarInt(kCalNewEventSlice));
    // The filter goes on the list's own widget, the one that receives the focus event eventFilter
    // waits for.
    if (QWidget* custom = m_newEventSlice.Widget())
        custom->installEventFilter(this);
    return 0;
}

bool CalendarSetupDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Choosing a custom length means using it.
    if (event->type() == QEvent::FocusIn && watched == m_newEventSlice.Widget())
        m_lengthChoice.SetCheckedId(kIdUseCustom);
    // The event is passed on in either case, so the list still gets its focus.
    return Dialog::eventFilter(watched, event);
}

// The start must be strictly earlier than the end: 800 with 1700 passes, 800 with 800 is refused.
// On refusal the warning is shown, the focus goes to the end list for correction, and false is
// returned.
bool CalendarSetupDlg::CheckOK()
{
    // The one check comes before any write: a refused day leaves the file alone.
    if (m_firstSlot.GetItemData() >= m_lastSlot.GetItemData()) {
        ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, windowTitle(), LoadResString(kDayEndWarningId));
        if (QWidget* end = m_lastSlot.Widget())
            end->setFocus();
        return false;
    }
    (void)SetCalendarInt(kCalFirstDaySlot, Data(m_firstSlot));
    (void)SetCalendarInt(kCalLastDaySlot, Data(m_lastSlot));
    (void)SetCalendarColour(kCalRegularHoursColor, m_regularColour.GetItemData());
    (void)SetCalendarColour(kCalAfterHoursColor, m_afterColour.GetItemData());
    (void)SetCalendarColour(kCalConflictColor, m_conflictColour.GetItemData());
    (void)SetCalendarInt(kCalReminderForNewEvents, Checked(m_reminderForNew) ? 1 : 0);
    (void)SetCalendarInt(kCalDaySlice, Data(m_daySlice));
    (void)SetCalendarInt(kCalWeekDaySlice, Data(m_weekSlice));
    // A negative answer from the group counts as 0, new views only.
    const int views = std::max(0, m_viewsToUpdate.GetCheck());
    (void)SetCalendarInt(kCalViewsToUpdate, views);
    (void)SetCalendarInt(kCalFirstDayOfWeek, Data(m_firstDayOfWeek));
    (void)SetCalendarInt(kCalUseDaySlice, m_lengthChoice.GetCheckedId() == kIdUseDaySlice ? 1 : 0);
    (void)SetCalendarInt(kCalNewEventSlice, Data(m_newEventSlice));
    (void)SetCalendarInt(kCalNumberOfWeekDays, Data(m_weekDays));
    (void)SetCalendarInt(kCalWeekScrollBars, Checked(m_weekScrollBars) ? 1 : 0);
    (void)SetCalendarInt(kCalShowNextPrevMonths, Checked(m_showNextPrev) ? 1 : 0);
    (void)SetCalendarInt(kCalShowCallBacks, Checked(m_showCallBacks) ? 1 : 0);
    // Comes after the last write, since the settings are read from the file on each call: a view
    // told earlier could pick up a mix of old and new values.
    ApplyCalendarSettings(views);
    return true;
}

// The choice is the stored ViewsToUpdate value. 0 matches neither branch, so no open window hears
// of the change and only views created later show it.
void ApplyCalendarSettings(int viewsToUpdate)
{
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    if (!frame)
        return;
    if (viewsToUpdate == 1) {
        (void)frame->BroadcastMessage(CalendarSetupDlg::kMsgApplySettings);
    } else if (viewsToUpdate == 2) {
        // Without an active child window there is no view to tell, and the settings are simply
        // left stored.
        if (MDIChild* child = frame->ActiveChild())
            (void)SendWinMessage(child->GetActiveView(), CalendarSetupDlg::kMsgApplySettings);
    }
}
