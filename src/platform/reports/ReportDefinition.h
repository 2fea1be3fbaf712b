#pragma once
// A report definition: a title, a page header and footer, the detail band's
// columns (a field by name, its caption, width, alignment and font), an
// optional grouping field with group headers, and whether record counts and
// sums of numeric columns are printed.
//
// The .fp file: a 16-bit 0xDEBC (little-endian) at offset 0 and the
// description, NUL-terminated UTF-8, from offset 2 within the first 472
// bytes (the rest of them zero), so that a file list can show a report's
// description without knowing more. Our format follows at offset 472 as
// UTF-8 "key=value" lines under the line "TessaryReport 1". A file with the
// magic but without our format (another program's report) is refused.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class ReportDefinition {
public:
    enum class Align { Left, Center, Right };
    struct Column {
        QString field;     // the field's name, bound when the report runs
        QString caption;   // the column heading
        int widthMm = 30;
        Align align = Align::Left;
        QString fontFamily;  // empty: the report's default
        int fontPoints = 10;
        bool bold = false;
        bool sum = false;  // a numeric column summed in group and report totals
        bool operator==(const Column&) const = default;
    };
    enum class ReadResult { Ok, CannotOpen, NotAReport, Foreign, Damaged };

    static constexpr std::uint16_t kMagic = 0xDEBC;
    static constexpr int kHeaderSize = 472;
    // The description's bytes must leave room for the magic and the NUL.
    static constexpr int kMaxDescriptionBytes = kHeaderSize - 3;

    QString description;
    QString title;
    QString pageHeader;
    QString pageFooter;  // "%p" stands for the page number
    std::vector<Column> columns;
    QString groupField;   // empty: no grouping
    bool counts = false;  // record counts per group and for the report

    static ReadResult Read(const QString& path, ReportDefinition& definition);
    // Written whole under a temporary name; false when it could not be, or
    // when the description does not fit the header.
    bool Write(const QString& path) const;
    // The description of a report file; none when the file does not open, is
    // shorter than the header or lacks the magic.
    static std::optional<QString> Description(const QString& path);

    bool operator==(const ReportDefinition&) const = default;
};
