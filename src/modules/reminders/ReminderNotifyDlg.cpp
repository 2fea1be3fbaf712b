/*
 * Shows one due reminder and turns the user's button into a result. InitControls fills the labels
 * from the row, and OnDialogCommand sends each button to a handler. Every handler that succeeds
 * ends in Finish, which closes the dialog as OK, so the stored result and the link to go to tell
 * the outcomes apart. A handler that fails returns early and leaves the window open.
 */
#include "modules/reminders/ReminderNotifyDlg.h"

#include "browser/links/LinkOps.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/Clock.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/ResString.h"
#include "util/Time.h"

#include <QFontDatabase>

namespace {

using Dlg = ReminderNotifyDlg;

constexpr unsigned kIdsAt = 5143;

constexpr CtrlSpec kControls[] = {
    {.id = Dlg::kIdMessage, .kind = CtrlKind::Label, .row = 0, .col = 0, .colSpan = 4},
    {.id = Dlg::kIdNote, .kind = CtrlKind::Label, .style = kCtlHidden, .row = 1, .col = 0, .colSpan = 4},
    {.id = Dlg::kIdSchedule, .kind = CtrlKind::Label, .caption = "(Scheduled for %s", .row = 2, .col = 0, .colSpan = 4},
    {.id = Dlg::kIdOK, .kind = CtrlKind::DefButton, .caption = "OK", .row = 3, .col = 0},
    {.id = Dlg::kIdSnooze, .kind = CtrlKind::Button, .caption = "&Snooze", .row = 3, .col = 1},
    {.id = Dlg::kIdSnoozeAll, .kind = CtrlKind::Button, .caption = "Snooze &All", .row = 3, .col = 2},
    {.id = Dlg::kIdGoTo, .kind = CtrlKind::Button, .caption = "&Go To...", .row = 3, .col = 3},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 4},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Reminder Notification", .controls = kControls};

QString TypeCaption(int type)
{
    // A type outside the caption table, such as a negative one, is shown as a miscellaneous alert
    // instead of reading past the array.
    if (type < 0 || static_cast<std::size_t>(type) >= kReminderTypeCaptions.size())
        type = kReminderMiscAlert;
    const std::string_view caption = kReminderTypeCaptions[static_cast<std::size_t>(type)];
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

}   // namespace

ReminderNotifyDlg::ReminderNotifyDlg(QWidget* owner, AlertsRec& row, const QString& note)
    : Dialog(owner, kTemplate), m_row(row), m_note(note)
{
    // Over every other window, and never taking the keyboard from the one in use.
    setWindowFlags(kDialogWindowFlags | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

QString ReminderNotifyDlg::ShownMessage(const AlertsRec& row)
{
    const QString message = row.GetString(AlertsVol::kMessage).trimmed();
    // Trimming serves only the test for a blank message; a message with text is shown with its own
    // spaces.
    return message.isEmpty() ? TypeCaption(row.GetType()) : row.GetString(AlertsVol::kMessage);
}

QString ReminderNotifyDlg::ScheduleLine(const AlertsRec& row)
{
    QString line = QStringLiteral("(Scheduled for %s");
    const Time time = row.GetTime(AlertsVol::kAlertTime);
    // A reminder without a time shows the date alone, and the closing bracket follows in both
    // cases.
    if (!time.IsNull())
        line += LoadResString(kIdsAt) + time.Format(false);
    line += u')';
    // The date goes in last, by a plain replacement of the %s that has stood in the line since its
    // start.
    return line.replace(QStringLiteral("%s"), row.GetDate(AlertsVol::kAlertDate).FormatShort());
}

unsigned ReminderNotifyDlg::InitControls()
{
    SetItemText(kIdMessage, ShownMessage(m_row));
    // The template hides the note label, so without a note it is never shown.
    if (!m_note.isEmpty()) {
        SetItemText(kIdNote, m_note);
        ShowItem(kIdNote, true);
    }
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SetItemFont(kIdSchedule, &font);
    SetItemText(kIdSchedule, ScheduleLine(m_row));
    return kIdOK;
}

bool ReminderNotifyDlg::OnDialogCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdOK: Finish(kDismissed); return true;
    case kIdSnooze: Snooze(kSnoozed); return true;
    case kIdSnoozeAll: Snooze(kAllSnoozed); return true;
    case kIdGoTo: GoTo(); return true;
    default: return false;
    }
}

void ReminderNotifyDlg::Finish(int result)
{
    // Stored before the close is posted, so the result is in place when the dialog ends.
    m_result = result;
    PostOKCancel(true);
}

void ReminderNotifyDlg::Snooze(int result)
{
    // The new moment is worked out from the present time, not from the old due moment, so a
    // reminder answered hours late is still put off from now. Only the notify fields change; the
    // alert date and time stay, and ScheduleLine goes on showing the original schedule.
    const ReminderMoment due = SnoozedMoment(ClockNow(), GetDefaultSnooze());
    // This sets the fields in the caller's record and does not write the row to the table.
    if (m_row.SetDate(AlertsVol::kNotifyDate, due.notifyDate) != kDbOk
        || m_row.SetTime(AlertsVol::kNotifyTime, due.notifyTime) != kDbOk)
        return;   // the row keeps its moment; the window stays
    Finish(result);
}

void ReminderNotifyDlg::GoTo()
{
    LinkInfo hook;
    hook.viewType = -1;   // a hook of any type
    // A hook with uid 0 points to no record and is treated like a missing link.
    if (!FindHookOfChainByType(m_row.GetLinkInfo(), hook) || hook.uid == 0) {
        (void)ErrorBox("There is no link defined for this reminder.");
        return;
    }
    // Going to the link also dismisses the reminder; the hook kept here is what distinguishes it
    // from a plain OK.
    m_goTo = hook;
    Finish(kDismissed);
}
