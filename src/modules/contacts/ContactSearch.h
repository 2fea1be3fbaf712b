#pragma once
// Contacts found by a part of their company name, without regard to case,
// by a query in the table engine rather than a walk over the records: the
// table file is asked on its own read-only connection with the part bound
// as a parameter and the engine's case folding registered as a function.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The unique ids of the contacts of the table file whose Company contains
// the part (case folded as the engine folds), in the order they were stored;
// none when the file cannot be read as a contact table.
std::optional<std::vector<std::int32_t>> FindContactsByCompany(const QString& tablePath, const QString& part);
