#pragma once
// The tool-bar layout file (.TBR), little-endian: a 192-byte header (maker
// line, application name, version and description, 32 bytes each and
// NUL-terminated; the view type and the record count as signed 16-bit
// values; 60 reserved bytes) and one 64-byte record per button (button id,
// separators in front of it, 60 reserved bytes). A file whose header is
// short, whose count is negative, above 309 or beyond the file's length, or
// with a record of button id 0, is refused whole.
#include <QString>

#include <cstdint>
#include <vector>

struct ToolbarLayoutButton {
    std::uint16_t buttonId;
    std::int16_t separators;
    friend bool operator==(const ToolbarLayoutButton&, const ToolbarLayoutButton&) = default;
};

struct ToolbarLayout {
    QString appName;
    QString description;
    std::int16_t viewType = -1;
    std::vector<ToolbarLayoutButton> buttons;
};

enum class LayoutReadResult { Ok, OpenFailed, Invalid };

constexpr int kLayoutHeaderSize = 192;
constexpr int kLayoutRecordSize = 64;
constexpr int kLayoutMaxRecords = 309;

// Reads the file; a header written by another application (see
// LayoutAppNameMatches) is Invalid.
LayoutReadResult ReadToolbarLayout(const QString& path, ToolbarLayout& layout);
// Writes the whole file or nothing: the old file stays when any write fails.
bool WriteToolbarLayout(const QString& path, const ToolbarLayout& layout);
// The first word of the application title (the whole title when it has no
// blank or begins with one) against the start of the header's name, the
// letters A to Z compared without case.
bool LayoutAppNameMatches(const QByteArray& nameField, const QString& title);
