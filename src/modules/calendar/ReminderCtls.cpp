/*
 * Runs the group of reminder controls inside a host dialog: it loads a reminder or the defaults
 * into them, keeps them consistent while the user works, and writes them back. Init comes first,
 * as it attaches the controls and stores the dialog and alerts table that the other methods use.
 * Load then picks the layout by the event's date and time, and OnCommand reacts to clicks and
 * selections. The save methods check the input before writing, and share m_action and m_actionInfo
 * with the methods that track the action boxes.
 */
#include "modules/calendar/ReminderCtls.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/comms/MailSession.h"
#include "framework/dialogs/Dialog.h"
#include "framework/sound/WaveSound.h"
#include "framework/stddialogs/FileDlg.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/RecurrenceCombos.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderActionSeal.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "util/AppIdentity.h"
#include "util/Clock.h"
#include "util/MessageBox.h"
#include "util/Profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <optional>

namespace {

constexpr int kFilterAllUnits = 0;
constexpr int kFilterDayUnits = 2;
constexpr unsigned kBrowseHelpId = 10404;

const QString kPreferences = QStringLiteral("Preferences");
const QString kDisableSound = QStringLiteral("DisableSound");

// The action-info combos, their user lists and the settings of the last text used.
struct ActionInfoDef {
    std::int16_t action;
    const char* userList;
    QString (*last)();
    bool (*setLast)(const QString&);
};
// UpdateActionControls walks this table and its own list of control pairs with one index, so the
// order here must match the order there.
constexpr ActionInfoDef kActionInfos[] = {
    {ReminderCtls::kRunProgram, "__Run List__", GetLastRunAction, SetLastRunAction},
    {ReminderCtls::kSendMail, "__Action Mail List__", GetLastMailAction, SetLastMailAction},
    {ReminderCtls::kSendPage, "__Action Pager List__", GetLastPagerAction, SetLastPagerAction},
};

const ActionInfoDef* InfoDef(int action)
{
    for (const ActionInfoDef& def : kActionInfos) {
        if (def.action == action)
            return &def;
    }
    // No entry matches when no action is chosen, so callers must expect null.
    return nullptr;
}

bool IsChecked(const CheckBox& box) { return box.Box() && box.Box()->isChecked(); }
void SetChecked(CheckBox& box, bool bChecked) { box.SetTriState(true, bChecked); }

// The clock gives milliseconds since midnight and Time takes seconds: one in the morning is
// 3600000, which becomes 3600.
Time PresentTimeOfDay() { return Time(static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000)); }

Date Today()
{
    const QDate today = ClockToday();
    // This Date constructor takes month, day, year, in that order.
    return Date(today.month(), today.day(), today.year());
}

bool ReminderForNewTodos() { return GetIniInt(QStringLiteral("To-Do List"), QStringLiteral("ReminderForNewTodos"), 0) != 0; }

}  // namespace

void ReminderCtls::Init(Dialog* dialog, AlertsVol* alerts)
{
    m_dialog = dialog;
    m_alerts = alerts;
    m_setOn.Attach(dialog, kIdSetOn);
    m_date.Attach(dialog, kIdDate);
    m_time.Attach(dialog, kIdTime);
    m_set.Attach(dialog, kIdSet);
    // The limits keep the lead time within the 16-bit field it is stored in; negative values are
    // accepted.
    m_lead.Attach(dialog, kIdLead, 6, -32767, 32767);
    m_unit.AttachWithStringRange(dialog, kIdUnit, 4836, 5);
    if (m_unit.GetCount() > 0)
        m_unit.SetCurSel(0);
    m_popup.Attach(dialog, kIdPopup);
    m_sound.Attach(dialog, kIdSound);
    m_sound.Fill();
    m_playSound.Attach(dialog, kIdPlaySound);
    m_other.Attach(dialog, kIdOther);
    m_actionCombo.Attach(dialog, kIdAction);
    for (const ActionInfoDef& def : kActionInfos) {
        // The lookup cannot give null here, as each action in the table has its own combo.
        ComboBox* combo = InfoCombo(def.action);
        combo->Attach(dialog, def.action == kRunProgram ? kIdRun : def.action == kSendMail ? kIdMail : kIdPager,
                      QString::fromLatin1(def.userList));
        if (QComboBox* box = combo->Combo(); box && box->lineEdit())
            box->lineEdit()->setMaxLength(260);
    }
    // Today and the present time are starting values; Load replaces the time if the stored
    // reminder has one.
    m_date.SetDate(Today());
    m_time.SetTime(PresentTimeOfDay());
    // "No Action" gives way to the Other box; mail only where it can be sent.
    m_actionCombo.FillFromStringRange(kActionCaptionBase, 4, -1);
    if (const int none = m_actionCombo.FindItemData(kNoAction); none >= 0)
        m_actionCombo.DeleteItem(none);
    if (!IsMailAvailable()) {
        if (const int mail = m_actionCombo.FindItemData(kSendMail); mail >= 0)
            m_actionCombo.DeleteItem(mail);
    }
    if (m_actionCombo.GetCount() > 0)
        m_actionCombo.SetCurSel(0);
}

