/*
 * Hands Volume a single schema, built on first use and shared by all table objects, so that a
 * table and its indexes are created from the same field list.
 */
#pragma once
// The benchmarks' contact schema (ContactSchema.h) as a table class of the
// database layer.
#include "ContactSchema.h"
#include "db/TableSchema.h"
#include "db/Volume.h"

#include <QString>

#include <vector>

class ContactBenchTable final : public Volume {
public:
    explicit ContactBenchTable(const QString& path) : Volume(path, kContactUidField, 0) {}
    QString GetDefaultName() override { return QStringLiteral("CONTACT"); }
    bool Create() override { return CreateFromSchema(Schema()); }
    bool CreateIndexes(bool bOnlyMissing) override { return CreateSchemaIndexes(Schema(), bOnlyMissing); }

private:
    // Both statics last until the program exits, so the returned reference stays valid; fields
    // comes first because schema is initialised from it.
    static const TableSchema& Schema()
    {
        static const std::vector<SchemaField> fields = [] {
            std::vector<SchemaField> list;
            for (const BenchField& f : kContactFields)
                list.push_back({f.name, f.code});
            return list;
        }();
        static const TableSchema schema{fields, kContactKey, kContactUidField, {}, 1, "Contact"};
        return schema;
    }
};
