/*
 * Writes, reads and checks the catalog that describes one SQLite file as a table: its fields, its
 * indexes and a kept record count. Create lays the file down in one transaction. Load reads it
 * back under one read transaction, compares it with the real schema and replaces the members only
 * when everything fits. Triggers keep the count in step with the records, and AddCount gives a
 * count to a file without one. The SQL pieces for reading and ordering records are built from the
 * loaded members, so Load has to succeed first.
 */
#include "platform/dbengine/DbCatalog.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Accepts only known pairs of type and subtype. The size is checked for text alone, where it must
// be 1 to 255; for the other types it passes unread.
bool ValidType(std::uint16_t type, std::uint16_t subtype, std::uint16_t size)
{
    switch (type) {
    case kDbFldText: return subtype == kDbSubNone && size >= 1 && size <= 255;
    case kDbFldNumber: return subtype == kDbSubNone || subtype == kDbSubMoney;
    case kDbFldBlob:
        return subtype == kDbSubMemo || subtype == kDbSubBinary || subtype == kDbSubFmtMemo
            || subtype == kDbSubOle || subtype == kDbSubGraphic;
    case kDbFldDate:
    case kDbFldTime:
    case kDbFldShort:
    case kDbFldLong:
    case kDbFldLogical: return subtype == kDbSubNone;
    default: return false;
    }
}

// The first field (by position) whose name repeats an earlier one's without
// regard to case (Unicode case folding), or -1. Sorted by the folded names,
// with ASCII names folded letter by letter as they are compared (toCaseFolded
// folds ASCII the same way) and only the others folded whole: no copy of a
// name for the common case.
int FirstRepeatedName(const std::vector<DbFieldDesc>& fields)
{
    struct Name {
        QStringView units;   // ASCII: the name itself, folded as read; else folded whole
        bool ascii;
        int at;
    };
    // Owns the folded copies that the views in names point into, so it must live as long as names
    // does.
    std::vector<QString> folded;
    folded.reserve(fields.size());
    std::vector<Name> names;
    names.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString& name = fields[i].name;
        const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii)
            folded.push_back(name.toCaseFolded());
        names.push_back({ascii ? QStringView(name) : QStringView(folded.back()), ascii, static_cast<int>(i)});
    }
    // Gives one unit as it counts in the comparison: 'A' (65) becomes 'a' (97) in an ASCII name,
    // while a name folded whole is taken as it is. An ASCII name can still equal one that is not:
    // the Kelvin sign folds to a plain k.
    const auto unit = [](const Name& n, qsizetype i) {
        const char16_t u = n.units[i].unicode();
        return n.ascii && u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u;
    };
    const auto compare = [&](const Name& a, const Name& b) {
        const qsizetype n = std::min(a.units.size(), b.units.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t ua = unit(a, i), ub = unit(b, i);
            if (ua != ub)
                return ua < ub ? -1 : 1;
        }
        // With a common beginning the shorter name sorts first, so only names of equal length can
        // compare equal.
        return a.units.size() < b.units.size() ? -1 : (a.units.size() > b.units.size() ? 1 : 0);
    };
    std::sort(names.begin(), names.end(), [&](const Name& a, const Name& b) {
        const int c = compare(a, b);
        // Equal names stay in field order, which puts the earliest holder of a name first in its
        // run.
        return c != 0 ? c < 0 : a.at < b.at;
    });
    // Takes the lowest position among the repeats. For B, a, b, A the sorted positions are 1, 3,
    // 0, 2; the repeats are 3 and 2, and the answer is 2.
    int first = -1;
    for (std::size_t i = 1; i < names.size(); ++i)
        if (compare(names[i - 1], names[i]) == 0 && (first < 0 || names[i].at < first))
            first = names[i].at;
    return first;
}

// Reads a key's field list as FieldsText writes it: "3,1" gives 3 and 1, in key order. Empty parts
// are skipped, so an empty text succeeds with no fields and the caller has to refuse that itself.
// On failure the vector may hold the numbers read so far.
bool ParseFields(const QString& text, std::vector<std::uint16_t>& fields)
{
    fields.clear();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.toInt(&ok);
        // Field numbers start at 1, and the upper bound keeps the cast below from wrapping.
        if (!ok || n < 1 || n > 0xFFFF)
            return false;
        fields.push_back(static_cast<std::uint16_t>(n));
    }
    return true;
}

