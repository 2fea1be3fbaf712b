/*
 * Decides how a due reminder is handled and carries out its action or sound. IsShownInstead is the
 * switch between the two passes: a row with an action goes to the action pass unless that test
 * sends it to the notification window. The two pass tests therefore never both accept a row, and a
 * silenced owner row is accepted by neither.
 */
#include "modules/reminders/ReminderActions.h"

#include "framework/comms/MailSession.h"
#include "framework/sound/SoundOutput.h"
#include "framework/sound/WaveSound.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderActionSeal.h"
#include "modules/reminders/ReminderPager.h"
#include "modules/reminders/ReminderTypes.h"
#include "platform/shell/Shell.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QProcess>

namespace {

constexpr unsigned kIdsProgramNotStarted = 5190;
constexpr unsigned kIdsPagingNotConfigured = 5191;

int ActionOf(const AlertsRec& row) { return row.GetShort(AlertsVol::kAction); }

bool IsShownInstead(const AlertsRec& row)
{
    const int action = ActionOf(row);
    return (action == kActionPage && !Seam<ReminderPager>::Get().IsConfigured()) || (action == kActionRunProgram && !ReminderActionSeal::IsSealed(row));
}

bool StartProgram(const QString& commandLine)
{
    // Quoted parts stay whole: editor "my notes.txt" -r gives three entries, the first being the
    // program to find and the other two its arguments.
    const QStringList argv = QProcess::splitCommand(commandLine);
    if (argv.isEmpty())
        return false;
    Shell& shell = TheShell();
    const QString path = shell.FindProgram(argv.first());
    if (path.isEmpty())
        return false;
    return shell.StartProgram(path, argv.mid(1)).has_value();
}

bool SendMail(const QString& recipients, const QString& text)
{
    return IsMailAvailable() && TheMailSession.SendMessageTo(recipients, text);
}

bool SoundsOff() { return GetIniInt(QStringLiteral("Preferences"), QStringLiteral("DisableSound"), 0) != 0; }

}   // namespace

bool IsActionPassRow(const AlertsRec& row) { return ActionOf(row) != kActionNone && !IsShownInstead(row); }

bool IsPopupPassRow(const AlertsRec& row)
{
    return (ActionOf(row) == kActionNone || IsShownInstead(row)) && !IsSilencedOwnerRow(row);
}

bool IsSilencedOwnerRow(const AlertsRec& row)
{
    const int type = row.GetType();
    const int owner = row.GetOwnerType();
    const std::int32_t ownerUid = row.GetOwnerUid();
    // Other reminder types are never silenced rows, even with no pop-up, sound or action.
    if (!IsContactCallBack(type, owner, ownerUid) && !IsContactBirthday(type, owner, ownerUid))
        return false;
    return row.GetShort(AlertsVol::kShowPopup) == 0 && row.GetString(AlertsVol::kSoundName).isEmpty()
           && ActionOf(row) == kActionNone;
}

bool RunReminderAction(const AlertsRec& row)
{
    const QString info = row.GetString(AlertsVol::kActionInfo);
    // The meaning of the action text depends on the action: a command line for a program, the
    // recipients for mail, the service and PIN for a page. Mail and pages send the reminder's
    // message as their text.
    switch (ActionOf(row)) {
    case kActionRunProgram:
        // The seal is checked here too, so a caller that skips IsActionPassRow still cannot start
        // an unsealed program.
        return ReminderActionSeal::IsSealed(row) && StartProgram(info);
    case kActionSendMail:
        return SendMail(info, row.GetString(AlertsVol::kMessage));
    case kActionPage:
        return Seam<ReminderPager>::Get().SendPage(info, row.GetString(AlertsVol::kMessage));
    default:
        return false;
    }
}

QString ShownActionNote(const AlertsRec& row)
{
    if (!IsShownInstead(row))
        return {};
    const QString info = row.GetString(AlertsVol::kActionInfo);
    if (ActionOf(row) == kActionPage)   // the service name, never the PIN after it
        return FormatResString(kIdsPagingNotConfigured, info.section(u',', 0, 0).toUtf8().constData());
    return FormatResString(kIdsProgramNotStarted, info.toUtf8().constData());
}

void PlayReminderSound(const QString& soundName)
{
    // A reminder without a sound name stays silent; the beep is only for a name that has no file
    // or whose file fails to play.
    if (soundName.isEmpty() || SoundsOff())
        return;
    const QString file = GetIniString(QStringLiteral("Sounds"), soundName, QString());
    if (file.isEmpty() || !PlayWaveSound(file, SND_SYNC))
        Seam<SoundOutput>::Get().Beep();
}
