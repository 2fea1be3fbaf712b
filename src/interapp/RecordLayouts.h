#pragma once
// The shapes in which records leave the program for another program: the
// fixed binary records (a header, then records back to back, each field at
// its offset) and the tab-separated text lines, one table of slots per
// record kind, read by one writer (RecordRenderer).
//
// Binary encodings, all integers little-endian: a text is NUL-terminated in
// its field (at most size - 1 bytes of UTF-8, never a cut character, the
// rest zero); a date is month, day, year and a time hour, minute, second,
// each 16 bits, all zero when the field is blank; a short is the field's
// 16-bit value, a flag 1 when that value is not zero, a long 32 bits, money
// and numbers an IEEE double. Bytes no slot names are zero.
//
// The static_asserts hold each table against its sizes: the slots follow
// one another in order, none overlapping, and end at the record's size.
#include <cstdint>
#include <span>

enum class SlotConv : std::uint8_t {
    Uid,         // the record's unique id (32 bits)
    Text,        // the field's stored text
    Formatted,   // the field's text through its formatter
    Date,
    Time,
    Short,
    Flag,
    Long,
    Double,
    PlusOne,     // a short plus one (a priority 0-2 shown as 1-3)
    Notes,       // the record's notes text, cut to 511 characters
    Computed,    // a text the kind computes; field is its code
    ComputedShort,
    FaxNumber,   // a fax recipient's number: among its phones, or the one the user gave
    Zero,        // reserved: left zero
    // Headers only.
    Count,       // the number of records sent (16 bits)
    Caption,     // the kind's user-field caption number field, '&' and ':' removed
    TablePath,   // the table's whole path
    // Text lines only.
    Blanked,     // the field's text with control characters as blanks
    YesNo,       // "Yes" when the field's short is not zero, else "No"
    Duration24,  // a time as 24-hour hours and minutes with leading zeros
    StrippedFormatted,   // formatted, '&' and ':' removed (captions stored in records)
    Empty,       // an empty field (a closing tab)
};

struct BinarySlot {
    std::uint16_t offset;
    std::uint16_t size;
    SlotConv conv;
    std::uint16_t field = 0;
};

struct BinaryLayout {
    std::uint16_t headerSize;
    std::span<const BinarySlot> header;
    std::uint16_t recordSize;
    std::span<const BinarySlot> record;
};

struct TextSlot {
    SlotConv conv;
    std::uint16_t field = 0;
};

// Whether the slots lie in order, none overlapping, and the last ends at size.
constexpr bool SlotsFill(std::span<const BinarySlot> list, std::uint16_t size)
{
    unsigned end = 0;
    for (const BinarySlot& slot : list) {
        if (slot.offset < end || slot.size == 0)
            return false;
        end = unsigned(slot.offset) + slot.size;
    }
    return end == size;
}

// The largest block one answer may be.
inline constexpr unsigned kMaxRecordBlock = 32767;
constexpr int MostRecords(const BinaryLayout& layout)
{
    return int((kMaxRecordBlock - layout.headerSize) / layout.recordSize);
}
