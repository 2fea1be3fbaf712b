#pragma once
// One column of a layout as the LAYOUT table stores it: a 140-byte record,
// little-endian, read and written field by field at fixed offsets so that a
// layout written on one machine reads the same on any other.
//
//   0  field number (signed 16-bit, 1-based)   2  width in hundredths of a character
//   4  justification (0 left, 1 centre, 2 right)   6  1
//   8  title, UTF-8, NUL-terminated, 64 bytes   72, 104  two unused 32-byte texts
//   136  display the field's bitmap as text (1 or 0)   138  1
// Every other byte is zero.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct ColumnInfo {
    static constexpr int kSize = 140;
    static constexpr int kTitleBytes = 64;   // with the terminator
    static constexpr int kMaxTitleChars = 63;
    static constexpr std::int16_t kMinWidth = 100;
    static constexpr std::int16_t kMaxWidth = 9900;

    // A new column on the field: nothing else set.
    static ColumnInfo Init(std::int16_t field);

    // The 140 bytes, appended to out.
    void AppendTo(QByteArray& out) const;
    // The record at data (kSize bytes); none when its title has no terminator.
    static std::optional<ColumnInfo> FromBytes(const char* data);

    // The title cut to what the record holds: 63 characters and 63 UTF-8
    // bytes, never inside a character.
    static QString FitTitle(const QString& title);

    bool operator==(const ColumnInfo&) const = default;

    std::int16_t field = 0;
    std::int16_t width = kMinWidth;
    std::int16_t just = 0;
    QString title;
    std::int16_t bitmapAsText = 0;
};