ComboBox* ReminderCtls::InfoCombo(int action)
{
    switch (action) {
    case kRunProgram: return &m_run;
    case kSendMail: return &m_mail;
    case kSendPage: return &m_pager;
    default: return nullptr;
    }
}

bool ReminderCtls::IsShown(unsigned id) const
{
    // In Qt isHidden concerns the control's own state, so a control not hidden itself counts as
    // shown even while its dialog is not yet on screen. A missing control counts as not shown.
    QWidget* control = m_dialog ? m_dialog->Item(id) : nullptr;
    return control && !control->isHidden();
}

bool ReminderCtls::SoundsOff() const { return GetIniInt(kPreferences, kDisableSound, 0) != 0; }

bool ReminderCtls::IsReminderSet() const
{
    // Two check boxes answer the same question, one for each layout, and the one belonging to the
    // present layout is read.
    return IsShown(kIdSet) ? IsChecked(m_set) : IsChecked(m_setOn);
}

// Switches the layout. A dated event shows the lead time, an undated one the reminder's own date,
// and the time field appears whenever the event has no time. An event with a date but no time
// therefore shows both lead and time.
void ReminderCtls::SetEventMoment(const Date& date, const Time& time)
{
    if (!m_dialog)
        return;
    const bool bDated = !date.IsNull();
    for (unsigned id : {kIdSetOn, kIdDate})
        m_dialog->ShowItem(id, !bDated);
    for (unsigned id : {kIdSet, kIdLead, kIdUnit, kIdAhead})
        m_dialog->ShowItem(id, bDated);
    for (unsigned id : {kIdAt, kIdTime})
        m_dialog->ShowItem(id, time.IsNull());
    if (bDated) {
        // The unit has to be read before the refill empties the list. If hours (1) were chosen and
        // the event has no time, the new list holds units 2 to 4, so the first of them, days, is
        // selected.
        const std::uint32_t unit = m_unit.GetCurSel() >= 0 ? m_unit.GetItemData() : 0;
        RefillLeadUnitCombo(time.IsNull() ? kFilterDayUnits : kFilterAllUnits, m_unit);
        // The unit chosen stays when the new list has it.
        if (m_unit.FindItemData(unit, true) < 0 && m_unit.GetCount() > 0)
            m_unit.SetCurSel(0);
    }
    UpdateEnable();
}

void ReminderCtls::UpdateEnable()
{
    if (!m_dialog)
        return;
    const bool bSet = IsReminderSet();
    constexpr unsigned kGroup[] = {kIdDate, kIdAt, kIdTime, kIdLead, kIdUnit, kIdAhead, kIdActionGroup, kIdPopup,
                                   kIdOther, kIdAction, kIdRunLabel, kIdRun, kIdMailLabel, kIdMail,
                                   kIdPagerLabel, kIdPager, kIdBrowse};
    for (unsigned id : kGroup) {
        // Controls that the host dialog does not have are passed over.
        if (m_dialog->Item(id))
            m_dialog->EnableItem(id, bSet);
    }
    // The sound controls need both a set reminder and sounds not switched off in the preferences.
    const bool bSound = bSet && !SoundsOff();
    for (unsigned id : {kIdSound, kIdPlaySound, kIdTest}) {
        if (m_dialog->Item(id))
            m_dialog->EnableItem(id, bSound);
    }
}

