#pragma once
// A named filter of one table: a list of expressions (field, comparison,
// value) joined by And and Or, And binding first as in SQL. It becomes the
// engine's row query, its values parsed by the field's kind as Find parses
// them; text compares without regard to case.
//
// Stored form (the FILTER table's memo): one expression a line, its parts
// separated by tabs: the join ("and"/"or"), the field number, the
// comparison's code and the value, with tab, line break and backslash
// escaped. Fields are kept by number, never by name.
#include "platform/dbengine/DbRowQuery.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class Volume;

enum class FilterOp : std::uint8_t {
    kEquals, kNotEquals, kLess, kAtMost, kGreater, kAtLeast, kContains, kBeginsWith, kBlank, kNotBlank,
};

struct FilterOpInfo {
    FilterOp op;
    const char* code;   // in the stored form
    const char* text;   // in the dialogs
    DbMatch match;
    bool bValue;        // takes a value
};

inline constexpr FilterOpInfo kFilterOps[] = {
    {FilterOp::kEquals, "eq", "equals", DbMatch::Equal, true},
    {FilterOp::kNotEquals, "ne", "does not equal", DbMatch::NotEqual, true},
    {FilterOp::kLess, "lt", "is less than", DbMatch::Less, true},
    {FilterOp::kAtMost, "le", "is at most", DbMatch::LessEqual, true},
    {FilterOp::kGreater, "gt", "is greater than", DbMatch::Greater, true},
    {FilterOp::kAtLeast, "ge", "is at least", DbMatch::GreaterEqual, true},
    {FilterOp::kContains, "has", "contains", DbMatch::Contains, true},
    {FilterOp::kBeginsWith, "begins", "begins with", DbMatch::BeginsWith, true},
    {FilterOp::kBlank, "blank", "is blank", DbMatch::Blank, false},
    {FilterOp::kNotBlank, "notblank", "is not blank", DbMatch::NotBlank, false},
};

const FilterOpInfo& InfoOf(FilterOp op);

struct FilterExpr {
    bool bOr = false;   // joined to the expressions before it by Or (ignored on the first)
    std::uint16_t field = 0;
    FilterOp op = FilterOp::kEquals;
    QString value;

    bool operator==(const FilterExpr&) const = default;
};

class RowFilter {
public:
    std::int32_t uid = 0;   // in the FILTER table; 0 not stored yet
    QString name;
    std::vector<FilterExpr> expressions;

    QString ToStoredText() const;
    // False for text that is not a stored filter.
    static std::optional<std::vector<FilterExpr>> ParseStoredText(const QString& text);

    // The engine's query for the table; false when an expression names a
    // field the table lacks, a value the field cannot take, or a comparison
    // the field's kind does not allow (contains on a number).
    [[nodiscard]] bool ToQuery(Volume& table, DbRowQuery& query) const;
    // "And Name contains "x"", as the Define Filter list shows it.
    static QString DescribeExpr(Volume& table, const FilterExpr& expr, bool bFirst);
};
