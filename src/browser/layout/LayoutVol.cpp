/*
 * Describes the LAYOUT table once, as a schema, and uses that for creating it, building its
 * indexes and checking an existing one. It also provides the volume shared by the run.
 */
#include "browser/layout/LayoutVol.h"

#include "db/SharedTableDemand.h"

namespace {

// The order must match LayoutVol::Field, which counts from 1: the third entry, "_Uid", is kUid =
// 3.
constexpr SchemaField kFields[] = {
    {"_View Type", "S"}, {"Name", "A63"}, {"_Uid", "I"}, {"Enum As Text", "L"},
    {"Cell Font Name", "A31"}, {"Cell Point Size", "S"}, {"Cell Bold", "S"}, {"Cell Italic", "S"},
    {"Cell Color", "I"}, {"Header Font Name", "A31"}, {"Header Point Size", "S"}, {"Header Bold", "S"},
    {"Header Italic", "S"}, {"Header Color", "I"}, {"Number of Columns", "S"}, {"Column Info", "B1"},
};
// View type first keeps its layouts together for walking; the uid last lets two layouts share a
// type and name.
constexpr std::uint16_t kKeyFields[] = {LayoutVol::kViewType, LayoutVol::kName, LayoutVol::kUid};

constexpr TableSchema kSchema{kFields, kKeyFields, LayoutVol::kUid, {}, LayoutVol::kUid, "Layout"};

}  // namespace

QString GetLayoutTableName() { return QStringLiteral("LAYOUT"); }

LayoutVol::LayoutVol(const QString& name)
{
    SetName(name.isEmpty() ? GetLayoutTableName() : name, kUid, 0);
}

QString LayoutVol::GetDefaultName() { return GetLayoutTableName(); }

bool LayoutVol::Create() { return CreateFromSchema(kSchema); }

bool LayoutVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kSchema, bOnlyMissing); }

bool LayoutVol::IsValidTable() { return IsValidSchemaTable(kSchema); }

template <>
LayoutVol& Seam<LayoutVol>::Default()
{
    static LayoutVol volume;
    return volume;
}

LayoutVol& GetLayoutVol()
{
    // Asked for before the volume is handed out, so that a table left closed at start-up is open
    // by then.
    NeedSharedTable(SharedTable::Layouts);
    return Seam<LayoutVol>::Get();
}
