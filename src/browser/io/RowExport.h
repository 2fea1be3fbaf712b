#pragma once
// The rows of a grid as delimited text: export to a file, one record to a
// file, and the selected rows to the clipboard. Every write is checked: a
// failure is told to the user and answered false, never reported as done;
// the clipboard takes the whole text, however long.
#include "browser/io/DelimitedText.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <memory>

class QMimeData;
class Record;
class TableGrid;

struct ExportOptions {
    QChar delimiter = QLatin1Char(',');   // 0: none
    QChar enclose = QLatin1Char('"');     // 0: only where a cell needs it
    int scope = 1;                        // RowCursor::Scope
    bool bFieldDescription = false;       // a first line of column titles
    bool bAllFields = false;
    bool bNotesAfter = false;             // the memo after each record, BLOB columns left out
    QChar notesDelimiter = QLatin1Char('~');
    TextEncoding encoding = TextEncoding::kUtf8;
};

// String ids of the reports.
inline constexpr unsigned kInvalidSelectionId = 12884;   // "The current type of multiple selection is invalid."
inline constexpr unsigned kExportOpenId = 12894;         // "Unable to open export file "%s"."
inline constexpr unsigned kExportWriteId = 12895;        // "Error writing export file "%s"."
inline constexpr unsigned kClipboardOpenId = 12885;      // "Error opening clipboard."

// true when every row was written.
[[nodiscard]] bool ExportRows(TableGrid& grid, const QString& path, const ExportOptions& options);
// Every visible, displayable field of the record as one line; true when written.
[[nodiscard]] bool ExportRecord(TableGrid& grid, const QString& path, Record& record, QChar delimiter, QChar enclose);
// The rows of the scope as clipboard text: cells separated by TAB, rows by
// CR LF, none after the last; a cell holding a TAB, a line break or a quote
// is quoted. bCsv: RFC 4180 comma-separated text instead. Empty (and
// *started false) when the scope cannot begin.
QString RowsAsText(TableGrid& grid, int scope, bool bCsv, bool* started = nullptr);
// The clipboard's data for the rows: text/plain (UTF-8) and text/csv.
std::unique_ptr<QMimeData> RowsMimeData(TableGrid& grid, int scope);
[[nodiscard]] bool CopyRowsToClipboard(TableGrid& grid, int scope);
