#pragma once
// A walk over a table's indexes, primary first: the index id, key fields and
// display name of each. The list is taken when the walk starts.
#include "platform/dbengine/DbTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

class Volume;

class KeyIter {
public:
    // Takes the table's index list and stands on its first entry.
    explicit KeyIter(Volume& table);

    static bool IsPrimary(std::uint16_t uKey) { return uKey == 0; }

    bool IsValid() const;
    void First();
    void Next();
    // Makes the current entry readable; internal error when not valid.
    void Fetch();
    void Close();

    // Values of the current entry; internal error when none is fetched.
    std::uint16_t GetIndexId() const;
    std::uint16_t GetFirstField() const;
    std::uint16_t GetFieldCount() const;
    const std::vector<std::uint16_t>& GetFields() const;
    // The key fields' display names joined by " + ".
    QString GetName() const;
    const DbIndexDesc& GetDesc() const;

private:
    std::int32_t m_position = 1;
    const DbIndexDesc* m_pidxDesc = nullptr;
    Volume* m_table;
    std::vector<DbIndexDesc> m_list;
    bool m_bOpen = false;
};
