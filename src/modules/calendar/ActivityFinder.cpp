#include "modules/calendar/ActivityFinder.h"

#include "db/Record.h"
#include "db/Volume.h"
#include "modules/calendar/AgendaFields.h"

#include <algorithm>

namespace {

// What the pass takes of each hit, in this order.
const std::vector<std::uint16_t> kHitFields = {FID_AGENDA_START_DATE, FID_AGENDA_UID};

}   // namespace

bool ActivityFinder::Matches(Record& found) const
{
    if (found.Read() != kDbOk)
        return false;
    const QString description = found.GetString(kDescriptionField);
    return m_bSubstring ? description.contains(m_text, Qt::CaseInsensitive)
                        : description.startsWith(m_text, Qt::CaseInsensitive);
}

bool ActivityFinder::Ask(Volume& agenda)
{
    // The stamp before the pass: a write that lands during it shows as a change.
    DbChangeStamp stamp;
    m_stamp.reset();
    if (agenda.GetChangeStamp(stamp))
        m_stamp = stamp;
    m_bValid = agenda.FindAllMatches(kDescriptionField, m_text, m_bSubstring, kHitFields, m_hits, m_values) == kDbOk
               && m_values.size() == m_hits.size() * kHitFields.size();
    return m_bValid;
}

std::optional<ActivityFinder::Hit> ActivityFinder::FindNext(Volume& agenda, const QString& text, bool bSubstring,
                                                            std::int32_t afterSeqNo)
{
    if (text.isEmpty())
        return std::nullopt;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_bValid || m_text != text || m_bSubstring != bSubstring) {
            m_text = text;
            m_bSubstring = bSubstring;
            if (!Ask(agenda))
                return std::nullopt;
            attempt = 1;   // a fresh list is not asked again
        }
        DbChangeStamp now;
        const bool bUnchanged = m_stamp && agenda.GetChangeStamp(now) && now == *m_stamp;
        const auto next = std::upper_bound(m_hits.begin(), m_hits.end(), std::max(afterSeqNo, 0));
        if (next == m_hits.end()) {
            // Records added or changed since may lie beyond the last kept hit.
            if (attempt == 0 && !bUnchanged) {
                m_bValid = false;
                continue;
            }
            return std::nullopt;
        }
        if (agenda.GoToSeqNo(*next) == kDbOk) {
            if (bUnchanged) {
                const std::size_t at = static_cast<std::size_t>(next - m_hits.begin()) * kHitFields.size();
                const std::optional<std::int32_t>& start = m_values[at];
                // A blank start date reads as today (Date()), as the record's would.
                return Hit{*next, start ? Date(*start) : Date(), m_values[at + 1].value_or(0)};
            }
            Record found(agenda);
            if (Matches(found))
                return Hit{*next, found.GetDate(FID_AGENDA_START_DATE), found.GetUid()};
        }
        m_bValid = false;   // the table changed under the kept hits
    }
    return std::nullopt;
}
