#pragma once
// A set of a table's fields to read (DbCursor::Read with a field set): a
// reader that shows a few fields of many records reads those alone, and the
// record it reads into marks the others unread (DbRecord::IsRead).
//
// Field numbers count from 1; the set keeps them ascending, each once, and
// answers in O(1) whether a field is in it. A set says nothing of a table: a
// field number beyond the table's fields is passed over by the read.
#include <cstdint>
#include <initializer_list>
#include <vector>

class DbFieldSet {
public:
    DbFieldSet() = default;
    explicit DbFieldSet(const std::vector<std::uint16_t>& fields);
    DbFieldSet(std::initializer_list<std::uint16_t> fields);

    // Adds a field (0 is passed over).
    void Add(std::uint16_t field);
    bool Contains(std::uint16_t field) const { return field < m_member.size() && m_member[field] != 0; }
    bool IsEmpty() const { return m_fields.empty(); }
    // Ascending, each once.
    const std::vector<std::uint16_t>& Fields() const { return m_fields; }

    friend bool operator==(const DbFieldSet& a, const DbFieldSet& b) { return a.m_fields == b.m_fields; }

private:
    std::vector<std::uint16_t> m_fields;
    std::vector<std::uint8_t> m_member;   // [field]: 1 when in the set
};