// The triggers that keep the record count; a REPLACE into records (which
// deletes without delete triggers) is the one write they miss, and a
// rebuild of the indexes counts again.
constexpr const char* kInsertTrigger =
    "CREATE TRIGGER records_count_insert AFTER INSERT ON records BEGIN"
    " UPDATE catalog_info SET value = value + 1 WHERE key = 'record_count'; END";
// Both trigger texts are compared character by character with what the file stores. After any
// change to them, even in spacing, the triggers in existing files would count as foreign and those
// files would lose their kept count.
constexpr const char* kDeleteTrigger =
    "CREATE TRIGGER records_count_delete AFTER DELETE ON records BEGIN"
    " UPDATE catalog_info SET value = value - 1 WHERE key = 'record_count'; END";

// The records table of a table of that many fields, as Create writes it.
std::string RecordsTableSql(std::size_t fieldCount)
{
    // ReadSchemaFacts compares this text with the stored one. A difference there is no error, but
    // it sends Load through the slower check of each column.
    std::string sql = "CREATE TABLE records(";
    for (std::size_t f = 1; f <= fieldCount; ++f) {
        if (f > 1)
            sql += ", ";
        sql += DbCatalog::ColumnName(static_cast<std::uint16_t>(f));
    }
    return sql + ")";
}

std::string CountTriggers()
{
    return std::string(kInsertTrigger) + ";" + kDeleteTrigger + ";";
}

// What the file says of the count: whether it keeps one (both triggers as
// this engine writes them, and the row), and whether it carries triggers of
// anyone else. The connections run with triggers off, as a file from
// elsewhere may carry any; they are turned on for a file whose only
// triggers are the count's.
int ReadCountState(DbConnection& conn, bool& hasCount, bool& foreign)
{
    // Three scalar queries in one row: all triggers, those that match the engine's name and text,
    // and whether the count's row exists.
    DbStatement* stmt = conn.Cached(
        "SELECT (SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'),"
        " (SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'records'"
        "  AND ((name = 'records_count_insert' AND sql = ?1) OR (name = 'records_count_delete' AND sql = ?2))),"
        " EXISTS (SELECT 1 FROM catalog_info WHERE key = 'record_count')");
    if (!stmt)
        return conn.LastCode();
    stmt->BindText(1, QString::fromLatin1(kInsertTrigger));
    stmt->BindText(2, QString::fromLatin1(kDeleteTrigger));
    const int rc = stmt->Step();
    if (rc == SQLITE_ROW) {
        const std::int64_t all = stmt->ColumnInt(0), ours = stmt->ColumnInt(1);
        foreign = all > ours;
        // One trigger without the other would count in one direction only, so both are required,
        // together with the row they update.
        hasCount = ours == 2 && !foreign && stmt->ColumnInt(2) != 0;
        if (!foreign)
            sqlite3_db_config(conn.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    }
    // Reset on failure too, so the cached statement holds no read open; the code of the step was
    // saved before.
    stmt->Reset();
    return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

}   // namespace

DbResult DbResultFromSqlite(int code)
{
    // The low byte of an extended SQLite code is its primary code: 2067 (a unique constraint) &
    // 0xFF is 19, SQLITE_CONSTRAINT. Every kind of constraint failure is therefore reported as a
    // key violation.
    switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return kDbOk;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return kDbErrCorrupt;
    case SQLITE_FULL: return kDbErrDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return kDbErrPermission;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL: return kDbErrIo;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kDbErrBusy;
    case SQLITE_NOMEM: return kDbErrNoMemory;
    case SQLITE_CONSTRAINT: return kDbErrKeyViol;
    case SQLITE_TOOBIG: return kDbErrOutOfRange;
    default: return kDbErrInternal;
    }
}

