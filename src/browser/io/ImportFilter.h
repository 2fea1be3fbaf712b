#pragma once
// An import filter (an .IMP file of the Import directory): which column of a
// delimited file goes into which field of a table, kept for the next import.
// The file is UTF-8 text of our own, one "key=value" a line:
//
//   TessaryImportFilter 1
//   Application=<the program's stored name>
//   Description=<at most 50 characters>
//   RecordType=<the document's record type>
//   Column=<name>            one line per import column, in column order
//   Map=<field>,<column>     one line per view field; column 0: not mapped
//
// Everything read is checked before it is used: a file that breaks the form,
// or whose numbers do not fit its own columns or the table, is refused.
#include <QString>

#include <cstdint>
#include <vector>

class ImportFilter {
public:
    struct Mapping {
        std::uint16_t field = 0;   // the table's field number, from 1
        std::uint16_t column = 0;  // the import column, from 1; 0 not mapped
        bool operator==(const Mapping&) const = default;
    };
    enum class ReadResult { Ok, CannotOpen, Invalid };

    static constexpr int kMaxDescription = 50;
    static constexpr int kMaxColumnName = 49;

    QString application;
    QString description;
    std::uint16_t recordType = 0;
    std::vector<QString> columns;
    std::vector<Mapping> mapping;

    // The whole file, checked for its form and its own numbers (every column
    // of the mapping one of its columns, no field twice).
    static ReadResult Read(const QString& path, ImportFilter& filter);
    // Written whole under a temporary name; false when it could not be, or
    // when a text holds a line break.
    [[nodiscard]] bool Write(const QString& path) const;

    // A filter of this program for the record type (others are not offered).
    bool IsFor(const QString& app, std::uint16_t type) const { return application == app && recordType == type; }
    // Whether it fits a view of viewFields items over a table of fieldCount
    // fields: no more entries than items, every field within the table.
    [[nodiscard]] bool FitsTable(std::size_t viewFields, std::uint16_t fieldCount) const;

    bool operator==(const ImportFilter&) const = default;
};
