#pragma once
// The tagged records of a grid: entries of {row, uid}, ordered by row, at
// most 30000. A row of -1 is a record whose row is not known yet (after a
// sort or a reload, until the rows are found again). Rows and uids are each
// tagged once; the uids are indexed so that tagging a whole table stays
// linear.
//
// The stored form (the tag part of the browse-state file): the count, each
// uid, then a 0, all 32-bit little-endian. A stored list is trusted only as
// far as it checks out: a count from 0 to the limit, no more uids than the
// bytes hold, every uid above 0.
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct TagEntry {
    std::int32_t row = -1;
    std::int32_t uid = 0;
};

class TagList {
public:
    static constexpr int kMaxTags = 30000;

    int NumTags() const { return static_cast<int>(m_entries.size()); }
    bool IsFull() const { return NumTags() >= kMaxTags; }
    const TagEntry& EntryAt(int index) const;
    // The row of an entry.
    std::int32_t TagAt(int index) const;
    const std::vector<TagEntry>& Entries() const { return m_entries; }

    // The entry with the row (row >= 0) or else with the uid; -1 when none.
    int FindTag(std::int32_t row, std::int32_t uid) const;
    bool IsRowTagged(std::int32_t row) const { return row >= 0 && FindTag(row, 0) >= 0; }
    // False when full or the row or uid is tagged already. The uid must be known.
    [[nodiscard]] bool AddTag(std::int32_t row, std::int32_t uid);
    // With shift (a row was deleted), later rows move up one. False when the
    // entry did not exist.
    [[nodiscard]] bool RemoveTag(std::int32_t row, std::int32_t uid, bool bShift);
    void Clear();

    // The row Next Tag and Previous Tag go to from the active row (wrapping
    // around); none when there are no tags or the target is the active row.
    std::optional<std::int32_t> NextTagRow(std::int32_t activeRow) const;
    std::optional<std::int32_t> PrevTagRow(std::int32_t activeRow) const;

    // After the rows moved: every row forgotten, then set again per entry.
    void ForgetRows();
    void SetRow(int index, std::int32_t row) { m_entries.at(static_cast<std::size_t>(index)).row = row; }
    // Drops the entries whose row is still unknown and orders the rest by row.
    void DropUnknownAndSort();
    // The index of the entry with the uid; -1 when none.
    int FindUid(std::int32_t uid) const;
    // Sets the rows of the entries from the records walked: next(uid, row)
    // gives one record at a time and answers false at the end; the walk
    // stops as soon as every entry has its row. Answers the entries found.
    template <class NextRecord>
    int AssignRows(NextRecord next);

    QByteArray Write() const;
    // The uids of a stored list, rows unknown; none when the bytes are damaged.
    static std::optional<TagList> Read(const QByteArray& bytes);

private:
    std::unordered_map<std::int32_t, std::size_t> IndexByUid() const;

    std::vector<TagEntry> m_entries;
    std::unordered_set<std::int32_t> m_uids;
};

template <class NextRecord>
int TagList::AssignRows(NextRecord next)
{
    const std::unordered_map<std::int32_t, std::size_t> byUid = IndexByUid();
    int found = 0;
    std::int32_t uid = 0;
    std::int32_t row = -1;
    while (found < NumTags() && next(uid, row)) {
        auto it = byUid.find(uid);
        if (it != byUid.end() && m_entries[it->second].row < 0) {
            m_entries[it->second].row = row;
            ++found;
        }
    }
    return found;
}
