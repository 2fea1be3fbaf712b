/*
 * Holds one day's calendar in two lists: timed activities become entries placed on slot rows,
 * while untimed activities and contact reminders become items. Init and SetDate lead to Load,
 * which empties and refills both lists. The find and select methods set one current index, which
 * the setters and SaveEntry then work on. A save writes the entry to the agenda and sends a notice
 * that reloads the plan, so indexes and references into the lists do not outlast it. A second
 * index walks both lists as one sequence.
 */
#include "modules/calendar/views/DayPlan.h"

#include "db/Blob.h"
#include "framework/base/WaitCursor.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/AgendaDays.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/DaySlots.h"
#include "modules/calendar/views/ReminderRangeRead.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "platform/dbengine/DbSession.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

#include <algorithm>
#include <optional>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 203, 0);
constexpr unsigned kRecordNotFoundId = 12900;   // "Record not found."
constexpr std::int16_t kCallBackType = 0;
constexpr std::int16_t kBirthdayType = 9;
constexpr std::int16_t kCalendarViewType = 3;

// A call back or birthday of a contact: the type, no view, an owner uid and
// the owner's table.
bool IsContactReminder(Record& row, std::int16_t type)
{
    return row.GetShort(AlertsVol::kType) == type && row.GetShort(AlertsVol::kView) == 0
           && row.GetLong(AlertsVol::kObjectUid) != 0 && !row.IsBlank(AlertsVol::kFileName);
}

// The seconds from start to end, an end of 0:00 read as 24:00 and an end at
// or before the start as running over midnight.
std::uint32_t StoredLength(const Time& start, const Time& end)
{
    // Both times are capped at 24:00, so the unsigned subtraction below cannot wrap round.
    const std::uint32_t s = std::min<std::uint32_t>(start.GetSeconds(), Time::kEndOfDay);
    std::uint32_t e = std::min<std::uint32_t>(end.GetSeconds(), Time::kEndOfDay);
    if (e == 0)
        e = Time::kEndOfDay;
    // From 23:00 to 1:00 this is 1 + 24 - 23 = 2 hours. Equal times give a full 24 hours, not
    // zero.
    return s < e ? e - s : e + Time::kEndOfDay - s;
}

}   // namespace

bool HasNotes(Record& activity)
{
    // A memo never written is blank without reading it; only a stored one
    // is read, since one holding just its terminator is empty too.
    return !activity.IsBlank(FID_AGENDA_NOTES) && Blob(activity, FID_AGENDA_NOTES).HasData();
}

// A null date differs from any real one, so the first SetDate loads instead of returning early.
DayPlan::DayPlan() { m_date.SetNull(); }

bool DayPlan::Init(const Date& date, int slice, AgendaVol* volume)
{
    // The volume and slice must be in place before SetDate, because Load reads through the one and
    // places entries by the other. With a null date nothing is loaded yet.
    m_volume = volume;
    m_slice = slice;
    if (!date.IsNull())
        SetDate(date);
    return true;
}

bool DayPlan::SetDate(const Date& date)
{
    // False means the day is already held and nothing was read. Reload is the way to read the same
    // day again.
    if (date == m_date)
        return false;
    m_date = date;
    WaitCursor wait;
    return Load();
}

bool DayPlan::Reload()
{
    // Taken before Load empties the lists, so that the answer is also true when the last item has
    // just gone and the view still shows it.
    const bool bHad = HasAny();
    Load();
    return bHad || HasAny();
}

int DayPlan::GetSlotSize() const { return SlotSizeOfSlice(m_slice); }

bool DayPlan::Load()
{
    if (m_volume == nullptr)
        ReportError(kSite | __LINE__, "poAgendaVol");
    // The selection is an index into m_entries, so it is dropped with them. Callers that need it
    // back must find the entry again, for example by its uid.
    m_current = -1;
    m_entries.clear();
    m_items.clear();
    // Reminders are read first, so they stand before the untimed activities in m_items and come
    // first in the iteration.
    if (GetCalendarInt(kCalShowCallBacks) != 0)
        ReadReminderItems();
    ReadActivities();
    return true;
}

