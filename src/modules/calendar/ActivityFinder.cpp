#include "modules/calendar/ActivityFinder.h"

#include "db/Record.h"
#include "db/Volume.h"

#include <algorithm>

bool ActivityFinder::Matches(Volume& agenda) const
{
    Record rec(agenda);
    if (rec.Read() != kDbOk)
        return false;
    const QString description = rec.GetString(kDescriptionField);
    return m_bSubstring ? description.contains(m_text, Qt::CaseInsensitive)
                        : description.startsWith(m_text, Qt::CaseInsensitive);
}

std::int32_t ActivityFinder::FindNext(Volume& agenda, const QString& text, bool bSubstring, std::int32_t afterSeqNo)
{
    if (text.isEmpty())
        return 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_bValid || m_text != text || m_bSubstring != bSubstring) {
            m_text = text;
            m_bSubstring = bSubstring;
            if (agenda.FindAllMatches(kDescriptionField, text, bSubstring, m_hits) != kDbOk)
                return 0;
            m_recordCount = agenda.GetRecordCount();
            m_bValid = true;
            attempt = 1;   // a fresh list is not asked again
        }
        const auto next = std::upper_bound(m_hits.begin(), m_hits.end(), std::max(afterSeqNo, 0));
        if (next == m_hits.end()) {
            // Records added since may lie beyond the last kept hit.
            if (attempt == 0 && agenda.GetRecordCount() != m_recordCount) {
                m_bValid = false;
                continue;
            }
            return 0;
        }
        if (agenda.GoToSeqNo(*next) == kDbOk && Matches(agenda))
            return *next;
        m_bValid = false;   // the table changed under the kept hits
    }
    return 0;
}
