#pragma once
// A table class's schema as static data: the fields in table order with their
// type codes, the primary key (the unique-id field last), the unique-id field,
// the fields the duplicate test compares besides the key, and what the
// structure test checks. Codes: A<n> text of n characters, N number, $ money,
// D date, T time, S short, I long, L logical, M<n> memo, F<n> formatted memo,
// B<n> binary, G<n> graphic, O<n> OLE (first letter without regard to case).
#include <cstdint>
#include <span>

struct SchemaField {
    const char* name;
    const char* code;
};

struct TableSchema {
    std::span<const SchemaField> fields;
    std::span<const std::uint16_t> keyFields;        // primary key, the unique-id field last
    std::uint16_t uidField = 0;                      // 0: the table has none
    std::span<const std::uint16_t> duplicateFields;  // at most ten
    std::uint16_t checkField = 1;                    // the field whose name the structure test checks
    const char* displayName = "";                    // the table's name in message 16914, e.g. "Layout"
};
