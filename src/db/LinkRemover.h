#pragma once
// Deleting the links of a record that was deleted. The browser layer, which
// keeps the links table, registers itself at start-up; without it there are
// no links to delete.
#include "util/Seam.h"

#include <QString>

#include <cstdint>

class LinkRemover {
public:
    virtual ~LinkRemover() = default;
    // Deletes every link in which the record (table path, view type, unique id)
    // is hook or chain.
    virtual void DeleteLinks(const QString& tablePath, std::uint16_t viewType, std::int32_t uid) = 0;
};

// The default has no links to delete (Seam<LinkRemover>::Set registers another).
template <> LinkRemover& Seam<LinkRemover>::Default();
