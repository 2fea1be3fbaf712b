#pragma once
// The kinds of value a field stores (its storage kind) and is shown as (its
// display kind), by the numbers the program has always used.
#include <cstdint>

enum FieldKind : std::uint16_t {
    kFieldString = 0,
    kFieldShort = 1,
    kFieldLong = 2,
    kFieldDate = 3,
    kFieldMoney = 4,
    kFieldTime = 5,
    kFieldMemo = 6,
    kFieldBinary = 7,
    kFieldOle = 9,
    kFieldGraphic = 10,
    kFieldChoice = 11,
    kFieldNumber = 12,
    kFieldLogical = 13,
    kFieldUnknown = 14,
};

// Memo, binary, OLE and graphic values live in BLOBs.
constexpr bool IsBlobKind(std::uint16_t kind) { return kind >= kFieldMemo && kind <= kFieldGraphic; }
