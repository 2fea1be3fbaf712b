/*
 * Keeps a sorted list of field numbers and a membership table indexed by them; Add updates both
 * together.
 */
#include "platform/dbengine/DbFieldSet.h"

#include <algorithm>

DbFieldSet::DbFieldSet(const std::vector<std::uint16_t>& fields)
{
    for (std::uint16_t f : fields)
        Add(f);
}

DbFieldSet::DbFieldSet(std::initializer_list<std::uint16_t> fields)
{
    for (std::uint16_t f : fields)
        Add(f);
}

void DbFieldSet::Add(std::uint16_t field)
{
    if (field == 0 || Contains(field))
        return;
    // Adding 5 to an empty set makes six entries, slot 0 unused.
    if (field >= m_member.size())
        m_member.resize(static_cast<std::size_t>(field) + 1, 0);
    m_member[field] = 1;
    m_fields.insert(std::upper_bound(m_fields.begin(), m_fields.end(), field), field);
}