void DayPlan::ReadReminderItems()
{
    AlertsVol* alerts = GetAlertsVol();
    if (alerts == nullptr)
        return;
    std::optional<std::uint16_t> previousIndex;   // set once the walk is the table's own
    const Date today = GetToday();

    // Rows of one type from the key on, while they are contact reminders of
    // no later date; bOverdue marks those before the plan's day. A week's
    // range read answers for the days it holds.
    const auto readRows = [&](std::int16_t type, std::uint16_t nKeyFields, bool bMarkOverdue) {
        const auto take = [&](AlertsRec& row) {
            // A false answer ends the walk, which is how it stops at the first later date or at a
            // row of another type. A row with a blank message is merely passed over.
            const Date alertDate = row.GetDate(AlertsVol::kAlertDate);
            if (alertDate > m_date || !IsContactReminder(row, type))
                return false;
            if (!row.IsBlank(AlertsVol::kMessage))
                m_items.push_back(CalendarItem::FromReminder(row, bMarkOverdue && m_date > alertDate));
            return true;
        };
        if (ReminderRangeRead::Walk(*alerts, type, m_date, nKeyFields == 1, take))
            return;
        // The index is switched once at most, however many of the two reads fall back to the
        // table, and the one found here is restored at the end. When the range read answers both,
        // the index is left alone.
        if (!previousIndex) {
            previousIndex = alerts->GetCurrentIndex();
            (void)alerts->UseTypeDateIndex();
        }
        AlertsRec row(*alerts);
        row.Clear();
        (void)row.SetShort(AlertsVol::kType, type);
        (void)row.SetDate(AlertsVol::kAlertDate, m_date);
        // One key field seeks by type alone and so starts with the earliest dates. Two fields
        // start at the plan's own day.
        if (alerts->SeekKey(row, nKeyFields) != 0)
            return;
        do {
            if (row.Read() != kDbOk || !take(row))
                break;
        } while (alerts->Next() == kDbOk);
    };
    // Today's page also collects every earlier call back; past days show none.
    if (m_date >= today)
        readRows(kCallBackType, m_date == today ? 1 : 2, true);
    // Birthdays are read for past days too, and only those of the day itself, so none is marked
    // overdue.
    readRows(kBirthdayType, 2, false);
    if (previousIndex)
        (void)alerts->SwitchToIndex(*previousIndex);
}

void DayPlan::ReadActivities()
{
    ForEachActivityOfDays(*m_volume, m_date, m_date, [this](AgendaRec& row) {
        // An activity without a description appears in neither list.
        if (row.IsBlank(FID_AGENDA_DESCRIPTION))
            return;
        const Time start = row.GetTime(FID_AGENDA_START_TIME);
        // No start time means no place on the grid, so the activity goes to the untimed items.
        if (start.IsNull()) {
            m_items.push_back(CalendarItem::FromActivity(row));
            return;
        }
        DayEntry entry;
        entry.uid = static_cast<std::uint32_t>(row.GetUid());
        // SetText cuts to the same length, so setting an unchanged text again does not mark the
        // entry as changed.
        entry.text = row.GetString(FID_AGENDA_DESCRIPTION).left(kAgendaDescriptionLength);
        entry.reminderUid = row.GetLong(FID_AGENDA_REMINDER);
        entry.bHasNotes = ::HasNotes(row);
        entry.bRecurring = row.GetShort(FID_AGENDA_RECURRING) != 0;
        entry.start = start;
        entry.end = row.GetTime(FID_AGENDA_END_TIME);
        PlaceEntry(entry);
        m_entries.push_back(std::move(entry));
    });
}

void DayPlan::SetSlice(int slice)
{
    // Rows are worked out again from the held times, without reading the volume. A slot change not
    // yet saved is lost here, since start and end follow the slots only in SaveEntry.
    m_slice = slice;
    for (DayEntry& entry : m_entries)
        PlaceEntry(entry);
}

void DayPlan::PlaceEntry(DayEntry& entry) const
{
    entry.startSlot = StartSlotOf(entry.start, m_slice);
    entry.slotCount = SlotCount(entry.start, entry.end, m_slice);
}

bool DayPlan::Covers(const DayEntry& entry, int slot) const
{
    // startSlot is in slot units but slotCount is in rows of GetSlotSize() units. With a size of
    // 2, an entry at slot 16 with 3 rows covers 16 to 21, and 22 is free.
    return entry.startSlot <= slot && slot < entry.startSlot + entry.slotCount * GetSlotSize();
}

// Selects the first entry covering the slot, from index first on. Where entries overlap, passing
// the index after the last hit finds the next one. A miss clears the selection.
bool DayPlan::HitTest(int slot, int first)
{
    for (int i = std::max(first, 0); i < static_cast<int>(m_entries.size()); ++i) {
        if (Covers(m_entries[static_cast<std::size_t>(i)], slot)) {
            m_current = i;
            return true;
        }
    }
    m_current = -1;
    return false;
}

bool DayPlan::FindUid(std::uint32_t uid)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [uid](const DayEntry& e) { return e.uid == uid; });
    m_current = it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
    return m_current >= 0;
}

bool DayPlan::FindStart(int slot)
{
    // Only an entry that begins exactly at the slot matches. HitTest also finds one that merely
    // runs across it.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [slot](const DayEntry& e) { return e.startSlot == slot; });
    m_current = it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
    return m_current >= 0;
}

