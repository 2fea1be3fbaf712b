#include "modules/calendar/ActivityTransfer.h"

#include "browser/links/LinkOps.h"
#include "folders/FolderPoolVol.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"

namespace {

// The source's links repeated for the copy, but for the one to the source's
// own reminder row (CopyRecord linked the copy to its new row).
bool CopyActivityLinks(const LinkInfo& source, const LinkInfo& copy, std::int32_t reminderUid)
{
    for (const LinkRow& row : LinksOfRecord(source)) {
        if (!row.bOtherIsHook && reminderUid != 0 && row.other.uid == reminderUid)
            continue;
        const LinkInfo& hook = row.bOtherIsHook ? row.other : copy;
        const LinkInfo& chain = row.bOtherIsHook ? copy : row.other;
        if (CreateLink(hook, chain, row.bLinkOnly) != 0)
            return false;
    }
    return true;
}

}   // namespace

TransferResult TransferActivity(AgendaVol& source, const QString& targetFile, bool bMove)
{
    const std::optional<QString> path = ResolveFolderFile(targetFile);
    if (!path)
        return TransferResult::kTargetRefused;
    AgendaRec activity(source);
    if (activity.Read() != kDbOk)
        return TransferResult::kCopyFailed;
    return TransferActivityToTable(activity, *path, bMove, false);
}

TransferResult TransferActivityToTable(AgendaRec& activity, const QString& targetPath, bool bMove,
                                       bool bRetimeReminder)
{
    Volume* source = activity.GetVolume();
    if (!source)
        return TransferResult::kCopyFailed;
    const LinkInfo sourceInfo = activity.GetLinkInfo();
    const std::int32_t reminderUid = activity.GetLong(FID_AGENDA_REMINDER);

    AgendaVol target(targetPath);
    if (!target.Open())
        return TransferResult::kTargetFailed;
    const auto finish = [&](TransferResult result) {
        (void)target.Close();   // a short-lived cursor; a failure is reported inside
        return result;
    };
    if (target.CopyRecord(activity) != 0)
        return finish(TransferResult::kCopyFailed);
    AgendaRec copy(target);
    if (copy.Read() != kDbOk)
        return finish(TransferResult::kCopyFailed);
    const std::int32_t copyUid = copy.GetUid();
    auto undoCopy = [&] {
        if (target.FindUid(copyUid) == 0)
            (void)target.DeleteRecord();   // its reminder row and links go with it
    };
    // The copied reminder row still reminds of the moment the source had.
    AlertsVol* alerts = GetAlertsVol();
    if (bRetimeReminder && alerts && alerts->IsOpen() && copy.GetLong(FID_AGENDA_REMINDER) != 0)
        (void)RetimeActivityReminder(*alerts, copy, false, false);   // declined: the copy goes without
    if (!CopyActivityLinks(sourceInfo, copy.GetLinkInfo(), reminderUid)) {
        undoCopy();
        return finish(TransferResult::kCopyFailed);
    }
    if (bMove && (source->FindUid(sourceInfo.uid) != 0 || source->DeleteRecord() != kDbOk)) {
        undoCopy();
        return finish(TransferResult::kDeleteFailed);
    }
    NotifyAgendaChanged(nullptr);
    NotifyAlertsChanged();
    return finish(TransferResult::kDone);
}
