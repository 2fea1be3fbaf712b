/*
 * Builds a record's link rows newest first, placing each link by its day number with any notes row
 * directly below it.
 */
#include "browser/LinksList.h"

#include "browser/LinkOps.h"
#include "util/ResString.h"

#include <algorithm>

namespace {

constexpr unsigned kCountId = 13006;   // "%d link(s) found"

}  // namespace

void LinksList::Load(const LinkInfo& record)
{
    m_record = record;
    m_rows.clear();
    for (const LinkRow& row : LinksOfRecord(record))
        AddRow(row.other, row.linkUid);
}

void LinksList::AddRow(const LinkInfo& link, std::int32_t linkUid)
{
    // The search skips notes rows, so a link never lands between another link and its notes. Equal
    // days go in front: with days 20 and 10 listed, another 20 becomes the first row.
    const std::int32_t day = link.date.GetDayNumber();
    // The first description row not newer than this one.
    auto at = std::find_if(m_rows.begin(), m_rows.end(),
                           [day](const Row& row) { return !row.bNotesRow && row.link.date.GetDayNumber() <= day; });
    at = m_rows.insert(at, Row{link, linkUid, false});
    if (!link.extraText.isEmpty())
        m_rows.insert(at + 1, Row{link, linkUid, true});
}

int LinksList::LinkCount() const
{
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return !row.bNotesRow; }));
}

QString LinksList::CountText() const { return FormatResString(kCountId, LinkCount()); }
