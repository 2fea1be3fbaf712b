#pragma once
// Deleting the links of a record that was deleted. The browser layer, which
// keeps the links table, registers itself at start-up; without it there are
// no links to delete.
#include "util/Seam.h"

#include <QString>

#include <cstdint>
#include <vector>

class LinkRemover {
public:
    virtual ~LinkRemover() = default;
    // Deletes every link in which the record (table path, view type, unique id)
    // is hook or chain.
    virtual void DeleteLinks(const QString& tablePath, std::uint16_t viewType, std::int32_t uid) = 0;
    // DeleteLinks for each of many records of one table, deleted already. A
    // remover may do it as one batch; the links left must be the same.
    virtual void DeleteLinksOfRecords(const QString& tablePath, std::uint16_t viewType,
                                      const std::vector<std::int32_t>& uids)
    {
        for (const std::int32_t uid : uids)
            DeleteLinks(tablePath, viewType, uid);
    }
};

// The default has no links to delete (Seam<LinkRemover>::Set registers another).
template <> LinkRemover& Seam<LinkRemover>::Default();
