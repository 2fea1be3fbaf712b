/*
 * Describes the FILTER table as one schema, which creation, indexing and validation all share, and
 * hands out the volume of the run; callers reach it through GetFilterVol, which asks for the
 * shared table before it returns the volume.
 */
#include "browser/find/FilterVol.h"

#include "db/SharedTableDemand.h"

namespace {

constexpr SchemaField kFields[] = {
    {"Table", "A63"}, {"Name", "A63"}, {"_Uid", "I"}, {"Expressions", "M240"},
};
// The uid closes the key, so two records with the same table and name do not clash.
constexpr std::uint16_t kKeyFields[] = {FilterVol::kTable, FilterVol::kName, FilterVol::kUid};

constexpr TableSchema kSchema{kFields, kKeyFields, FilterVol::kUid, {}, FilterVol::kUid, "Filter"};

}  // namespace

QString GetFilterTableName() { return QStringLiteral("FILTER"); }

FilterVol::FilterVol(const QString& name)
{
    SetName(name.isEmpty() ? GetFilterTableName() : name, kUid, kExpressions);
}

QString FilterVol::GetDefaultName() { return GetFilterTableName(); }

bool FilterVol::Create() { return CreateFromSchema(kSchema); }

bool FilterVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kSchema, bOnlyMissing); }

bool FilterVol::IsValidTable() { return IsValidSchemaTable(kSchema); }

template <>
FilterVol& Seam<FilterVol>::Default()
{
    static FilterVol volume;
    return volume;
}

FilterVol& GetFilterVol()
{
    NeedSharedTable(SharedTable::Filters);
    return Seam<FilterVol>::Get();
}