// Checks a field list for Create's callers and for Load alike, and stops at the first fault, which
// it describes in why. When the list is valid, why is left as it was.
bool DbCatalog::ValidFields(const std::vector<DbFieldDesc>& fields, QString& why)
{
    if (fields.empty() || fields.size() > 1024) {
        why = QStringLiteral("A table needs 1 to 1024 fields.");
        return false;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DbFieldDesc& f = fields[i];
        // Numbers must run 1, 2, 3 without a gap, because other code takes field n from position n
        // - 1 and names the columns by number.
        if (f.number != i + 1) {
            why = QStringLiteral("Field %1 has the number %2.").arg(i + 1).arg(f.number);
            return false;
        }
        // The length is counted in UTF-16 units, so a character outside the basic plane takes two
        // of the 31.
        if (f.name.isEmpty() || f.name.size() > 31) {
            why = QStringLiteral("Field %1 has no name or one longer than 31 characters.").arg(f.number);
            return false;
        }
        if (!ValidType(f.type, f.subtype, f.size)) {
            why = QStringLiteral("Field %1 has the type %2, subtype %3, size %4.")
                      .arg(f.number).arg(f.type).arg(f.subtype).arg(f.size);
            return false;
        }
    }
    // Within a run of equal folded names every field after the first repeats it.
    if (const int repeated = FirstRepeatedName(fields); repeated >= 0) {
        why = QStringLiteral("Field %1 repeats the name \"%2\".").arg(fields[repeated].number).arg(fields[repeated].name);
        return false;
    }
    return true;
}

// Builds the whole table file in one transaction, so the schema, the field rows and the count
// appear together at COMMIT. The connection must have no transaction open, as BEGIN fails inside
// another. The fields should have passed ValidFields, since Load applies the same rules when it
// opens the file.
int DbCatalog::Create(DbConnection& conn, const std::vector<DbFieldDesc>& fields)
{
    // Load recognises the file by application_id and checks the version by the format_version row.
    // The record_count row has to exist from the start: the triggers only update it, and an UPDATE
    // without a matching row changes nothing.
    std::string sql =
        "BEGIN;"
        "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version = " + std::to_string(kFormatVersion) + ";"
        "CREATE TABLE catalog_info(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
        "CREATE TABLE catalog_fields(number INTEGER PRIMARY KEY, name TEXT NOT NULL,"
        " type INTEGER NOT NULL, subtype INTEGER NOT NULL, size INTEGER NOT NULL);"
        "CREATE TABLE catalog_indexes(id INTEGER PRIMARY KEY, name TEXT NOT NULL, fields TEXT NOT NULL,"
        " is_primary INTEGER NOT NULL, is_unique INTEGER NOT NULL, nocase INTEGER NOT NULL,"
        " maintained INTEGER NOT NULL);"
        "INSERT INTO catalog_info VALUES('format_version', " + std::to_string(kFormatVersion) + ");"
        "INSERT INTO catalog_info VALUES('table_level', " + std::to_string(kDbCurrentTableLevel) + ");"
        "INSERT INTO catalog_info VALUES('next_index_id', " + std::to_string(kDbFirstCompositeIndexId) + ");"
        "INSERT INTO catalog_info VALUES('record_count', 0);";
    sql += RecordsTableSql(fields.size()) + ";";
    sql += CountTriggers();
    if (int rc = conn.Exec(sql.c_str()); rc != SQLITE_OK)
        return rc;
    DbStatement* insert = conn.Cached("INSERT INTO catalog_fields VALUES(?, ?, ?, ?, ?)");
    if (!insert)
        return conn.LastCode();
    for (const DbFieldDesc& f : fields) {
        // The cached statement is used again for each field and must be reset before new values
        // can be bound.
        insert->Reset();
        insert->BindInt(1, f.number);
        insert->BindText(2, f.name);
        insert->BindInt(3, f.type);
        insert->BindInt(4, f.subtype);
        insert->BindInt(5, f.size);
        if (int rc = insert->Step(); rc != SQLITE_DONE)
            return rc;
    }
    return conn.Exec("COMMIT");
}

std::string DbCatalog::SeedCountSql()
{
    // The old triggers go first, because CREATE TRIGGER fails on an existing name. Counting comes
    // last and replaces whatever number was there. Run it inside a transaction, as AddCount does,
    // so that no other write falls between the steps.
    std::string sql = "DROP TRIGGER IF EXISTS records_count_insert;"
                      "DROP TRIGGER IF EXISTS records_count_delete;";
    sql += CountTriggers();
    sql += "INSERT OR REPLACE INTO catalog_info VALUES('record_count', (SELECT count(*) FROM records));";
    return sql;
}

int DbCatalog::SeedCount(DbConnection& conn) { return conn.Exec(SeedCountSql().c_str()); }