// Fills the controls from the given row, else from the row found by uid, else from the defaults. A
// new owner takes the default values even when a row is given. An existing owner without a row
// gets an unchecked reminder, while for a new one the setting for its owner type decides.
void ReminderCtls::Load(const Date& date, const Time& time, bool bNewOwner, std::int32_t uid, AlertsRec* given,
                        int ownerType)
{
    if (!m_alerts || !m_dialog)
        return;
    // The layout comes first because it filters the unit list that the stored unit is looked up in
    // below.
    SetEventMoment(date, time);
    m_uid = uid;
    bool bSet = true;
    // The record lives at function scope because row may point into it until its values have been
    // copied.
    std::optional<AlertsRec> found;
    AlertsRec* row = given;
    if (!row && !bNewOwner && uid > 0 && m_alerts->IsOpen() && m_alerts->FindUid(uid) == 0) {
        found.emplace(*m_alerts);
        if (found->Read() == kDbOk)
            row = &*found;
    }
    if (row && !bNewOwner) {
        const Time notify = row->GetTime(AlertsVol::kNotifyTime);
        if (!notify.IsNull())
            m_time.SetTime(notify);
        m_leadTime = row->GetShort(AlertsVol::kLeadTime);
        m_leadUnit = row->GetShort(AlertsVol::kLeadUnit);
        m_bShowPopup = row->GetShort(AlertsVol::kShowPopup) != 0;
        m_soundName = row->GetString(AlertsVol::kSoundName);
        m_action = row->GetShort(AlertsVol::kAction);
        m_actionInfo = row->GetString(AlertsVol::kActionInfo);
    } else {
        if (!row)
            bSet = bNewOwner && (ownerType == kOwnerActivity ? GetCalendarInt(kCalReminderForNewEvents) != 0
                                                             : ReminderForNewTodos());
        // Without a row to load, the uid is cleared, so DeleteReminder has nothing to delete.
        m_uid = 0;
        m_leadUnit = static_cast<std::int16_t>(GetDefaultLeadUnit());
        m_leadTime = static_cast<std::int16_t>(GetDefaultLeadTime());
        m_bShowPopup = GetShowPopup();
        m_soundName = GetDefaultSound();
        m_action = kNoAction;
        m_actionInfo.clear();
    }
    // Both boxes get the same state, so a later change of layout does not change the answer.
    SetChecked(m_set, bSet);
    SetChecked(m_setOn, bSet);
    UpdateEnable();
    if (m_unit.FindItemData(static_cast<std::uint32_t>(m_leadUnit), true) < 0) {
        if (m_unit.GetCount() > 0)
            m_unit.SetCurSel(0);
        // The number means nothing in another unit: 30 minutes on an event without a time becomes
        // 0 of the first unit left, not 30 days.
        m_leadTime = 0;
    }
    m_lead.SetValue(m_leadTime, false);
    // An empty or unknown sound name still leaves a sound selected; whether it is used depends on
    // the play box.
    if (m_sound.FindString(m_soundName, true, true) < 0 && m_sound.GetCount() > 0)
        m_sound.SetCurSel(0);
    SetChecked(m_playSound, !m_soundName.isEmpty());
    SetChecked(m_popup, m_bShowPopup);
    if (m_action != kNoAction && m_actionCombo.FindItemData(static_cast<std::uint32_t>(m_action), true) < 0) {
        m_action = kNoAction;   // an action this machine does not offer (mail without a mail system)
        m_actionInfo.clear();
    }
    SetChecked(m_other, m_action != kNoAction);
    UpdateActionControls();
    // This must follow UpdateActionControls, which puts the last used text into the box and would
    // overwrite the reminder's own.
    if (!m_actionInfo.isEmpty()) {
        if (ComboBox* info = InfoCombo(m_action); info && info->Combo())
            info->Combo()->setEditText(m_actionInfo);
    }
}

void ReminderCtls::UpdateActionControls()
{
    if (!m_dialog)
        return;
    const bool bOther = IsChecked(m_other);
    m_dialog->ShowItem(kIdAction, bOther);
    // The action is worked out afresh from the Other box and the combo, so a value set in m_action
    // beforehand does not survive unless the controls agree with it.
    m_action = bOther && m_actionCombo.GetCurSel() >= 0 ? static_cast<std::int16_t>(m_actionCombo.GetItemData())
                                                        : std::int16_t{kNoAction};
    constexpr std::pair<unsigned, unsigned> kPairs[] = {{kIdRunLabel, kIdRun}, {kIdMailLabel, kIdMail},
                                                        {kIdPagerLabel, kIdPager}};
    for (std::size_t i = 0; i < std::size(kPairs); ++i) {
        const bool bShown = m_action == kActionInfos[i].action;
        m_dialog->ShowItem(kPairs[i].first, bShown);
        m_dialog->ShowItem(kPairs[i].second, bShown);
        if (bShown) {
            // Showing a box replaces its text with the last one used for that action. Callers that
            // want to keep typed text must run SetAction first, which stores it as that last text.
            if (ComboBox* info = InfoCombo(m_action); info && info->Combo())
                info->Combo()->setEditText(kActionInfos[i].last());
        }
    }
    m_dialog->ShowItem(kIdBrowse, m_action == kRunProgram);
}

