/*
 * Turns an activity record into the text and the link descriptor that name it elsewhere. The work
 * is done in two free functions that take any Record, and the class methods pass themselves to
 * these.
 */
#include "modules/calendar/AgendaRec.h"

#include "browser/links/LinkInfo.h"
#include "db/Volume.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaVol.h"

AgendaRec::AgendaRec(AgendaVol& volume) : Record(volume) {}

AgendaRec::AgendaRec(Volume& volume) : Record(volume) {}

QString AgendaRec::GetDescription() const { return BuildActivityDescription(*this); }

LinkInfo AgendaRec::GetLinkInfo() const { return BuildActivityLinkInfo(*this); }

QString BuildActivityDescription(const Record& record)
{
    QString text = record.GetString(FID_AGENDA_DESCRIPTION);
    // Each control character becomes one blank, so the length stays: a description of one line
    // break gives a single blank and not "None", which is kept for an empty text.
    for (QChar& c : text) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    if (text.isEmpty())
        return QStringLiteral("None");
    return text;
}

LinkInfo BuildActivityLinkInfo(const Record& record)
{
    LinkInfo info;
    // A record without a volume leaves the table file as LinkInfo set it up.
    if (const Volume* volume = record.GetVolume())
        info.tableFile = volume->GetName();
    info.viewType = static_cast<std::int16_t>(AgendaVol::kViewType);
    info.uid = record.GetUid();
    info.description = BuildActivityDescription(record);
    info.date = record.GetDate(FID_AGENDA_START_DATE);
    info.time = record.GetTime(FID_AGENDA_START_TIME);
    return info;
}
