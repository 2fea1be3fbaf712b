#pragma once
// Reading the contact reminders of some days once: a day plan walks the
// reminders table's (Type, Alert Date) index from a key, one statement a row
// and a read of its own. While a ReminderRangeRead lives, those walks for
// days inside its range (a week view's panes loading day after day) go over
// rows it read in one statement a type, in the index's order, and meet the
// same rows in the same order: from the first row of the type, or from the
// first of the day, to the last row of the type dated no later than the
// range's last day. The table stays on that index while the range lives
// and is put back on its own when it ends. One range at a time; a nested one
// answers for its own range only.
#include "platform/dbengine/DbRecord.h"
#include "util/Date.h"

#include <cstdint>
#include <functional>
#include <vector>

class AlertsRec;
class AlertsVol;

class ReminderRangeRead {
public:
    ReminderRangeRead(const Date& first, const Date& last);
    ~ReminderRangeRead();
    ReminderRangeRead(const ReminderRangeRead&) = delete;
    ReminderRangeRead& operator=(const ReminderRangeRead&) = delete;

    // Walks the rows of the type from the type's first (bFromTypeStart) or
    // from the first of the day (none when the day has none), while take
    // answers true, as the index walk would: true when the living range
    // answered, false when the caller must walk the table itself (no range,
    // another table, a day outside the range, a read that failed).
    static bool Walk(AlertsVol& alerts, std::int16_t type, const Date& day, bool bFromTypeStart,
                     const std::function<bool(AlertsRec&)>& take);

private:
    struct TypeRows {
        std::int16_t type = 0;
        bool bFromTypeStart = false;
        std::vector<DbRecord> rows;
    };

    // The rows of the type, read when first asked for; nullptr when the read failed.
    TypeRows* RowsOf(AlertsVol& alerts, std::int16_t type, bool bFromTypeStart);

    // Puts the table back on the index it had before the range's first read.
    void RestoreIndex();

    Date m_first;
    Date m_last;
    AlertsVol* m_alerts = nullptr;   // the table of the rows held
    std::uint16_t m_previousIndex = 0;
    bool m_bSwitched = false;
    std::vector<TypeRows> m_types;
    ReminderRangeRead* m_previous;
};
