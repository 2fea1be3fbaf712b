/*
 * Walks a copy of the table's index list by a position that counts from 1. First and Next move the
 * position and fetch the entry when there is one; the getters all read through GetDesc, which
 * insists on a fetched entry. Callers therefore test IsValid before each read.
 */
#include "db/KeyIter.h"

#include "db/Volume.h"
#include "util/ErrorReport.h"

namespace {
constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 9, 0);
}

KeyIter::KeyIter(Volume& table) : m_table(&table)
{
    // A failed listing leaves an empty walk that is invalid from the start.
    m_bOpen = table.GetIndexes(m_list) == kDbOk;
    if (!m_bOpen)
        m_list.clear();
    First();
}

bool KeyIter::IsValid() const
{
    return m_bOpen && m_position >= 1 && m_position <= static_cast<std::int32_t>(m_list.size());
}

void KeyIter::First()
{
    m_position = 1;
    m_pidxDesc = nullptr;
    if (IsValid())
        Fetch();
}

void KeyIter::Next()
{
    ++m_position;
    m_pidxDesc = nullptr;
    if (IsValid())
        Fetch();
}

void KeyIter::Fetch()
{
    TS_ASSERT(kSite | __LINE__, IsValid());
    // Points into m_list, position 1 being element 0, so the list must not change during the walk.
    m_pidxDesc = &m_list[static_cast<std::size_t>(m_position - 1)];
}

// First cannot restart the walk after this, because m_bOpen stays false.
void KeyIter::Close()
{
    m_bOpen = false;
    m_pidxDesc = nullptr;
}

const DbIndexDesc& KeyIter::GetDesc() const
{
    if (!IsValid() || !m_pidxDesc)
        ReportError(kSite | __LINE__, "IsValid() && pidxDesc");
    return *m_pidxDesc;
}

std::uint16_t KeyIter::GetIndexId() const { return GetDesc().id; }

std::uint16_t KeyIter::GetFirstField() const
{
    const DbIndexDesc& desc = GetDesc();
    return desc.fields.empty() ? 0 : desc.fields.front();
}

std::uint16_t KeyIter::GetFieldCount() const { return static_cast<std::uint16_t>(GetDesc().fields.size()); }

const std::vector<std::uint16_t>& KeyIter::GetFields() const { return GetDesc().fields; }

QString KeyIter::GetName() const
{
    const DbIndexDesc& desc = GetDesc();
    return m_table->BuildKeyName(desc.fields.data(), static_cast<int>(desc.fields.size()));
}
