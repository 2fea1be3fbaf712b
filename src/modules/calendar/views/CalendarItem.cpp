/*
 * Turns an activity record, a reminder row or a day plan's current entry into the one item form
 * the calendar shows. The three builders fill only what their source holds, and pass their text
 * through CalendarItemText, which bounds its length and makes it fit for one line. The record or
 * plan must already stand on the wanted row.
 */
#include "modules/calendar/views/CalendarItem.h"

#include "db/Blob.h"
#include "db/Record.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/views/DayPlan.h"
#include "modules/reminders/AlertsVol.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

#include <algorithm>

namespace {

constexpr std::int16_t kBirthdayType = 9;

}   // namespace

QString CalendarItemText(const QString& text)
{
    // Most texts hold no control character: they are shared, not copied.
    QString out = text.left(kAgendaDescriptionLength);
    const auto control = std::find_if(out.cbegin(), out.cend(), [](QChar c) { return c.unicode() < 32; });
    if (control == out.cend())
        return out;
    // Kept as an offset, since data() may detach the string and leave the iterator pointing into
    // the old buffer. The length stays the same: a carriage return and line feed become two
    // spaces.
    const qsizetype first = control - out.cbegin();
    for (QChar* c = out.data() + first, *end = out.data() + out.size(); c != end; ++c) {
        if (c->unicode() < 32)
            *c = QLatin1Char(' ');
    }
    return out;
}

CalendarItem CalendarItem::FromActivity(Record& activity, QHash<std::uint32_t, QString>* timeTexts)
{
    CalendarItem item;
    item.uid = static_cast<std::uint32_t>(activity.GetUid());
    item.text = CalendarItemText(activity.GetString(FID_AGENDA_DESCRIPTION));
    const Time start = activity.GetTime(FID_AGENDA_START_TIME);
    if (!start.IsNull()) {
        // The caller may lend a table of texts by start second, so that activities starting at the
        // same time are formatted once. Its entries are not refreshed here. A null start leaves
        // the text empty.
        if (timeTexts == nullptr) {
            item.timeText = start.FormatCompact().left(19);
        } else if (const auto known = timeTexts->constFind(start.GetSeconds()); known != timeTexts->cend()) {
            item.timeText = *known;
        } else {
            item.timeText = start.FormatCompact().left(19);
            timeTexts->insert(start.GetSeconds(), item.timeText);
        }
    }
    item.bHasNotes = HasNotes(activity);
    item.reminder = activity.GetLong(FID_AGENDA_REMINDER) != 0 ? 1 : 0;
    item.bRecurring = activity.GetShort(FID_AGENDA_RECURRING) != 0;
    return item;
}

CalendarItem CalendarItem::FromReminder(Record& reminder, bool bOverdue)
{
    CalendarItem item;
    item.uid = static_cast<std::uint32_t>(reminder.GetUid());
    item.text = CalendarItemText(reminder.GetString(AlertsVol::kMessage));
    // A pop-up or a sound counts as 1 whatever the action; otherwise the action's own code stands.
    // With neither of them, a mail action gives 2 and no action gives 0.
    if (reminder.GetShort(AlertsVol::kShowPopup) != 0 || !reminder.IsBlank(AlertsVol::kSoundName))
        item.reminder = 1;
    else
        item.reminder = reminder.GetShort(AlertsVol::kAction);
    item.bRecurring = reminder.GetShort(AlertsVol::kRecurring) != 0;
    item.bOverdue = bOverdue;
    // Every type other than 9 is taken as a call back.
    item.kind = reminder.GetShort(AlertsVol::kType) == kBirthdayType ? CalendarItemKind::Birthday
                                                                      : CalendarItemKind::CallBack;
    return item;
}

CalendarItem CalendarItem::FromEntry(const DayPlan& plan)
{
    // Current is meaningful only while the plan stands on an entry, so a plan already past its end
    // is reported.
    if (!plan.IsValid())
        ReportError(MakeErrorCode(kLibModules, 202, __LINE__), "poIter->IsValid()");
    const DayEntry& entry = plan.Current();
    CalendarItem item;
    item.uid = entry.uid;
    item.text = CalendarItemText(entry.text);
    item.timeText = entry.start.FormatCompact().left(19);
    item.bHasNotes = entry.bHasNotes;
    item.reminder = entry.reminderUid > 0 ? 1 : 0;
    item.bRecurring = entry.bRecurring;
    return item;
}