// Gives the open file a kept count if it has none. SQLITE_OK does not promise one: with foreign
// triggers the call succeeds and hasCount stays false.
int DbCatalog::AddCount(DbConnection& conn)
{
    if (hasCount)
        return SQLITE_OK;
    // IMMEDIATE takes the write lock at once, so the state read next cannot change before the
    // commit.
    if (int rc = conn.Exec("BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return rc;
    // Asked again under the write lock: another opener may have made it.
    bool there = false, foreign = false;
    int rc = ReadCountState(conn, there, foreign);
    if (rc == SQLITE_OK && !there && !foreign)
        rc = SeedCount(conn);
    // Under others' triggers this engine writes with none: a count left
    // there would fall behind, and be believed once they are gone.
    if (rc == SQLITE_OK && foreign)
        rc = conn.Exec("DELETE FROM catalog_info WHERE key = 'record_count'");
    if (rc == SQLITE_OK)
        rc = conn.Exec("COMMIT");
    // The first error is what the caller gets; the result of ROLLBACK is not looked at.
    if (rc != SQLITE_OK) {
        conn.Exec("ROLLBACK");
        return rc;
    }
    if (!foreign)
        sqlite3_db_config(conn.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    // Set only after the commit, so a rolled back attempt never leaves the object claiming a
    // count.
    hasCount = !foreign;
    runsTriggers = !foreign;
    return SQLITE_OK;
}

namespace {

// The catalog's reads in one read transaction, unless the caller has one
// open: beginning and ending one costs as much as a small query.
class CatalogReadTransaction {
public:
    explicit CatalogReadTransaction(DbConnection& conn) : m_conn(conn)
    {
        // Autocommit is off while a transaction is open, and a BEGIN inside one would fail. If
        // this BEGIN fails, m_own stays false and the destructor ends nothing.
        if (sqlite3_get_autocommit(conn.get()))
            m_own = Run("BEGIN");
    }
    ~CatalogReadTransaction()
    {
        // Runs on every way out of Load, also the early returns on a bad catalog.
        if (m_own)
            (void)Run("COMMIT");
    }
    // A copy would end the same transaction a second time.
    CatalogReadTransaction(const CatalogReadTransaction&) = delete;
    CatalogReadTransaction& operator=(const CatalogReadTransaction&) = delete;

private:
    bool Run(const char* sql)
    {
        DbStatement* stmt = m_conn.Cached(sql);
        if (!stmt)
            return false;
        const int rc = stmt->Step();
        // Resets at once, so the cached BEGIN or COMMIT is ready for its next use.
        sqlite3_reset(stmt->get());
        return rc == SQLITE_DONE;
    }
    DbConnection& m_conn;
    bool m_own = false;
};

// What the file's schema says, from one pass over sqlite_schema: whether the
// records table was made by exactly the text Create writes for that many
// fields, which of the engine's index names exist, and the triggers (all,
// and those that are the count's as this engine writes them).
struct SchemaFacts {
    bool recordsAsCreated = false;
    std::vector<std::uint16_t> indexIds;   // of the idx_N indexes there are
    int triggers = 0;
    int countTriggers = 0;
};

// Gathers in one pass what Load would otherwise ask in several queries. The texts of a row belong
// to SQLite and last only until the next step, so whatever is kept is copied or converted within
// the loop.
int ReadSchemaFacts(DbConnection& conn, std::size_t fieldCount, SchemaFacts& facts)
{
    DbStatement* stmt = conn.Cached("SELECT type, name, tbl_name, sql FROM sqlite_schema");
    if (!stmt)
        return conn.LastCode();
    const std::string records = RecordsTableSql(fieldCount);
    int rc;
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 1));
        const auto* table = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 2));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 3));
        if (!type || !name)
            continue;
        const std::string_view kind(type);
        const std::string_view object(name);
        if (kind == "table" && object == "records") {
            // The stored text is null for objects SQLite makes itself, so it is tested before the
            // comparison.
            facts.recordsAsCreated = sql && records == sql;
        } else if (kind == "index" && object.starts_with("idx_")) {
            // For "idx_12" the digits are "12" and the id is 12. A name with no digits, with
            // anything after them, or with a number above 65535 is passed over.
            int id = -1;
            const std::string_view digits = object.substr(4);
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
            // Only the name IndexName gives that id counts ("idx_07" is not idx_7's).
            if (error == std::errc() && end == digits.data() + digits.size() && id >= 0 && id <= 0xFFFF
                && DbCatalog::IndexName(static_cast<std::uint16_t>(id)) == object)
                facts.indexIds.push_back(static_cast<std::uint16_t>(id));
        } else if (kind == "trigger") {
            // Every trigger is counted here and the engine's own once more below; a difference
            // between the two numbers means foreign triggers.
            ++facts.triggers;
            if (table && sql && std::string_view(table) == "records"
                && ((object == "records_count_insert" && std::string_view(sql) == kInsertTrigger)
                    || (object == "records_count_delete" && std::string_view(sql) == kDeleteTrigger)))
                ++facts.countTriggers;
        }
    }
    sqlite3_reset(stmt->get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}   // namespace

