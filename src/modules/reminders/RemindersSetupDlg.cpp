/*
 * Fills the setup dialog from the reminder settings and writes them back on OK. InitControls
 * attaches each member to its control in kControls and loads the stored value; CheckOK validates
 * the number fields, stores everything and hands the new interval to the running scan timer. The
 * Play Sound button works apart from OK: it plays the selected sound at once, and a failure there
 * changes the DisableSound preference that InitControls consults.
 */
#include "modules/reminders/RemindersSetupDlg.h"

#include "framework/sound/WaveSound.h"
#include "modules/reminders/AlertScanTimer.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/Profile.h"

#include <QApplication>
#include <QCheckBox>

namespace {

using Dlg = RemindersSetupDlg;

// The ids tie each control to the Attach call in InitControls, so the two must change together. An
// edit limit of 6 just fits the longest number allowed, -32767.
constexpr CtrlSpec kControls[] = {
    {.id = 138, .kind = CtrlKind::GroupBox, .caption = "Defaults for New Reminders", .row = 0, .col = 0, .colSpan = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Type:", .row = 1, .col = 0},
    {.id = Dlg::kIdAlertType, .kind = CtrlKind::DropList, .row = 1, .col = 1, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Sound:", .row = 2, .col = 0},
    {.id = Dlg::kIdSound, .kind = CtrlKind::DropList, .row = 2, .col = 1, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Lead Time:", .row = 3, .col = 0},
    {.id = Dlg::kIdLeadTime, .kind = CtrlKind::Edit, .limit = 6, .row = 3, .col = 1},
    {.id = Dlg::kIdLeadUnit, .kind = CtrlKind::DropList, .row = 3, .col = 2},
    {.id = Dlg::kIdShowPopup, .kind = CtrlKind::CheckBox, .caption = "Popup Reminder &Message", .row = 4, .col = 0, .colSpan = 3},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Miscellaneous", .row = 5, .col = 0, .colSpan = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Scan alerts e&very", .row = 6, .col = 0},
    {.id = Dlg::kIdScanFrequency, .kind = CtrlKind::Edit, .limit = 6, .row = 6, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "minutes", .row = 6, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Default snooze &time:", .row = 7, .col = 0},
    {.id = Dlg::kIdSnooze, .kind = CtrlKind::Edit, .limit = 6, .row = 7, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "minutes", .row = 7, .col = 2},
    {.id = Dlg::kIdDisableAll, .kind = CtrlKind::CheckBox, .caption = "&Disable All Popup Reminders", .row = 8, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdDisableWarning, .kind = CtrlKind::CheckBox, .caption = "Disable Passed &Reminder Message", .row = 9, .col = 0, .colSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 3},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 3},
    {.id = Dlg::kIdPlaySound, .kind = CtrlKind::Button, .caption = "Play &Sound", .row = 2, .col = 3},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Reminders Setup", .controls = kControls};

// The position is the number stored as the lead unit, so the order must stay that of the LeadUnit
// enum: 0 is minutes, 4 is months.
constexpr const char* kLeadUnitNames[] = {"Minutes", "Hours", "Days", "Weeks", "Months"};

// This switch lives in the Preferences section, not among the reminder settings; PlaySelectedSound
// sets it when a sound fails to play.
bool SoundsOff() { return GetIniInt(QStringLiteral("Preferences"), QStringLiteral("DisableSound"), 0) != 0; }

// A check box without a widget counts as not checked.
bool Checked(const CheckBox& box) { return box.Box() && box.Box()->isChecked(); }

}   // namespace

RemindersSetupDlg::RemindersSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned RemindersSetupDlg::InitControls()
{
    m_type.Attach(this, kIdAlertType);
    for (std::size_t i = 0; i < kReminderTypeCaptions.size(); ++i)
        m_type.AddItem(QString::fromLatin1(kReminderTypeCaptions[i].data(),
                                           static_cast<qsizetype>(kReminderTypeCaptions[i].size())),
                       static_cast<std::uint32_t>(i));
    // Each item carries its type number as data, and the selection is made by that number rather
    // than by position; CheckOK stores the same number.
    m_type.FindItemData(static_cast<std::uint32_t>(GetDefaultAlertType()), true);

    m_sound.Attach(this, kIdSound);
    m_sound.Fill();
    // A stored sound that is not in the list gives way to the first one. With an empty list
    // nothing is selected, and CheckOK then leaves the stored name alone.
    if (m_sound.FindString(GetDefaultSound(), true, true) < 0 && m_sound.GetCount() > 0)
        m_sound.SetCurSel(0);

    m_leadTime.Attach(this, kIdLeadTime, 6, -32767, 32767);
    m_leadTime.SetValue(GetDefaultLeadTime(), false);
    m_leadUnit.Attach(this, kIdLeadUnit);
    for (std::size_t i = 0; i < std::size(kLeadUnitNames); ++i)
        m_leadUnit.AddItem(QString::fromLatin1(kLeadUnitNames[i]), static_cast<std::uint32_t>(i));
    m_leadUnit.FindItemData(static_cast<std::uint32_t>(GetDefaultLeadUnit()), true);
    m_showPopup.Attach(this, kIdShowPopup);
    m_showPopup.SetTriState(true, GetShowPopup());

    // Entering 0 or less scans every minute: only an out-of-range number is refused.
    m_scanFrequency.Attach(this, kIdScanFrequency, 6, -32767, 32767);
    m_scanFrequency.SetValue(GetScanFrequency(), false);
    // Unlike the scan frequency, a snooze has a lower bound of 1, so 0 is out of range here.
    m_snooze.Attach(this, kIdSnooze, 6, 1, 32767);
    m_snooze.SetValue(GetDefaultSnooze(), false);
    m_disableAll.Attach(this, kIdDisableAll);
    m_disableAll.SetTriState(true, GetDisableAllReminders());
    m_disableWarning.Attach(this, kIdDisableWarning);
    m_disableWarning.SetTriState(true, GetDisableReminderWarning());

    // The stored sound stays selected in the disabled list, so OK writes it back.
    if (SoundsOff()) {
        EnableItem(kIdSound, false);
        EnableItem(kIdPlaySound, false);
    }
    return 0;
}

bool RemindersSetupDlg::CheckOK()
{
    // Every field is checked before anything is written.
    for (ShortEdit* edit : {&m_leadTime, &m_scanFrequency, &m_snooze}) {
        // The first field that fails, in the order lead time, scan frequency, snooze, gets the
        // focus, and the rest are not looked at.
        if (!edit->IsValid()) {
            QApplication::beep();
            if (edit->Widget())
                edit->Widget()->setFocus();
            return false;
        }
    }
    if (m_sound.GetCurSel() >= 0)
        (void)SetDefaultSound(m_sound.GetItemText());
    (void)SetDefaultAlertType(static_cast<int>(m_type.GetItemData()));
    (void)SetDefaultLeadTime(m_leadTime.GetValue());
    (void)SetDefaultLeadUnit(static_cast<int>(m_leadUnit.GetItemData()));
    (void)SetShowPopup(Checked(m_showPopup));
    (void)SetDefaultSnooze(m_snooze.GetValue());
    // Zero and negative numbers become 1 here, before storing: a 0 passed on would be clamped in
    // the file, but the timer below would still receive the raw number.
    const int frequency = m_scanFrequency.GetValue() > 0 ? m_scanFrequency.GetValue() : 1;
    (void)SetScanFrequency(frequency);
    (void)SetDisableAllReminders(Checked(m_disableAll));
    (void)SetDisableReminderWarning(Checked(m_disableWarning));
    // The settings file alone does not reach a timer already running, so it is given the same
    // minutes that were stored. There may be no timer, hence the test.
    if (AlertScanTimer* timer = AlertScanTimer::GetReminderScanTimer())
        timer->SetInterval(frequency);
    // True means that the fields were valid; the results of the writes play no part in it.
    return true;
}

void RemindersSetupDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdPlaySound)
        PlaySelectedSound();
}

void RemindersSetupDlg::PlaySelectedSound()
{
    if (m_sound.GetCurSel() < 0)
        return;
    // A failed play stores DisableSound at once, whether or not the dialog is later closed with
    // OK. Only the button goes dead now; the list is disabled as well the next time InitControls
    // runs.
    if (!PlayWaveSound(m_sound.GetSoundFile(), SND_SYNC)) {
        (void)WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("DisableSound"), 1);
        EnableItem(kIdPlaySound, false);
    }
}
