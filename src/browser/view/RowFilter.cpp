/*
 * Turns a filter's expressions into stored text and back, into the engine's query terms, and into
 * text for display. The kFilterOps table drives all of these: its codes serve storage, its match
 * and value flag serve the query, its wording serves the display. Parsing checks only the form of
 * the text; whether a field exists and suits its comparison is settled in ToQuery, against the
 * actual table.
 */
#include "browser/view/RowFilter.h"

#include "db/FieldDesc.h"
#include "db/Volume.h"

#include <QStringList>

namespace {

// The backslash is doubled so that a typed backslash followed by t is not read back as a tab.
QString Escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

// One pass from left to right, each escape consumed as a pair: a doubled backslash followed by t
// gives a backslash and a t, where separate replacements could make a tab of it. An unknown escape
// yields its second character, and a lone backslash at the end is kept.
QString Unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

const FilterOpInfo* OpOfCode(const QString& code)
{
    for (const FilterOpInfo& info : kFilterOps)
        if (code == QLatin1String(info.code))
            return &info;
    return nullptr;
}

}  // namespace

const FilterOpInfo& InfoOf(FilterOp op)
{
    for (const FilterOpInfo& info : kFilterOps)
        if (info.op == op)
            return info;
    // An op missing from the table is treated as kEquals, the first entry, so the reference is
    // valid for any argument.
    return kFilterOps[0];
}

QString RowFilter::ToStoredText() const
{
    QStringList lines;
    // The value goes in with the last arg call, together with the code, so a "%1" typed by the
    // user is not taken for a placeholder.
    for (const FilterExpr& e : expressions)
        lines << QStringLiteral("%1\t%2\t%3\t%4")
                     .arg(e.bOr ? QStringLiteral("or") : QStringLiteral("and"))
                     .arg(e.field)
                     .arg(QLatin1String(InfoOf(e.op).code), Escape(e.value));
    return lines.join(QLatin1Char('\n'));
}

std::optional<std::vector<FilterExpr>> RowFilter::ParseStoredText(const QString& text)
{
    std::vector<FilterExpr> expressions;
    // Empty text gives an empty list, not a failure. An expression with an empty value still has a
    // line, since its join, field and code are there.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() != 4 || (parts[0] != QLatin1String("and") && parts[0] != QLatin1String("or")))
            return std::nullopt;
        bool bNumber = false;
        const uint field = parts[1].toUInt(&bNumber);
        const FilterOpInfo* info = OpOfCode(parts[2]);
        // The range is checked before the cast to 16 bits, which would turn 65537 into field 1.
        if (!bNumber || field == 0 || field > 0xFFFF || !info)
            return std::nullopt;
        expressions.push_back({parts[0] == QLatin1String("or"), static_cast<std::uint16_t>(field), info->op,
                               Unescape(parts[3])});
    }
    return expressions;
}

bool RowFilter::ToQuery(Volume& table, DbRowQuery& query) const
{
    // On a false return the query keeps the terms built so far, so it is meaningful only after
    // true.
    query.clear();
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        const FilterExpr& e = expressions[i];
        if (e.field < 1 || e.field > table.NumFields())
            return false;
        const FilterOpInfo& info = InfoOf(e.op);
        const std::uint16_t kind = table.GetField(e.field)->GetStorageKind();
        const bool bText = kind == kFieldString || kind == kFieldMemo;
        // Memos are let through as text; other BLOB kinds are refused for every comparison, the
        // blank tests included.
        if (IsBlobKind(kind) && !bText)
            return false;
        DbQueryTerm term;
        term.field = e.field;
        term.match = info.match;
        term.noCase = true;
        // The first term has nothing before it to join, so its stored "or" is dropped.
        term.orBefore = i > 0 && e.bOr;
        if (info.bValue) {
            if ((info.match == DbMatch::Contains || info.match == DbMatch::BeginsWith) && !bText)
                return false;
            // A memo is compared only by what it holds.
            if (kind == kFieldMemo && info.match != DbMatch::Contains && info.match != DbMatch::BeginsWith)
                return false;
            if (!table.QueryValueOf(e.field, e.value, term.value))
                return false;
        }
        query.push_back(std::move(term));
    }
    return true;
}

QString RowFilter::DescribeExpr(Volume& table, const FilterExpr& expr, bool bFirst)
{
    // A field number outside the table is shown as, say, "#12", so an expression that ToQuery
    // refuses can still be listed.
    const QString field = expr.field >= 1 && expr.field <= table.NumFields()
                              ? table.GetField(expr.field)->GetDisplayName()
                              : QStringLiteral("#%1").arg(expr.field);
    const FilterOpInfo& info = InfoOf(expr.op);
    QString text = bFirst ? QString() : (expr.bOr ? QStringLiteral("Or ") : QStringLiteral("And "));
    text += field + QLatin1Char(' ') + QLatin1String(info.text);
    if (info.bValue)
        text += QStringLiteral(" \"%1\"").arg(expr.value);
    return text;
}