void ReminderCtls::SetAction(int index)
{
    // A negative index stands for the current selection; an index outside the list changes
    // nothing.
    const int i = index < 0 ? m_actionCombo.GetCurSel() : index;
    if (i < 0 || i >= m_actionCombo.GetCount())
        return;
    m_action = static_cast<std::int16_t>(m_actionCombo.GetItemData(i));
    ComboBox* info = InfoCombo(m_action);
    const ActionInfoDef* def = InfoDef(m_action);
    if (!info || !def)
        return;
    // The text is kept in three places: m_actionInfo for saving, the setting that
    // UpdateActionControls reads back, and the combo's own list.
    m_actionInfo = info->GetEditText();
    (void)def->setLast(m_actionInfo);
    info->LearnTypedText();
}

bool ReminderCtls::OnCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdOther:
        if (!IsClickedNotify(command.code))
            return true;
        // Being unchecked: the text typed for the action is kept first.
        if (IsShown(kIdAction))
            SetAction(m_actionCombo.GetCurSel());
        UpdateActionControls();
        return true;
    case kIdAction:
        if (IsSelChangeNotify(command.code)) {
            // The selection has already moved, while the typed text still belongs to the previous
            // action. SetAction therefore gets the previous index, and UpdateActionControls then
            // takes over the new one.
            SetAction(m_actionCombo.GetPrevSel());
            UpdateActionControls();
        }
        return true;
    case kIdSet:
    case kIdSetOn:
        if (IsClickedNotify(command.code)) {
            const bool bChecked = IsChecked(command.id == kIdSet ? m_set : m_setOn);
            // The box of the other layout follows, so IsReminderSet gives the same answer after
            // the layout changes.
            SetChecked(command.id == kIdSet ? m_setOn : m_set, bChecked);
            UpdateEnable();
        }
        return true;
    case kIdBrowse: BrowseProgram(); return true;
    case kIdTest: TestSound(); return true;
    default: return false;
    }
}

void ReminderCtls::BrowseProgram()
{
    // Linux programs carry no extension: every file can be one.
    OpenFileDlg dlg(m_dialog, QDir::currentPath(), QStringLiteral("Programs |*|"), QString(),
                    QStringLiteral("Browse"), QString(), kBrowseHelpId);
    if (dlg.Execute() && m_run.Combo())
        m_run.Combo()->setEditText(dlg.GetPathName());
}

void ReminderCtls::TestSound()
{
    if (m_sound.GetCurSel() < 0)
        return;
    if (PlayWaveSound(m_sound.GetSoundFile(), SND_SYNC))
        return;
    // A sound that cannot be played switches sounds off for every group.
    (void)WriteIniInt(kPreferences, kDisableSound, 1);
    if (m_dialog)
        m_dialog->EnableItem(kIdSound, false);
    SetChecked(m_playSound, false);
}

bool ReminderCtls::ValidateAction()
{
    // Action text matters only for a set reminder with the Other box checked; otherwise there is
    // nothing to check.
    if (!IsReminderSet() || !IsChecked(m_other))
        return true;
    ComboBox* info = InfoCombo(static_cast<std::int16_t>(m_actionCombo.GetCurSel() >= 0 ? m_actionCombo.GetItemData()
                                                                                        : 0));
    // Text of blanks alone counts as empty. The focus goes to the box concerned and false stops
    // the save.
    if (!info || info->GetEditText().trimmed().isEmpty()) {
        (void)ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(),
                             QStringLiteral("Action info cannot be blank."));
        if (info && info->Widget())
            info->Widget()->setFocus();
        return false;
    }
    // Copies the checked text into m_actionInfo, which the save methods read next.
    SetAction(-1);
    return true;
}

bool ReminderCtls::GetLead(std::int16_t& leadTime, std::int16_t& leadUnit)
{
    // On invalid input the two results stay untouched and the focus returns to the lead field.
    if (!m_lead.IsValid()) {
        QApplication::beep();
        if (m_lead.Widget())
            m_lead.Widget()->setFocus();
        return false;
    }
    leadTime = static_cast<std::int16_t>(m_lead.GetValue());
    leadUnit = static_cast<std::int16_t>(m_unit.GetCurSel() >= 0 ? m_unit.GetItemData() : 0);
    return true;
}

