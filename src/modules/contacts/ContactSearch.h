#pragma once
// Contacts found by a part of their company name, without regard to case:
// the table layer's contains search (Find's, over the whole table in one
// engine query), the part taken literally and bound, never a pattern or SQL.
#include <cstdint>
#include <optional>
#include <vector>

class QString;
class Volume;

// The unique ids of the contacts of the open table whose Company contains
// the part (folded as the engine folds, also beyond ASCII), in the table's
// order; the table stands on the last one found. None when the table is not
// open or a search fails.
std::optional<std::vector<std::int32_t>> FindContactsByCompany(Volume& table, const QString& part);
