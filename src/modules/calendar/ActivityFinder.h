#pragma once
// Find Activity's search: the activities whose Description begins with a
// text, or contains it, without regard to case, in the table's order. The
// hits of one text are found by one query over the whole table (a pass over
// its rows, not a walk of an index with a lookup per row) and kept, so that
// Find Next walks them one by one; a kept hit that no longer matches, the end
// of the hits when the table's count changed, or a change of the calendar
// (Forget) makes the next search ask again.
#include <QString>

#include <cstdint>
#include <vector>

class Volume;

class ActivityFinder {
public:
    static constexpr std::uint16_t kDescriptionField = 3;

    // The first hit after the row afterSeqNo (0: from the first); the
    // volume is left on it (not read) and its row number answered; 0 when
    // there is none.
    std::int32_t FindNext(Volume& agenda, const QString& text, bool bSubstring, std::int32_t afterSeqNo);
    void Forget() { m_bValid = false; }

private:
    bool Matches(Volume& agenda) const;

    QString m_text;
    bool m_bSubstring = false;
    bool m_bValid = false;
    std::vector<std::int32_t> m_hits;
    std::int32_t m_recordCount = 0;   // the table's count when the hits were found
};
