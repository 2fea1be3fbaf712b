#pragma once
// The import of a delimited text file into a table: each record of the file
// becomes one record of the table, its columns written into the fields the
// mapping pairs them with. The whole import is one transaction: an error, an
// unreadable file or Cancel in the busy dialog leaves the table as it was.
//
// Every record starts blank (no field keeps the previous record's value); a
// record whose mapped columns are all missing, and an empty line, are not
// added. Memo fields are
// staged in the record with the others, so the duplicate test ([Database]
// CheckDuplicates) sees the whole record before it goes in.
#include "browser/io/ImportFilter.h"
#include "util/DelimitedReader.h"

#include <QString>

#include <cstdint>
#include <vector>

class Volume;

class DelimitedImport {
public:
    enum class Result { Ok, Cancelled, CannotOpen, NothingMapped, UnterminatedQuote, DbError };

    // The table must be open; the mapping's fields are the table's.
    DelimitedImport(Volume& table, std::vector<ImportFilter::Mapping> mapping,
                    const DelimitedReader::Options& options, bool bFirstLineNames);

    // Runs the import of the file; after anything but Ok the table is unchanged.
    Result Run(const QString& path);
    // Notes on separate lines: a line beginning with the character opens a
    // block of lines, up to the next line that begins with it, which becomes
    // the memo (the table's first memo field) of the record on the line
    // before, its lines joined by CR LF. A block whose record was not added
    // (or that comes before any record) is passed over.
    void SetNotesDelimiter(char c) { m_notesDelimiter = c; }
    // Records added (0 unless Ok).
    std::int32_t Imported() const { return m_imported; }
    // With UnterminatedQuote: the line where the unclosed field begins.
    int ErrorLine() const { return m_errorLine; }

private:
    Result ImportAll(DelimitedReader& reader);
    // false on an engine error.
    [[nodiscard]] bool ImportRecord(const std::vector<QString>& fields);
    // Reads a notes block; false on an engine error.
    [[nodiscard]] bool ImportNotes(DelimitedReader& reader);

    Volume& m_table;
    std::vector<ImportFilter::Mapping> m_mapping;
    DelimitedReader::Options m_options;
    bool m_bFirstLineNames;
    char m_notesDelimiter = 0;
    bool m_lastLineAdded = false;
    std::int32_t m_imported = 0;
    int m_errorLine = 0;
};
