#pragma once
// The filters of a table in the FILTER table: listed by name, loaded by uid,
// saved (a new filter gets its uid), deleted. The FILTER table is opened on
// first use when the start-up has not opened it.
#include "browser/view/RowFilter.h"

#include <optional>
#include <vector>

class Volume;

// The key the FILTER table files the table's filters under: its file name.
QString FilterTableKey(Volume& table);
// The table's filters, by name; a record whose expressions cannot be read is left out.
std::vector<RowFilter> ListFilters(Volume& table);
std::optional<RowFilter> LoadFilter(Volume& table, std::int32_t uid);
// Writes the filter (a new record when its uid is 0, then given its uid).
[[nodiscard]] bool SaveFilter(Volume& table, RowFilter& filter);
[[nodiscard]] bool DeleteFilter(std::int32_t uid);
// Whether another filter of the table already has the name (without regard to case).
[[nodiscard]] bool FilterNameTaken(Volume& table, const QString& name, std::int32_t exceptUid);
