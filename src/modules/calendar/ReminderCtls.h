#pragma once
// The group of controls with which the activity, to-do and reminder dialogs
// set a reminder: set or not, when (a lead before a dated event, or a date
// and time for one without), and what it does (pop-up, sound, a program, a
// mail or a page). A plain member of each dialog: it attaches to the
// dialog's controls by id, loads them from a row or the [Reminders]
// defaults, keeps them consistent, and stores them into a row or into the
// owner's reminder. The dialog passes its commands on to OnCommand.
#include "framework/calendar/DateCombo.h"
#include "framework/calendar/TimeCombo.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/DialogTemplate.h"
#include "framework/edits/ShortEdit.h"
#include "framework/sound/SoundCombo.h"
#include "util/Date.h"
#include "util/Time.h"

#include <QString>

#include <array>
#include <cstdint>

class AgendaRec;
class AlertsRec;
class AlertsVol;
class Dialog;
class LinkInfo;
class Record;
struct CommandRecord;

class ReminderCtls {
public:
    enum : unsigned {
        kIdSetOn = 2502, kIdDate = 1551, kIdAt = 1568, kIdTime = 1552, kIdSet = 1567, kIdLead = 1554,
        kIdUnit = 1555, kIdAhead = 1569, kIdActionGroup = 3700, kIdPopup = 1557, kIdPlaySound = 1560,
        kIdSound = 1556, kIdTest = 137, kIdOther = 608, kIdAction = 1561, kIdRunLabel = 1562, kIdRun = 1201,
        kIdMailLabel = 1563, kIdMail = 1202, kIdPagerLabel = 1564, kIdPager = 1203, kIdBrowse = 128,
    };
    enum : std::int16_t { kNoAction = 0, kRunProgram = 1, kSendMail = 2, kSendPage = 3 };
    enum : int { kOwnerActivity = 3, kOwnerReminder = 2 };
    static constexpr unsigned kActionCaptionBase = 5060;   // "No Action" .. 5063 "Send Message to Pager"

    // The group's rows from the template row firstRow on; setOn and set are
    // the captions of the two check boxes, which differ between templates.
    static constexpr std::size_t kControlCount = 22;
    static constexpr std::array<CtrlSpec, kControlCount> Controls(const char* setOn, const char* set,
                                                                  std::uint8_t firstRow);

    // Attaches and fills the controls; the reminders table is borrowed (none:
    // the group does nothing).
    void Init(Dialog* dialog, AlertsVol* alerts);
    // The lead form for an event with a date (the day-based units without a
    // time), the absolute form without one.
    void SetEventMoment(const Date& date, const Time& time);
    // Fills the controls from the row (given, or found by uid for an owner
    // that is not new), else from the defaults.
    void Load(const Date& date, const Time& time, bool bNewOwner, std::int32_t uid, AlertsRec* row, int ownerType);
    // True when the command was one of the group's.
    bool OnCommand(const CommandRecord& command);

    bool IsReminderSet() const;
    // A set reminder with an action needs its text; false after the message.
    bool ValidateAction();
    // The reminder dialogs: the settings and due moment into the row's buffer.
    bool SaveToRow(AlertsRec& row);
    // The activity's own row made or changed (SetActivityReminder).
    bool SaveActivityReminder(AgendaRec& activity);
    // A to-do's (a TODOS record and its link descriptor): the lead only while
    // the lead form is shown, the date combo's day for a to-do without a due
    // date (SetTodoReminder).
    bool SaveTodoReminder(Record& todo, const LinkInfo& todoLink);
    // The row of the group's uid deleted with its owner's bookkeeping.
    void DeleteReminder();

    // The reminders table changed through the group.
    bool IsSaved() const { return m_bSaved; }
    std::int32_t GetUid() const { return m_uid; }
    std::int16_t GetAction() const { return m_action; }
    QString GetActionInfo() const { return m_actionInfo; }
    // The lead time and unit the controls show; false when the lead is not a number in range.
    bool GetLead(std::int16_t& leadTime, std::int16_t& leadUnit);

private:
    void UpdateEnable();
    void UpdateActionControls();
    void SetAction(int index);
    bool SoundsOff() const;
    bool IsShown(unsigned id) const;
    ComboBox* InfoCombo(int action);
    QString SelectedSound() const;
    void TestSound();
    void BrowseProgram();

