#pragma once
// Find Activity's search: the activities whose Description begins with a
// text, or contains it, without regard to case, in the table's order. The
// hits of one text are found by one query over the whole table (a pass over
// its rows, not a walk of an index with a lookup per row) that also takes
// what the dialog needs of each (its start date and unique id), and are kept,
// so that Find Next walks them one by one without reading a record while the
// table's change stamp says nothing changed. Once something changed, a kept
// hit is read again and checked: one that no longer matches, the end of the
// hits after a change, or a change of the calendar (Forget) makes the next
// search ask the table again.
#include "platform/dbengine/DbTypes.h"
#include "util/Date.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class Record;
class Volume;

class ActivityFinder {
public:
    static constexpr std::uint16_t kDescriptionField = 3;

    // One activity found: its row number (as Volume::GetSeqNo counts it), its
    // start date and its unique id.
    struct Hit {
        std::int32_t seqNo = 0;
        Date start;
        std::int32_t uid = 0;
    };

    // The first hit after the row afterSeqNo (0: from the first); the
    // volume is left on it. None when there is none.
    std::optional<Hit> FindNext(Volume& agenda, const QString& text, bool bSubstring, std::int32_t afterSeqNo);
    void Forget() { m_bValid = false; }

private:
    bool Ask(Volume& agenda);
    bool Matches(Record& found) const;

    QString m_text;
    bool m_bSubstring = false;
    bool m_bValid = false;
    std::vector<std::int32_t> m_hits;                   // row numbers, ascending
    std::vector<std::optional<std::int32_t>> m_values;  // start date and uid of each hit
    std::optional<DbChangeStamp> m_stamp;               // the table's when the hits were found
};