bool DayPlan::SelectIndex(int index)
{
    m_current = index >= 0 && index < static_cast<int>(m_entries.size()) ? index : -1;
    return m_current >= 0;
}

bool DayPlan::IsValid() const
{
    return m_current >= 0 && m_current < static_cast<int>(m_entries.size()) && m_volume != nullptr;
}

// The reference is good only until m_entries changes, which NewEntry and Load both cause.
const DayEntry& DayPlan::Current() const
{
    if (!IsValid())
        ReportError(kSite | __LINE__, "IsValid()");
    return m_entries[static_cast<std::size_t>(m_current)];
}

DayEntry& DayPlan::CurrentEntry() { return const_cast<DayEntry&>(Current()); }

void DayPlan::SetPainted(bool bPainted) { CurrentEntry().bPainted = bPainted; }

bool DayPlan::SetText(const QString& text, bool bSave)
{
    DayEntry& entry = CurrentEntry();
    const QString kept = text.left(kAgendaDescriptionLength);
    if (kept != entry.text) {
        entry.text = kept;
        entry.bChanged = true;
    }
    // With bSave the entry is written and the notice sent at once. Without it the change waits,
    // marked by bChanged, so several setters can share one save.
    return bSave ? SaveEntry(true, false) : true;
}

bool DayPlan::SetSlotCount(int count, bool bSave)
{
    DayEntry& entry = CurrentEntry();
    // An entry keeps at least one row, or Covers could never match it and it could not be hit.
    count = std::max(count, 1);
    if (count != entry.slotCount) {
        entry.slotCount = count;
        entry.bChanged = true;
    }
    return bSave ? SaveEntry(true, false) : true;
}

bool DayPlan::SetStartSlot(int slot, bool bSave)
{
    DayEntry& entry = CurrentEntry();
    if (slot != entry.startSlot) {
        entry.startSlot = slot;
        entry.bChanged = true;
    }
    return bSave ? SaveEntry(true, false) : true;
}

bool DayPlan::SaveEntry(bool bNotify, bool bInsert)
{
    DayEntry& entry = CurrentEntry();
    // Zero stays here when the save fails. On success, even with nothing to write, it holds the
    // entry's uid, by which callers can find the entry after the reload.
    m_lastSavedUid = 0;
    if (!entry.bChanged) {
        m_lastSavedUid = entry.uid;
        return true;
    }
    WaitCursor wait;
    // Opened before anything is written, so a failure here leaves the activity untouched.
    AlertsVol alerts;
    if (!alerts.Open())
        return false;
    AgendaRec record(*m_volume);
    const int size = GetSlotSize();
    Time newStart = SlotToTime(entry.startSlot);
    // The end of the day's last row is 24:00: an activity never crosses midnight.
    Time newEnd = SlotToEndTime(std::min(entry.startSlot + entry.slotCount * size, kEndOfDaySlot));
    bool bMoveReminder = false;
    if (!bInsert) {
        if (m_volume->FindUid(static_cast<std::int32_t>(entry.uid)) != 0 || record.Read() != kDbOk) {
            WarningBox(kRecordNotFoundId);
            return false;
        }
        const Time storedStart = record.GetTime(FID_AGENDA_START_TIME);
        const Time storedEnd = record.GetTime(FID_AGENDA_END_TIME);
        // A stored start that falls in the same slot is kept to the minute, so editing just the
        // text does not round it to the row.
        if (!storedStart.IsNull() && StartSlotOf(storedStart, m_slice) == entry.startSlot)
            newStart = storedStart;
        // With the row count unchanged the stored length is kept as well. An activity from 9:10 to
        // 9:50 moved to 14:00 ends at 14:40, and one moved to 23:40 is cut at 24:00.
        if (!storedStart.IsNull() && SlotCount(storedStart, storedEnd, m_slice) == entry.slotCount) {
            const std::uint32_t end = newStart.GetSeconds() + StoredLength(storedStart, storedEnd);
            newEnd = Time(std::min<std::uint32_t>(end, Time::kEndOfDay));
        }
        // Compared now, because the record's times are overwritten below. The reminder itself
        // moves only after Modify has succeeded.
        if (record.GetLong(FID_AGENDA_REMINDER) > 0 && (storedStart != newStart || storedEnd != newEnd))
            bMoveReminder = true;
    }
    (void)record.SetString(FID_AGENDA_DESCRIPTION, entry.text);
    (void)record.SetDate(FID_AGENDA_START_DATE, m_date);
    (void)record.SetDate(FID_AGENDA_END_DATE, m_date);
    (void)record.SetTime(FID_AGENDA_START_TIME, newStart);
    (void)record.SetTime(FID_AGENDA_END_TIME, newEnd);
    (void)record.SetShort(FID_AGENDA_VIEW, kCalendarViewType);

    bool bRemindersChanged = false;
    if (bInsert) {
        if (record.Insert(false) != 0)
            return false;
        entry.uid = static_cast<std::uint32_t>(record.GetUid());
        entry.bHasNotes = false;
        entry.bRecurring = false;
        entry.reminderUid = 0;
        // The new row is found and read back before the reminder is made from it, and read once
        // more afterwards to pick up the reminder's uid.
        if (GetCalendarInt(kCalReminderForNewEvents) != 0 && m_volume->FindUid(static_cast<std::int32_t>(entry.uid)) == 0
            && record.Read() == kDbOk && CreateDefaultActivityReminder(alerts, record, false)) {
            if (m_volume->FindUid(static_cast<std::int32_t>(entry.uid)) == 0 && record.Read() == kDbOk)
                entry.reminderUid = record.GetLong(FID_AGENDA_REMINDER);
            bRemindersChanged = true;
        }
    } else {
        const DbResult result = record.Modify();
        if (result != kDbOk) {
            // A row deleted meanwhile is not reported by the engine; a lock is.
            if (IsQuietDbResult(result))
                WarningBox(kRecordNotFoundId);
            return false;
        }
        if (bMoveReminder && RetimeActivityReminder(alerts, record, false, false))
            bRemindersChanged = true;
    }
    // The entry takes the new times only after the write. After a failed one bChanged stays set,
    // and a later save tries again.
    entry.start = newStart;
    entry.end = newEnd;
    entry.bChanged = false;
    m_lastSavedUid = entry.uid;
    if (bNotify) {
        // The notice reloads this plan too: nothing of the entry is used after it.
        NotifyAgendaChanged(nullptr);
        if (bRemindersChanged)
            NotifyAlertsChanged();
    }
    return true;
}

