#include "modules/contacts/ContactSearch.h"

#include "modules/contacts/ContactFields.h"
#include "platform/dbengine/DbCatalog.h"
#include "platform/dbengine/DbSqlite.h"

#include <string>

namespace {

// tfoldtext(text): the text folded as the engine's case-insensitive indexes
// fold it. ASCII is folded in place (the common case, no QString made).
void FoldTextFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    thread_local std::string folded;
    folded.assign(text, static_cast<std::size_t>(bytes));
    bool bAscii = true;
    for (char& c : folded) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            bAscii = false;
            break;
        }
        if (u >= 'A' && u <= 'Z')
            c = static_cast<char>(u + ('a' - 'A'));
    }
    if (!bAscii) {
        const QByteArray utf8 = DbFold(QString::fromUtf8(text, bytes)).toUtf8();
        folded.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::optional<std::vector<std::int32_t>> FindContactsByCompany(const QString& tablePath, const QString& part)
{
    DbConnection conn;
    if (conn.Open(tablePath, true, false, nullptr) != SQLITE_OK)
        return std::nullopt;
    if (sqlite3_create_function_v2(conn.get(), "tfoldtext", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, FoldTextFunction, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    // Field numbers only, never user text, in the SQL; the part is bound.
    const std::string sql = "SELECT " + DbCatalog::ColumnName(FID_CONTACT_UID) + " FROM records WHERE instr(tfoldtext("
                            + DbCatalog::ColumnName(FID_CONTACT_COMPANY) + "), ?1) > 0 ORDER BY rowid";
    DbStatement stmt;
    if (conn.Prepare(sql, stmt) != SQLITE_OK)
        return std::nullopt;
    stmt.BindText(1, DbFold(part));
    std::vector<std::int32_t> uids;
    int rc = SQLITE_ROW;
    while ((rc = stmt.Step()) == SQLITE_ROW)
        uids.push_back(static_cast<std::int32_t>(stmt.ColumnInt(0)));
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return uids;
}