// Reads and checks the whole catalog into locals and assigns the members at the end, so a failed
// Load leaves the earlier catalog in place. A file whose content is wrong gives kDbErrCorrupt with
// the reason in why; an error from SQLite is translated, and why is not set.
DbResult DbCatalog::Load(DbConnection& conn, QString& why)
{
    auto fail = [&](const QString& text) {
        why = text;
        return kDbErrCorrupt;
    };
    // Keeps all the queries below on one state of the file, so fields, indexes and triggers fit
    // each other even while another connection writes.
    const CatalogReadTransaction transaction(conn);
    DbStatement* stmt = conn.Cached("PRAGMA application_id");
    if (!stmt)
        return DbResultFromSqlite(conn.LastCode());
    int rc = stmt->Step();
    if (rc != SQLITE_ROW)
        return DbResultFromSqlite(rc);
    // Asked before any catalog table is read, so a foreign SQLite file is named as such and not as
    // a damaged table.
    if (stmt->ColumnInt(0) != kApplicationId)
        return fail(QStringLiteral("The file is not a table of this program."));
    stmt->Reset();

    // The table's settings in one statement: its format version and whether
    // the count's row is there.
    stmt = conn.Cached("SELECT key, value FROM catalog_info");
    // A statement that cannot be prepared is taken as a missing catalog table and so reported as
    // corrupt. The later catalog queries do the same.
    if (!stmt)
        return fail(QStringLiteral("The table's catalog has no format version."));
    std::optional<std::int64_t> format;
    bool countRow = false;
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 0));
        if (!key)
            continue;
        if (std::string_view(key) == "format_version")
            format = stmt->ColumnInt(1);
        else if (std::string_view(key) == "record_count")
            countRow = true;
    }
    stmt->Reset();
    if (rc != SQLITE_DONE)
        return DbResultFromSqlite(rc);
    if (!format)
        return fail(QStringLiteral("The table's catalog has no format version."));
    if (*format != kFormatVersion)
        return fail(QStringLiteral("The table has the format version %1, not %2.").arg(*format).arg(kFormatVersion));

    auto loaded = std::make_shared<std::vector<DbFieldDesc>>();
    stmt = conn.Cached("SELECT number, name, type, subtype, size FROM catalog_fields ORDER BY number");
    if (!stmt)
        return fail(QStringLiteral("The table's catalog has no fields."));
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        DbFieldDesc f;
        const std::int64_t number = stmt->ColumnInt(0);
        // The rows come sorted, so each number must be one more than the fields read so far. With
        // 1, 2, 4 the third row finds two loaded, expects 3 and fails.
        if (number != static_cast<std::int64_t>(loaded->size()) + 1)
            return fail(QStringLiteral("The catalog's field %1 is out of order.").arg(number));
        f.number = static_cast<std::uint16_t>(number);
        f.name = stmt->ColumnText(1);
        const std::int64_t type = stmt->ColumnInt(2), subtype = stmt->ColumnInt(3), size = stmt->ColumnInt(4);
        // Checked while still 64 bits wide; after the cast, 65537 would pass as type 1.
        if (type < 0 || type > 0xFFFF || subtype < 0 || subtype > 0xFFFF || size < 0 || size > 0xFFFF)
            return fail(QStringLiteral("The catalog's field %1 has a bad type.").arg(number));
        f.type = static_cast<std::uint16_t>(type);
        f.subtype = static_cast<std::uint16_t>(subtype);
        f.size = static_cast<std::uint16_t>(size);
        loaded->push_back(f);
    }
    stmt->Reset();
    if (rc != SQLITE_DONE)
        return DbResultFromSqlite(rc);
    QString fieldWhy;
    // Catches what the loop does not: an empty list, too many fields, bad names, repeated names
    // and unknown types.
    if (!ValidFields(*loaded, fieldWhy))
        return fail(QStringLiteral("The catalog's fields are wrong: ") + fieldWhy);

    SchemaFacts facts;
    if ((rc = ReadSchemaFacts(conn, loaded->size(), facts)) != SQLITE_OK)
        return DbResultFromSqlite(rc);
    // The records table must have exactly the catalog's columns. Made by
    // Create's own text it has; any other text is asked of SQLite column by
    // column.
    if (!facts.recordsAsCreated) {
        stmt = conn.Cached("SELECT name FROM pragma_table_info('records') ORDER BY cid");
        if (!stmt)
            return DbResultFromSqlite(conn.LastCode());
        std::size_t columns = 0;
        while ((rc = stmt->Step()) == SQLITE_ROW) {
            ++columns;
            // The count is tested first, so a surplus column is refused before its name is
            // compared.
            if (columns > loaded->size()
                || stmt->ColumnText(0) != QString::fromStdString(ColumnName(static_cast<std::uint16_t>(columns))))
                return fail(QStringLiteral("The catalog names %1 fields; the records have others.").arg(loaded->size()));
        }
        stmt->Reset();
        if (rc != SQLITE_DONE)
            return DbResultFromSqlite(rc);
        // Reached with too few columns, since the loop has already refused too many.
        if (columns != loaded->size())
            return fail(QStringLiteral("The catalog names %1 fields; the records have %2.").arg(loaded->size()).arg(columns));
    }

    std::vector<DbIndexDesc> found;
    stmt = conn.Cached("SELECT id, name, fields, is_primary, is_unique, nocase, maintained FROM catalog_indexes ORDER BY id");
    if (!stmt)
        return fail(QStringLiteral("The table's catalog has no index list."));
    while ((rc = stmt->Step()) == SQLITE_ROW) {
        DbIndexDesc index;
        const std::int64_t id = stmt->ColumnInt(0);
        index.name = stmt->ColumnText(1);
        index.primary = stmt->ColumnInt(3) != 0;
        // A primary index counts as unique whatever its is_unique column says.
        index.unique = stmt->ColumnInt(4) != 0 || index.primary;
        index.caseInsensitive = stmt->ColumnInt(5) != 0;
        index.maintained = stmt->ColumnInt(6) != 0;
        // The index must exist in SQLite as well as in the catalog; a row without its idx_N is
        // refused.
        const bool exists = id >= 0 && id <= 0xFFFF
                            && std::find(facts.indexIds.begin(), facts.indexIds.end(), static_cast<std::uint16_t>(id))
                                   != facts.indexIds.end();
        // Id 0 and the primary mark must come together. As id is the key of catalog_indexes, a
        // table can have at most one primary index.
        if (id < 0 || id > 0xFFFF || (id == 0) != index.primary
            || !ParseFields(stmt->ColumnText(2), index.fields) || index.fields.empty()
            || index.fields.size() > kDbMaxKeyFields || !exists)
            return fail(QStringLiteral("The catalog's index %1 is wrong.").arg(id));
        index.id = static_cast<std::uint16_t>(id);
        // ParseFields let no 0 through, so f - 1 is a valid position once f is within the list.
        // Blob fields cannot be part of a key.
        for (std::uint16_t f : index.fields)
            if (f > loaded->size() || (*loaded)[f - 1].type == kDbFldBlob)
                return fail(QStringLiteral("The catalog's index %1 names field %2.").arg(id).arg(f));
        found.push_back(std::move(index));
    }
    stmt->Reset();
    if (rc != SQLITE_DONE)
        return DbResultFromSqlite(rc);
    // As ReadCountState tells it: only a file whose triggers are all the
    // count's runs them, and only with the row it keeps a count.
    const bool foreign = facts.triggers > facts.countTriggers;
    // Triggers are switched on for this connection only; the setting is not stored in the file.
    if (!foreign)
        sqlite3_db_config(conn.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    // A new vector takes the place of the old one. Derive notices the change by the pointer, so a
    // change made inside the vector would go unseen.
    fields = std::move(loaded);
    indexes = std::move(found);
    hasCount = facts.countTriggers == 2 && !foreign && countRow;
    runsTriggers = !foreign;
    return kDbOk;
}

