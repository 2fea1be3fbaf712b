/*
 * Describes one table as constant data and answers the Volume overrides from it. Creating,
 * indexing, validating and listing the duplicate fields hand the same kSchema to shared helpers,
 * so a change to the field list reaches them together. The constructor just names the table; the
 * formatter and the caption wait for SetupFields.
 */
#include "SampleTable.h"

#include "db/formatters/EnumFldFmtr.h"
#include "db/FieldDesc.h"

namespace {

// Rows must keep the order of SampleTable::Field, which counts from 1: City, the second row, is
// kCity = 2.
constexpr SchemaField kFields[] = {
    {"Name", "A30"},
    {"City", "A20"},
    {"_Uid", "I"},
    {"Born", "D"},
    {"Called", "T"},
    {"Count", "S"},
    {"Total", "I"},
    {"Amount", "$"},
    {"Price", "N"},
    {"Active", "L"},
    {"Notes", "M240"},
    {"Level", "S"},
    {"Photo", "B0"},
};
constexpr std::uint16_t kKeyFields[] = {SampleTable::kName, SampleTable::kCity, SampleTable::kUid};
constexpr std::uint16_t kDuplicateFields[] = {SampleTable::kBorn};

constexpr TableSchema kSchema{
    kFields, kKeyFields, SampleTable::kUid, kDuplicateFields, SampleTable::kNotes, "Sample",
};

// The level shows as a day name: three choices from the string table.
const EnumFldFmtr& LevelFmtr()
{
    // Built on the first call and kept until the program ends, so the address given to SetFmtr
    // stays valid.
    static const EnumFldFmtr formatter(11301, 3, 9, false);
    return formatter;
}

}  // namespace

const TableSchema& SampleTable::Schema() { return kSchema; }

SampleTable::SampleTable(const QString& name) : Volume()
{
    SetName(name.isEmpty() ? QStringLiteral("SAMPLE") : name, kUid, kNotes);
}

int SampleTable::GetDuplicateFields(std::uint16_t* list, int nMax)
{
    return GetSchemaDuplicateFields(kSchema, list, nMax);
}

void SampleTable::SetupFields(bool bOpened)
{
    if (!bOpened)
        return;
    GetField(kLevel)->SetFmtr(&LevelFmtr());
    GetField(kCalled)->SetLabel(QStringLiteral("Last called"));
}

bool SampleTable::IsValidTable() { return IsValidSchemaTable(kSchema); }

QString SampleTable::GetDefaultName() { return QStringLiteral("SAMPLE"); }

bool SampleTable::Create() { return CreateFromSchema(kSchema); }

bool SampleTable::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kSchema, bOnlyMissing); }
