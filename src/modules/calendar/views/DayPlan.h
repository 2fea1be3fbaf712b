#pragma once
// The model of one day of one calendar, with no window: the day's timed
// activities placed on the rows of the day grid (DayEntry) and everything
// without a time (call backs, birthdays, untimed activities; CalendarItem).
//
// A load reads the day through the AGENDA primary key's range of the day
// (and, when call backs are shown, the day's ALERTS rows on their type and
// date index) and replaces both lists, so indexes into them hold only until
// the next load. The untimed items come as call backs (by alert date),
// birthdays, then untimed activities; the entries by start time, then text.
//
// The current entry is the one the accessors and the Set operations work
// on; asking for it when there is none is an internal error. Edits are
// written back by SaveEntry, which keeps what the edit did not touch: an
// unmoved start keeps its stored minute, an unchanged length its stored end.
#include "modules/calendar/views/CalendarItem.h"
#include "modules/calendar/views/DayEntry.h"
#include "util/Date.h"

#include <QString>

#include <cstdint>
#include <vector>

class AgendaVol;

class DayPlan {
public:
    DayPlan();
    DayPlan(const DayPlan&) = delete;
    DayPlan& operator=(const DayPlan&) = delete;

    // Binds the volume (borrowed) and the slice, and loads the date unless null.
    bool Init(const Date& date, int slice, AgendaVol* volume);
    // False, and nothing done, for the day already shown; else loads it.
    bool SetDate(const Date& date);
    // Loads the same day again; true when it had or has anything (repaint).
    bool Reload();
    bool Load();
    // Places every entry again for the new slice.
    void SetSlice(int slice);

    Date GetDate() const { return m_date; }
    int GetSlice() const { return m_slice; }
    int GetSlotSize() const;
    AgendaVol* GetVolume() const { return m_volume; }
    bool HasAny() const { return !m_entries.empty() || !m_items.empty(); }

    const std::vector<DayEntry>& Entries() const { return m_entries; }
    const std::vector<CalendarItem>& UntimedItems() const { return m_items; }
    // The rows an entry covers: its start slot to start + count x slot size.
    bool Covers(const DayEntry& entry, int slot) const;

    // Selecting the current entry; each answers whether one was found, and
    // none found leaves no current entry.
    bool HitTest(int slot, int first);   // the first at or after first covering slot
    bool FindUid(std::uint32_t uid);
    bool FindStart(int slot);            // the first starting on slot
    bool SelectIndex(int index);
    bool IsValid() const;
    int GetCurrentIndex() const { return m_current; }
    void ClearCurrent() { m_current = -1; }

    // The current entry (an internal error without one).
    const DayEntry& Current() const;
    std::uint32_t GetUid() const { return Current().uid; }
    int GetStartSlot() const { return Current().startSlot; }
    int GetSlotCount() const { return Current().slotCount; }
    QString GetText() const { return Current().text; }
    Time GetStartTime() const { return Current().start; }
    bool HasReminder() const { return Current().reminderUid > 0; }
    bool HasNotes() const { return Current().bHasNotes; }
    bool IsRecurring() const { return Current().bRecurring; }
    bool IsPainted() const { return Current().bPainted; }
    void SetPainted(bool bPainted);

    // Each stores the value and marks the entry changed when it differs; with
    // bSave the entry is then written (SaveEntry) and its answer given.
    bool SetText(const QString& text, bool bSave);
    bool SetSlotCount(int count, bool bSave);
    bool SetStartSlot(int slot, bool bSave);
    // Writes the current entry (bInsert: as a new row); true when written or
    // unchanged. A row gone from the table or locked by another user answers
    // false after a message, and the entry keeps its change.
    bool SaveEntry(bool bNotify, bool bInsert);
    // A new activity on the rows given, written at once; false only when it
    // could not be added to the list.
    bool NewEntry(int startSlot, int slotCount, const QString& text);
    // The uid the last SaveEntry wrote (the reload its notice causes may
    // have replaced the entry by then).
    std::uint32_t LastSavedUid() const { return m_lastSavedUid; }
    // The current entry's rows that an entry starting no later overlaps.
    int ConflictRows() const;
    void ClearPainted();

    // Every item of the day: the untimed items, then the entries.
    void ResetIter() { m_iter = 0; }
    void NextIter() { ++m_iter; }
    bool IsIterValid() const;
    QString GetIterText() const;
    QString GetIterStartText() const;
    QString GetIterEndText() const;

private:
    void PlaceEntry(DayEntry& entry) const;
    DayEntry& CurrentEntry();
    void ReadReminderItems();
    void ReadActivities();

    Date m_date;
    int m_current = -1;
    int m_slice = 1;
    AgendaVol* m_volume = nullptr;
    std::vector<DayEntry> m_entries;
    std::vector<CalendarItem> m_items;
    int m_iter = 0;
    std::uint32_t m_lastSavedUid = 0;
};
