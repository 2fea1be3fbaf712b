/*
 * Lets the user change one reminder row, found by its uid, through the shared reminder controls.
 * InitControls finds and reads the row and fills the controls; commands then go to the controls
 * until CheckOK brings their settings back into the row's buffer. The table is written unless
 * those settings came out the same. Read takes no uid, so the find has to come before it.
 */
#include "modules/calendar/ReminderDlg.h"

#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/BirthdaySeries.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"

#include <QTimer>

namespace {

template <std::size_t N, std::size_t M>
constexpr std::array<CtrlSpec, N + M> Join(const std::array<CtrlSpec, N>& a, const std::array<CtrlSpec, M>& b)
{
    std::array<CtrlSpec, N + M> all{};
    for (std::size_t i = 0; i < N; ++i)
        all[i] = a[i];
    for (std::size_t i = 0; i < M; ++i)
        all[N + i] = b[i];
    return all;
}

constexpr std::array<CtrlSpec, 3> kButtons = {{
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 4},
}};
// The group fills rows 0 to 8 of columns 0 to 3, so the buttons stand beside it in column 4; 22
// and 3 make 25 controls.
constexpr auto kControls = Join(ReminderCtls::Controls("Set re&minder on", "Set re&minder", 0), kButtons);
constexpr DialogTemplate kTemplate{.id = ReminderDlg::kTemplateId, .caption = "Reminder", .controls = kControls};

}  // namespace

ReminderDlg::ReminderDlg(QWidget* parent, AlertsVol& alerts, std::int32_t uid)
    : Dialog(parent, kTemplate), m_alerts(alerts), m_row(alerts), m_uid(uid)
{
}

unsigned ReminderDlg::InitControls()
{
    if (!m_alerts.IsOpen() || m_alerts.FindUid(m_uid) != 0 || m_row.Read() != kDbOk) {
        (void)ErrorBox("Unable to find reminder %ld.", static_cast<long>(m_uid));
        // The dialog is still being set up here, so the close is queued and runs once control is
        // back in the event loop.
        QTimer::singleShot(0, this, [this] { EndDialog(IDCANCEL); });
        return 0;
    }
    m_ctls.Init(this, &m_alerts);
    m_ctls.Load(m_row.GetDate(AlertsVol::kAlertDate), m_row.GetTime(AlertsVol::kAlertTime), false, m_uid, &m_row,
                ReminderCtls::kOwnerReminder);
    return 0;
}

void ReminderDlg::OnUnhandledCommand(const CommandRecord& command) { (void)m_ctls.OnCommand(command); }

bool ReminderDlg::CheckOK()
{
    // Stays true for a reminder switched off: the silenced row is written without a comparison.
    bool bChanged = true;
    if (m_ctls.IsReminderSet()) {
        // Copied first, because SaveToRow overwrites the buffer these values come from.
        const Date notifyDate = m_row.GetDate(AlertsVol::kNotifyDate);
        const Time notifyTime = m_row.GetTime(AlertsVol::kNotifyTime);
        const std::int16_t popup = m_row.GetShort(AlertsVol::kShowPopup);
        const QString sound = m_row.GetString(AlertsVol::kSoundName);
        const std::int16_t action = m_row.GetShort(AlertsVol::kAction);
        const QString info = m_row.GetString(AlertsVol::kActionInfo);
        if (!m_ctls.SaveToRow(m_row))
            return false;
        // Sound and action text compare without case, so Ding.wav turned into ding.wav alone
        // writes nothing.
        bChanged = notifyDate != m_row.GetDate(AlertsVol::kNotifyDate)
                   || notifyTime != m_row.GetTime(AlertsVol::kNotifyTime)
                   || popup != m_row.GetShort(AlertsVol::kShowPopup)
                   || sound.compare(m_row.GetString(AlertsVol::kSoundName), Qt::CaseInsensitive) != 0
                   || action != m_row.GetShort(AlertsVol::kAction)
                   || info.compare(m_row.GetString(AlertsVol::kActionInfo), Qt::CaseInsensitive) != 0;
    } else if (m_row.SilenceReminder() != kDbOk) {
        return false;
    }
    if (!bChanged)
        return true;
    // A birthday goes through its series instead of Modify. IsChanged turns true only after a
    // successful write; an unchanged OK returned earlier with it still false.
    const bool bWritten = m_row.GetType() == kReminderBirthday ? UpdateBirthdaySeries(m_row) : m_row.Modify() == kDbOk;
    m_bChanged = bWritten;
    return bWritten;
}
