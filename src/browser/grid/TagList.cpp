/*
 * Keeps tagged records in a vector ordered by row for binary search, beside a set holding the same
 * uids. After rows move, ForgetRows blanks them, AssignRows or SetRow fills them in, and
 * DropUnknownAndSort restores the order; row lookups and stepping between tags rely on that last
 * step. Write and Read carry the uids alone, so a list just read needs its rows assigned too.
 */
#include "browser/grid/TagList.h"

#include "browser/base/BrowserAssert.h"

#include <QtEndian>

#include <algorithm>

namespace {

// The last part is 0 so that a check can OR in its line number.
constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileTagList, 0);

auto RowLess = [](const TagEntry& e, std::int32_t row) { return e.row < row; };

}  // namespace

const TagEntry& TagList::EntryAt(int index) const
{
    BrowserCheck(index >= 0 && index < NumTags(), kSite | __LINE__, "nIndex < NumTags()");
    return m_entries[static_cast<std::size_t>(index)];
}

std::int32_t TagList::TagAt(int index) const { return EntryAt(index).row; }

int TagList::FindTag(std::int32_t row, std::int32_t uid) const
{
    BrowserCheck(row >= 0 || uid >= 1, kSite | __LINE__, "lTag >= 0 || uid >= 1");
    if (row < 0)
        return FindUid(uid);
    // Entries whose row is unknown (-1) sort first; the rest are in row order.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), row, RowLess);
    return it != m_entries.end() && it->row == row ? static_cast<int>(it - m_entries.begin()) : -1;
}

int TagList::FindUid(std::int32_t uid) const
{
    // The set answers a missing uid without the linear scan below.
    if (!m_uids.count(uid))
        return -1;
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [uid](const TagEntry& e) { return e.uid == uid; });
    return it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
}

bool TagList::AddTag(std::int32_t row, std::int32_t uid)
{
    if (IsFull() || m_uids.count(uid))
        return false;
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), row, RowLess);
    // Several entries may share the unknown row -1; a known row may not repeat.
    if (row >= 0 && it != m_entries.end() && it->row == row)
        return false;
    it = std::upper_bound(it, m_entries.end(), row,
                          [](std::int32_t r, const TagEntry& e) { return r < e.row; });
    m_entries.insert(it, TagEntry{row, uid});
    m_uids.insert(uid);
    return true;
}

bool TagList::RemoveTag(std::int32_t row, std::int32_t uid, bool bShift)
{
    // Looked up before the shift: with tags on 5 and 6, removing 5 turns 6 into 5, and a later
    // search could not tell them apart. The shift keeps the order, so the index stays valid, and
    // it runs even when the deleted row had no tag.
    const int index = FindTag(row, uid);
    if (bShift && row >= 0) {
        for (TagEntry& e : m_entries)
            if (e.row > row)
                --e.row;
    }
    if (index < 0)
        return false;
    m_uids.erase(m_entries[static_cast<std::size_t>(index)].uid);
    m_entries.erase(m_entries.begin() + index);
    return true;
}

void TagList::Clear()
{
    m_entries.clear();
    m_uids.clear();
}

std::optional<std::int32_t> TagList::NextTagRow(std::int32_t activeRow) const
{
    if (m_entries.empty())
        return std::nullopt;
    auto it = std::upper_bound(m_entries.begin(), m_entries.end(), activeRow,
                               [](std::int32_t r, const TagEntry& e) { return r < e.row; });
    // With tags on 3, 8 and 12, row 8 leads to 12 and row 12 wraps to 3. A lone tag on the active
    // row wraps to itself, which gives no target.
    const std::int32_t target = it != m_entries.end() ? it->row : m_entries.front().row;
    BrowserCheck(target >= 0, kSite | __LINE__, "lNewRow >= 0L");
    if (target == activeRow)
        return std::nullopt;
    return target;
}

std::optional<std::int32_t> TagList::PrevTagRow(std::int32_t activeRow) const
{
    if (m_entries.empty())
        return std::nullopt;
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), activeRow, RowLess);
    const std::int32_t target = it != m_entries.begin() ? std::prev(it)->row : m_entries.back().row;
    BrowserCheck(target >= 0, kSite | __LINE__, "oTagArray[nIndex]->lRow >= 0L");
    if (target == activeRow)
        return std::nullopt;
    return target;
}

void TagList::ForgetRows()
{
    // Entries keep their positions, so an index by uid still holds while rows are set again.
    for (TagEntry& e : m_entries)
        e.row = -1;
}

void TagList::DropUnknownAndSort()
{
    std::erase_if(m_entries, [this](const TagEntry& e) {
        if (e.row >= 0)
            return false;
        // The uid leaves the set too, or AddTag would refuse it later.
        m_uids.erase(e.uid);
        return true;
    });
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const TagEntry& a, const TagEntry& b) { return a.row < b.row; });
}

QByteArray TagList::Write() const
{
    // Uids 7 and 9 take 16 bytes, as 2, 7, 9, 0.
    QByteArray bytes(static_cast<qsizetype>(4 * (m_entries.size() + 2)), '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<qint32>(NumTags(), out);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        qToLittleEndian<qint32>(m_entries[i].uid, out + 4 * (i + 1));
    return bytes;   // the closing 0 is already there
}

std::optional<TagList> TagList::Read(const QByteArray& bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    const qint32 count = qFromLittleEndian<qint32>(in);
    // 12 bytes have room for two uids, so a count of 3 fails. The closing 0 is not demanded.
    if (count < 0 || count > kMaxTags || (bytes.size() - 4) / 4 < count)
        return std::nullopt;
    TagList list;
    list.m_entries.reserve(static_cast<std::size_t>(count));
    for (qint32 i = 0; i < count; ++i) {
        const qint32 uid = qFromLittleEndian<qint32>(in + 4 * (i + 1));
        if (uid < 1)
            return std::nullopt;
        // A uid stored twice is one tag.
        if (list.m_uids.insert(uid).second)
            list.m_entries.push_back(TagEntry{-1, uid});
    }
    return list;
}

std::unordered_map<std::int32_t, std::size_t> TagList::IndexByUid() const
{
    // Positions hold until entries are added, removed or sorted; AssignRows changes rows alone.
    std::unordered_map<std::int32_t, std::size_t> byUid;
    byUid.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        byUid.emplace(m_entries[i].uid, i);
    return byUid;
}
