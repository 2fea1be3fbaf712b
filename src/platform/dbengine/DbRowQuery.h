#pragma once
// A condition on a table's records that the engine answers in SQL: terms of
// (field, comparison, value) joined by And and Or, And binding first. The
// engine names the columns from the field numbers and binds every value, so
// no text of the caller ever becomes SQL.
//
// Values: text for text and memo fields, whole numbers for the integer kinds
// (short, long, date day numbers, times in milliseconds, logical 0/1), a
// double for number and money fields; a value of another type for the field
// is refused (kDbErrFieldType).
#include "platform/dbengine/DbTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

enum class DbMatch : std::uint8_t {
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
    Contains,     // text or memo holds the value anywhere
    BeginsWith,   // text or memo starts with the value
    Blank, NotBlank,
};

// QByteArray: raw bytes, as the engine binds a memo's text itself.
using DbQueryValue = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;

struct DbQueryTerm {
    std::uint16_t field = 0;
    DbMatch match = DbMatch::Equal;
    DbQueryValue value;
    bool noCase = false;     // text compares case-folded (the engine's folding)
    bool orBefore = false;   // joined to the terms before it by Or, else And
};

using DbRowQuery = std::vector<DbQueryTerm>;

// The WHERE condition of the query over the fields, its parameters numbered
// from firstParam (as ?NNN) in binds' order. kDbErrInvalidField for a field
// out of range, kDbErrFieldType for a value or comparison the field cannot
// take, kDbErrInvalidParam for an empty query.
DbResult DbBuildWhere(const DbRowQuery& query, const std::vector<DbFieldDesc>& fields, int firstParam,
                      std::string& sql, std::vector<DbQueryValue>& binds);
