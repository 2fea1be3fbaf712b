/*
 * Turns the fields of an alert row into the values callers work with, and back. The setters change
 * the record's buffer and none of them writes the row, so the caller has to do that afterwards.
 */
#include "modules/reminders/AlertsRec.h"

#include "modules/reminders/AlertsVol.h"

AlertsRec::AlertsRec(AlertsVol& volume) : Record(volume) {}

std::int32_t AlertsRec::GetRecurringUid() const
{
    bool ok = false;
    // The uid is kept as text: " 42 " gives 42, while an empty or non-numeric text such as "4x"
    // gives 0.
    const std::int32_t uid = GetString(AlertsVol::kRecurringUid).trimmed().toInt(&ok);
    return ok ? uid : 0;
}

DbResult AlertsRec::SetRecurringUid(std::int32_t uid)
{
    return SetString(AlertsVol::kRecurringUid, QString::number(uid));
}

QString AlertsRec::GetMessageText() const
{
    QString text = GetString(AlertsVol::kMessage);
    // Characters are replaced one for one, so a CR LF pair becomes two blanks. A message of
    // nothing but control characters ends up as blanks, not as "None".
    for (QChar& c : text) {
        if (c.unicode() < 32)
            c = u' ';
    }
    return text.isEmpty() ? QStringLiteral("None") : text;
}

LinkInfo AlertsRec::GetLinkInfo() const
{
    LinkInfo info;
    info.tableFile = GetVolume() ? GetVolume()->GetName() : QString();
    info.viewType = static_cast<std::int16_t>(AlertsVol::kViewType);
    info.uid = GetUid();
    info.description = GetMessageText();
    info.date = GetDate(AlertsVol::kAlertDate);
    info.time = GetTime(AlertsVol::kAlertTime);
    return info;
}

DbResult AlertsRec::SetFileName(const QString& path) { return SetString(AlertsVol::kFileName, path); }

std::int16_t AlertsRec::GetType() const { return GetShort(AlertsVol::kType); }

std::int16_t AlertsRec::GetOwnerType() const { return GetShort(AlertsVol::kView); }

std::int32_t AlertsRec::GetOwnerUid() const { return GetLong(AlertsVol::kObjectUid); }

DbResult AlertsRec::SilenceReminder()
{
    // The first failure ends the chain and is returned; fields set before it stay changed in the
    // buffer.
    DbResult r = SetString(AlertsVol::kSoundName, QString());
    if (r == kDbOk)
        r = SetString(AlertsVol::kActionInfo, QString());
    if (r == kDbOk)
        r = SetShort(AlertsVol::kShowPopup, 0);
    if (r == kDbOk)
        r = SetShort(AlertsVol::kAction, 0);
    return r;
}
