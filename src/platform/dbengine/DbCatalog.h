#pragma once
// The catalog a table file carries beside its records: the field
// descriptors, the indexes, the table level and the format version, in three
// tables of its own; and the SQL names the engine derives from field and
// index numbers (f1, f2 ..., idx_0, idx_5, idx_256), never from user text.
//
// Records live in "records", one column per field, with SQLite's rowid as the
// record's identity and insertion order. Every index is an SQLite index whose
// columns give exactly the order the cursor walks: key fields (text folded by
// the "tfold" collation in a case-insensitive index), then for a secondary
// index the primary key fields, then the rowid that SQLite adds.
#include "platform/dbengine/DbSqlite.h"
#include "platform/dbengine/DbTypes.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class DbCatalog {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr int kApplicationId = 0x54535259;   // "TSRY"

    std::shared_ptr<const std::vector<DbFieldDesc>> fields;
    std::vector<DbIndexDesc> indexes;                   // primary first, then by id
    bool hasCount = false;                              // the file keeps the record count
    bool runsTriggers = false;                          // the file's only triggers are the count's

    // The stored count of records.
    static constexpr const char* kCountSql = "SELECT value FROM catalog_info WHERE key = 'record_count'";

    // Reads and checks the catalog against the records table: kDbOk, or
    // kDbErrCorrupt with what is wrong in why; other SQLite failures mapped.
    DbResult Load(DbConnection& conn, QString& why);
    // Writes the catalog and the empty records table of a new table.
    static int Create(DbConnection& conn, const std::vector<DbFieldDesc>& fields);
    // Makes the count's triggers (again) and sets the count from the records;
    // inside the caller's write transaction.
    static int SeedCount(DbConnection& conn);
    // The statements of SeedCount, for a caller's own script.
    static std::string SeedCountSql();
    // Gives a table without the count one, in one immediate transaction (two
    // openers racing make it once); hasCount tells the outcome.
    int AddCount(DbConnection& conn);
    // Checks new field descriptors; false with why.
    static bool ValidFields(const std::vector<DbFieldDesc>& fields, QString& why);

    const DbIndexDesc* Find(std::uint16_t id) const;
    const DbIndexDesc* Primary() const;
    std::uint16_t FieldCount() const { return fields ? static_cast<std::uint16_t>(fields->size()) : 0; }
    const DbFieldDesc& Field(std::uint16_t number) const { return (*fields)[number - 1]; }

    // One ordering column of an index: a field and whether it folds case.
    struct OrderColumn {
        std::uint16_t field;
        bool fold;
    };
    // The ordering columns of an index (none: insertion order).
    std::vector<OrderColumn> OrderColumns(const DbIndexDesc* index) const;
    // "f3 COLLATE tfold, f1" of the columns, for CREATE INDEX and ORDER BY.
    static std::string ColumnList(const std::vector<OrderColumn>& columns);
    // The ORDER BY clause of an index, ending with the rowid.
    std::string OrderBy(const DbIndexDesc* index) const;

    // "f1, f2, length(f3), ..." of every field as a read selects it (a
    // BLOB's length only): made once for the fields and shared by the
    // catalog's copies (the kept catalog's too, made before it is kept).
    const std::string& ReadColumns();
    // The numbers of the BLOB fields, in field order; made and shared alike.
    const std::vector<std::uint16_t>& BlobFields();

    static std::string ColumnName(std::uint16_t field) { return "f" + std::to_string(field); }
    static std::string IndexName(std::uint16_t id) { return "idx_" + std::to_string(id); }
    static QString FieldsText(const std::vector<std::uint16_t>& fields);

private:
    // What the reads and writes take from the fields, made once for them.
    struct Derived {
        std::string readColumns;
        std::vector<std::uint16_t> blobFields;
    };
    const Derived& Derive();
    std::shared_ptr<const Derived> m_derived;
    std::shared_ptr<const std::vector<DbFieldDesc>> m_derivedOf;   // the fields it was made of
};

// The engine result of an SQLite code.
DbResult DbResultFromSqlite(int code);