QString ReminderCtls::SelectedSound() const
{
    // An empty name stands for no sound, which Load turns back into an unchecked play box.
    return IsChecked(m_playSound) && m_sound.GetCurSel() >= 0 ? m_sound.GetItemText() : QString();
}

bool ReminderCtls::SaveToRow(AlertsRec& row)
{
    if (!ValidateAction())
        return false;
    std::int16_t lead = 0;
    std::int16_t unit = 0;
    if (!GetLead(lead, unit))
        return false;
    // With the Other box unchecked the row gets no action and an empty text, whatever m_actionInfo
    // still holds.
    const std::int16_t action = IsChecked(m_other) ? m_action : std::int16_t{kNoAction};
    if (row.SetString(AlertsVol::kSoundName, SelectedSound()) != kDbOk
        || row.SetShort(AlertsVol::kShowPopup, IsChecked(m_popup) ? 1 : 0) != kDbOk
        || row.SetShort(AlertsVol::kAction, action) != kDbOk
        || row.SetString(AlertsVol::kActionInfo, action != kNoAction ? m_actionInfo : QString()) != kDbOk)
        return false;
    // Sealing comes after the action and its text are in the row, and a row without an action is
    // not sealed.
    if (action != kNoAction && !ReminderActionSeal::Seal(row))
        return false;
    // The typed time goes in only if the row has no alert time and the field is shown. It must be
    // set before the reminder times are worked out, as that step reads it from the row.
    if (row.GetTime(AlertsVol::kAlertTime).IsNull() && IsShown(kIdTime)
        && row.SetTime(AlertsVol::kAlertTime, m_time.GetTime()) != kDbOk)
        return false;
    if (!SetReminderTimesInRange(row, unit, lead, row.GetDate(AlertsVol::kAlertDate),
                                 row.GetTime(AlertsVol::kAlertTime)))
        return false;
    m_bSaved = true;
    return true;
}

bool ReminderCtls::SaveActivityReminder(AgendaRec& activity)
{
    if (!m_alerts || !ValidateAction())
        return false;
    std::int16_t lead = 0;
    std::int16_t unit = 0;
    if (!GetLead(lead, unit))
        return false;
    const std::int16_t action = IsChecked(m_other) ? m_action : std::int16_t{kNoAction};
    if (!SetActivityReminder(*m_alerts, activity, lead, unit, IsChecked(m_popup), SelectedSound(), false,
                             m_time.GetTime(), action, action != kNoAction ? m_actionInfo : QString()))
        return false;
    // The reminder's uid is read back from the activity after the call has succeeded, so
    // DeleteReminder can find the row later.
    m_uid = activity.GetLong(FID_AGENDA_REMINDER);
    m_bSaved = true;
    return true;
}

bool ReminderCtls::SaveTodoReminder(Record& todo, const LinkInfo& todoLink)
{
    if (!m_alerts || !ValidateAction())
        return false;
    std::int16_t lead = 0;
    std::int16_t unit = 0;
    // The lead is read and checked only while its field is shown. For an undated to-do it stays 0,
    // and a wrong value in the hidden field cannot block the save.
    if (IsShown(kIdLead) && !GetLead(lead, unit))
        return false;
    if (!IsShown(kIdLead))
        unit = static_cast<std::int16_t>(m_unit.GetCurSel() >= 0 ? m_unit.GetItemData() : 0);
    const std::int16_t action = IsChecked(m_other) ? m_action : std::int16_t{kNoAction};
    if (!SetTodoReminder(*m_alerts, todo, todoLink, lead, unit, IsChecked(m_popup), SelectedSound(), false,
                         m_date.GetDate(), m_time.GetTime(), action, action != kNoAction ? m_actionInfo : QString()))
        return false;
    m_uid = todo.GetLong(kTodoReminderField);
    m_bSaved = true;
    return true;
}

void ReminderCtls::DeleteReminder()
{
    // FindUid returns 0 when it has found the row, and that row is the one DeleteRecord then
    // removes. Clearing m_uid afterwards makes a second call do nothing.
    if (m_uid == 0 || !m_alerts || !m_alerts->IsOpen() || m_alerts->FindUid(m_uid) != 0)
        return;
    (void)m_alerts->DeleteRecord();   // the owner's bookkeeping with it
    m_uid = 0;
    m_bSaved = true;
}