bool DayPlan::NewEntry(int startSlot, int slotCount, const QString& text)
{
    DayEntry entry;
    // A placeholder time: SaveEntry works out the real start and end from the slots.
    entry.start = Time();
    entry.end = entry.start;
    entry.startSlot = startSlot;
    m_entries.push_back(std::move(entry));
    m_current = static_cast<int>(m_entries.size()) - 1;
    SetText(text, false);
    SetSlotCount(slotCount, false);
    // Without the mark SaveEntry would return early, as an empty text and a single row may equal
    // what the entry already holds.
    CurrentEntry().bChanged = true;   // a new row is written even with nothing typed
    (void)SaveEntry(true, true);
    return true;
}

int DayPlan::ConflictRows() const
{
    const DayEntry& current = Current();
    const int size = GetSlotSize();
    for (int j = 0; j < static_cast<int>(m_entries.size()); ++j) {
        if (j == m_current)
            continue;
        const DayEntry& other = m_entries[static_cast<std::size_t>(j)];
        // The units by which the other entry reaches past the current start. With a size of 2,
        // another at 10 with 4 rows ends at 18. Against a current entry at 14 with 3 rows the
        // overlap is 4, so 2 rows conflict.
        const int overlap = other.startSlot + other.slotCount * size - current.startSlot;
        // The first match in list order decides. Entries that start after the current one are not
        // counted.
        if (other.startSlot <= current.startSlot && overlap > 0)
            return std::min(overlap / size, current.slotCount);
    }
    return 0;
}

void DayPlan::ClearPainted()
{
    for (DayEntry& entry : m_entries)
        entry.bPainted = false;
}

bool DayPlan::IsIterValid() const
{
    // One index runs through the items and then the entries. With 2 items and 3 entries, 0 and 1
    // are items, 2 is the first entry and 5 is past the end.
    return m_iter >= 0 && m_iter < static_cast<int>(m_items.size() + m_entries.size());
}

QString DayPlan::GetIterText() const
{
    if (!IsIterValid())
        ReportError(kSite | __LINE__, "IsIterValid()");
    const auto i = static_cast<std::size_t>(m_iter);
    return i < m_items.size() ? m_items[i].text : m_entries[i - m_items.size()].text;
}

QString DayPlan::GetIterStartText() const
{
    if (!IsIterValid())
        ReportError(kSite | __LINE__, "IsIterValid()");
    const auto i = static_cast<std::size_t>(m_iter);
    return i < m_items.size() ? m_items[i].timeText : m_entries[i - m_items.size()].start.FormatCompact();
}

QString DayPlan::GetIterEndText() const
{
    if (!IsIterValid())
        ReportError(kSite | __LINE__, "IsIterValid()");
    const auto i = static_cast<std::size_t>(m_iter);
    // Items have no end time. The empty string makes PrintDayPage print the start alone, without a
    // dash.
    return i < m_items.size() ? QString() : m_entries[i - m_items.size()].end.FormatCompact();
}
