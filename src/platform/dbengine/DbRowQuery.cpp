// The SQL of a row query. Text terms fold through the engine's tfold()
// function and collation; a memo is a BLOB of UTF-8 with its terminator, so
// its case-sensitive terms compare bytes. instr() and substr() take the value
// as data: '%', '_' and quotes in it mean nothing.
#include "platform/dbengine/DbRowQuery.h"

#include "platform/dbengine/DbCatalog.h"

#include <QList>

namespace {

bool IsAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The text as a LIKE pattern that matches only itself (a backslash escapes).
QString EscapeLike(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

bool IsMemo(const DbFieldDesc& f) { return f.type == kDbFldBlob && f.subtype == kDbSubMemo; }

const char* Operator(DbMatch match)
{
    switch (match) {
    case DbMatch::Equal: return " = ";
    case DbMatch::NotEqual: return " <> ";
    case DbMatch::Less: return " < ";
    case DbMatch::LessEqual: return " <= ";
    case DbMatch::Greater: return " > ";
    case DbMatch::GreaterEqual: return " >= ";
    default: return nullptr;
    }
}

bool ValueFits(const DbFieldDesc& f, const DbQueryValue& value)
{
    if (f.type == kDbFldText || IsMemo(f))
        return std::holds_alternative<QString>(value);
    if (f.type == kDbFldNumber)
        return std::holds_alternative<double>(value);
    if (DbIsIntType(f.type) || f.type == kDbFldLogical)
        return std::holds_alternative<std::int64_t>(value);
    return false;
}

// Code points, as SQLite's substr() counts text.
std::int64_t CodePoints(const QString& text) { return static_cast<std::int64_t>(text.toUcs4().size()); }

}  // namespace

DbResult DbBuildWhere(const DbRowQuery& query, const std::vector<DbFieldDesc>& fields, int firstParam,
                      std::string& sql, std::vector<DbQueryValue>& binds)
{
    sql.clear();
    binds.clear();
    if (query.empty())
        return kDbErrInvalidParam;
    const auto param = [&](DbQueryValue value) {
        binds.push_back(std::move(value));
        return "?" + std::to_string(firstParam + static_cast<int>(binds.size()) - 1);
    };
    for (std::size_t i = 0; i < query.size(); ++i) {
        const DbQueryTerm& t = query[i];
        if (t.field < 1 || t.field > fields.size())
            return kDbErrInvalidField;
        const DbFieldDesc& f = fields[t.field - 1];
        const std::string col = DbCatalog::ColumnName(t.field);
        const bool bText = f.type == kDbFldText;
        const bool bMemo = IsMemo(f);
        std::string term;
        if (t.match == DbMatch::Blank || t.match == DbMatch::NotBlank) {
            term = col + (t.match == DbMatch::Blank ? " IS NULL" : " IS NOT NULL");
        } else if (!ValueFits(f, t.value)) {
            return kDbErrFieldType;
        } else if (t.match == DbMatch::Contains || t.match == DbMatch::BeginsWith) {
            if (!bText && !bMemo)
                return kDbErrFieldType;
            const QString& text = std::get<QString>(t.value);
            const bool bFold = t.noCase;
            const QString value = bFold ? text.toCaseFolded() : text;
            // The memo's bytes, unless folding made them text.
            const bool bBytes = bMemo && !bFold;
            const std::string subject = bFold ? "tfold(" + col + ")" : col;
            const DbQueryValue bound = bBytes ? DbQueryValue(value.toUtf8()) : DbQueryValue(value);
            if (t.match == DbMatch::Contains) {
                term = "instr(" + subject + ", " + param(bound) + ") > 0";
            } else {
                const std::int64_t length = bBytes ? value.toUtf8().size() : CodePoints(value);
                term = "substr(" + subject + ", 1, " + param(length) + ") = " + param(bound);
            }
            // LIKE ignores the case of ASCII letters only, at SQLite's own
            // speed: for an ASCII text it decides every row of ASCII text
            // (a match it finds the folded comparison finds too). A row with
            // other characters, which folding may turn into ASCII ones, is
            // asked by the folded comparison as well.
            if (bFold && bText && IsAscii(value)) {
                const QString pattern =
                    (t.match == DbMatch::Contains ? QStringLiteral("%") : QString()) + EscapeLike(value) + u'%';
                term = "(" + col + " LIKE " + param(DbQueryValue(pattern)) + " ESCAPE '\\' OR (twide(" + col
                       + ") AND " + term + "))";
            }
        } else {
            const char* op = Operator(t.match);
            if (!op || bMemo)
                return kDbErrFieldType;
            const bool bFold = t.noCase && bText;
            term = col + (bFold ? " COLLATE tfold" : "") + op + param(t.value);
            // A blank field differs from every value.
            if (t.match == DbMatch::NotEqual)
                term = "(" + col + " IS NULL OR " + term + ")";
        }
        if (i > 0)
            sql += t.orBefore ? " OR " : " AND ";
        sql += "(" + term + ")";
    }
    return kDbOk;
}