// The pointer leads into indexes and is good only until that vector changes, for example at the
// next Load. Null when no index has the id.
const DbIndexDesc* DbCatalog::Find(std::uint16_t id) const
{
    for (const DbIndexDesc& index : indexes)
        if (index.id == id)
            return &index;
    return nullptr;
}

const DbIndexDesc* DbCatalog::Primary() const
{
    return Find(kDbPrimaryIndexId);
}

// Gives the columns that sort records by an index, with the primary key's fields added behind a
// secondary one to order equal keys. A folding index on text field 3 with the primary key 1, 2
// gives 3 folded, 1, 2. Without an index the list is empty.
std::vector<DbCatalog::OrderColumn> DbCatalog::OrderColumns(const DbIndexDesc* index) const
{
    std::vector<OrderColumn> columns;
    if (!index)
        return columns;
    // Folding applies to text fields of secondary indexes only; the primary index compares
    // exactly, even if marked case-insensitive.
    for (std::uint16_t f : index->fields)
        columns.push_back({f, !index->primary && index->caseInsensitive && Field(f).type == kDbFldText});
    if (!index->primary) {
        if (const DbIndexDesc* primary = Primary()) {
            for (std::uint16_t f : primary->fields) {
                // A folded column does not stand in for the plain one: "abc" and "ABC" are equal
                // when folded, so the exact field is still needed to tell them apart.
                const bool present = std::any_of(columns.begin(), columns.end(),
                                                 [f](const OrderColumn& c) { return c.field == f && !c.fold; });
                if (!present)
                    columns.push_back({f, false});
            }
        }
    }
    return columns;
}