    Dialog* m_dialog = nullptr;
    AlertsVol* m_alerts = nullptr;
    CheckBox m_setOn;
    DateCombo m_date;
    TimeCombo m_time;
    CheckBox m_set;
    ShortEdit m_lead;
    ComboBox m_unit;
    CheckBox m_popup;
    CheckBox m_playSound;
    SoundCombo m_sound;
    CheckBox m_other;
    ComboBox m_actionCombo;
    ComboBox m_run;
    ComboBox m_mail;
    ComboBox m_pager;
    std::int32_t m_uid = 0;
    std::int16_t m_leadUnit = 0;
    std::int16_t m_leadTime = 0;
    bool m_bShowPopup = true;
    QString m_soundName;
    std::int16_t m_action = kNoAction;
    QString m_actionInfo;
    bool m_bSaved = false;
};

constexpr std::array<CtrlSpec, ReminderCtls::kControlCount> ReminderCtls::Controls(const char* setOn, const char* set,
                                                                                  std::uint8_t r)
{
    return {{
        {.id = kIdSetOn, .kind = CtrlKind::CheckBox, .caption = setOn, .row = r, .col = 0},
        {.id = kIdDate, .kind = CtrlKind::Combo, .row = r, .col = 1},
        {.id = kIdAt, .kind = CtrlKind::Label, .caption = "at", .row = r, .col = 2},
        {.id = kIdTime, .kind = CtrlKind::Combo, .row = r, .col = 3},
        {.id = kIdSet, .kind = CtrlKind::CheckBox, .caption = set, .row = std::uint8_t(r + 1), .col = 0},
        {.id = kIdLead, .kind = CtrlKind::Edit, .limit = 6, .row = std::uint8_t(r + 1), .col = 1},
        {.id = kIdUnit, .kind = CtrlKind::DropList, .row = std::uint8_t(r + 1), .col = 2},
        {.id = kIdAhead, .kind = CtrlKind::Label, .caption = "a&head", .row = std::uint8_t(r + 1), .col = 3},
        {.id = kIdActionGroup, .kind = CtrlKind::GroupBox, .caption = "Action", .row = std::uint8_t(r + 2), .col = 0, .colSpan = 4},
        {.id = kIdPopup, .kind = CtrlKind::CheckBox, .caption = "Display Pop-&Up Message", .row = std::uint8_t(r + 3), .col = 0, .colSpan = 4},
        {.id = kIdPlaySound, .kind = CtrlKind::CheckBox, .caption = "&Play Sound:", .row = std::uint8_t(r + 4), .col = 0},
        {.id = kIdSound, .kind = CtrlKind::DropList, .row = std::uint8_t(r + 4), .col = 1, .colSpan = 2},
        {.id = kIdTest, .kind = CtrlKind::Button, .caption = "T&est", .row = std::uint8_t(r + 4), .col = 3},
        {.id = kIdOther, .kind = CtrlKind::CheckBox, .caption = "&Other:", .row = std::uint8_t(r + 5), .col = 0},
        {.id = kIdAction, .kind = CtrlKind::DropList, .row = std::uint8_t(r + 5), .col = 1, .colSpan = 3},
        {.id = kIdRunLabel, .kind = CtrlKind::Label, .caption = "Progra&m to Run:", .row = std::uint8_t(r + 6), .col = 0},
        {.id = kIdRun, .kind = CtrlKind::Combo, .limit = 260, .row = std::uint8_t(r + 6), .col = 1, .colSpan = 2},
        {.id = kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = std::uint8_t(r + 6), .col = 3},
        {.id = kIdMailLabel, .kind = CtrlKind::Label, .caption = "&Mail Recipient(s):", .row = std::uint8_t(r + 7), .col = 0},
        {.id = kIdMail, .kind = CtrlKind::Combo, .limit = 260, .row = std::uint8_t(r + 7), .col = 1, .colSpan = 2},
        {.id = kIdPagerLabel, .kind = CtrlKind::Label, .caption = "<Service Na&me>,<PIN> (no space):", .row = std::uint8_t(r + 8), .col = 0},
        {.id = kIdPager, .kind = CtrlKind::Combo, .limit = 260, .row = std::uint8_t(r + 8), .col = 1, .colSpan = 2},
    }};
}
