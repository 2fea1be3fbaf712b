/*
 * Keeps one flat list in which a link's description row may be followed directly by its notes row.
 * Load reads the stored links and hands each to AddRow, which places it by date. RemoveRow and
 * SetNotes first turn the given index into that of the description row, so both halves of a pair
 * change together.
 */
#include "browser/links/LinksList.h"

#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinkRecordTypes.h"
#include "framework/base/WinApp.h"
#include "util/ResString.h"

#include <algorithm>

namespace {

constexpr unsigned kCountId = 13006;   // "%d link(s) found"

}  // namespace

void LinksList::Load(const LinkInfo& record)
{
    m_record = record;
    m_rows.clear();
    // Without an application nobody can tell whether a linked record lives:
    // the links show as stored.
    const bool bRefresh = GetUpdateLinks() != 0 && WinApp::TheApp() != nullptr;
    for (LinkRow& row : LinksOfRecord(record)) {
        // The live record's description and notes; a record that is gone
        // leaves its link out.
        if (bRefresh && OpenLinkInfoDirect(row.other, kLinkFillInfo) == 0)
            continue;
        AddRow(row.other, row.linkUid);
    }
}

void LinksList::AddRow(const LinkInfo& link, std::int32_t linkUid)
{
    if (!Seam<LinkRecordTypes>::Get().IsRecordTypeEnabled(link.viewType))
        return;
    const std::int32_t day = link.date.GetDayNumber();
    // The first description row not newer than this one.
    auto at = std::find_if(m_rows.begin(), m_rows.end(),
                           [day](const Row& row) { return !row.bNotesRow && row.link.date.GetDayNumber() <= day; });
    // The search passes over notes rows, so a new row never splits a pair. With days 30 and 20 in
    // the list, a new day 20 lands at index 1; day 10 goes to the end.
    at = m_rows.insert(at, Row{link, linkUid, false});
    if (!link.extraText.isEmpty())
        m_rows.insert(at + 1, Row{link, linkUid, true});
}

int LinksList::LinkRowOf(int index) const
{
    if (index < 0 || index >= NumRows())
        return -1;
    // A notes row is only ever inserted right below its description row, so one step up is enough.
    return m_rows[static_cast<std::size_t>(index)].bNotesRow ? index - 1 : index;
}

int LinksList::RemoveRow(int index)
{
    const int row = LinkRowOf(index);
    if (row < 0)
        return -1;
    auto at = m_rows.begin() + row;
    const bool bNotes = row + 1 < NumRows() && m_rows[static_cast<std::size_t>(row) + 1].bNotesRow;
    m_rows.erase(at, at + (bNotes ? 2 : 1));
    return row;
}

void LinksList::SetNotes(int index, const QString& notes)
{
    const int row = LinkRowOf(index);
    if (row < 0)
        return;
    // This reference holds until the vector changes; the insert at the end builds its new Row from
    // it before anything moves.
    Row& link = m_rows[static_cast<std::size_t>(row)];
    link.link.extraText = notes;
    const auto next = static_cast<std::size_t>(row) + 1;
    const bool bHasNotesRow = next < m_rows.size() && m_rows[next].bNotesRow;
    if (bHasNotesRow && notes.isEmpty())
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(next));
    else if (bHasNotesRow)
        m_rows[next].link.extraText = notes;
    else if (!notes.isEmpty())
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(next), Row{link.link, link.linkUid, true});
}

int LinksList::LinkCount() const
{
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return !row.bNotesRow; }));
}

QString LinksList::CountText() const { return FormatResString(kCountId, LinkCount()); }