std::string DbCatalog::ColumnList(const std::vector<OrderColumn>& columns)
{
    std::string sql;
    for (const OrderColumn& c : columns) {
        if (!sql.empty())
            sql += ", ";
        sql += ColumnName(c.field);
        // SQLite prepares a statement with this collation only on a connection where tfold is
        // registered.
        if (c.fold)
            sql += " COLLATE tfold";
    }
    return sql;
}

// Begins with a space so it can be appended to a SELECT. The closing rowid makes the order
// complete: records with equal keys, or a table without any index, still come in a fixed order.
std::string DbCatalog::OrderBy(const DbIndexDesc* index) const
{
    const std::string list = ColumnList(OrderColumns(index));
    return list.empty() ? std::string(" ORDER BY rowid") : " ORDER BY " + list + ", rowid";
}

// The reverse of ParseFields: the fields 3 and 1 become "3,1", with the key order kept.
QString DbCatalog::FieldsText(const std::vector<std::uint16_t>& fields)
{
    QStringList parts;
    for (std::uint16_t f : fields)
        parts << QString::number(f);
    return parts.join(QLatin1Char(','));
}

// Builds the column list and the blob field list once for each loaded field vector and hands them
// out again until fields points elsewhere. With no fields loaded both are empty.
const DbCatalog::Derived& DbCatalog::Derive()
{
    if (!m_derived || m_derivedOf != fields) {
        auto made = std::make_shared<Derived>();
        if (fields)
            for (const DbFieldDesc& f : *fields) {
                if (!made->readColumns.empty())
                    made->readColumns += ", ";
                if (f.type == kDbFldBlob) {
                    // Only the length of a blob is asked for, so reading a record does not fetch
                    // its content. The column keeps its place: with a blob as field 2 of 3, the
                    // row still has three columns and field n is column n - 1.
                    made->readColumns += "length(" + ColumnName(f.number) + ")";
                    made->blobFields.push_back(f.number);
                } else {
                    made->readColumns += ColumnName(f.number);
                }
            }
        m_derived = std::move(made);
        // Holding the old vector keeps it alive, so a new one cannot turn up at the same address
        // and pass for it.
        m_derivedOf = fields;
    }
    return *m_derived;
}

// The reference belongs to the derived data and ends when that is rebuilt; copy the text to keep
// it across a Load.
const std::string& DbCatalog::ReadColumns()
{
    return Derive().readColumns;
}

// In field order, and valid for as long as the text from ReadColumns.
const std::vector<std::uint16_t>& DbCatalog::BlobFields()
{
    return Derive().blobFields;
}
