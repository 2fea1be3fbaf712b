#pragma once
// Word-processor files: documents are RTF; plain text can be inserted; the
// format of the old word-processing kit (.HED) cannot be read here and is
// refused by its extension.
#include <QString>

class QTextCursor;
class QTextDocument;

namespace RichText {

enum class FileStatus {
    Ok,
    Damaged,      // read as far as it could be: cut off or malformed
    NotRtf,
    HedFormat,
    CannotRead,
    CannotWrite,
};

// True for a path whose extension is .HED (case ignored).
bool IsHedPath(const QString& path);

// A file refused (not RTF, HED, unreadable) leaves doc untouched.
FileStatus LoadRtfFile(const QString& path, QTextDocument& doc);
FileStatus InsertRtfFile(const QString& path, QTextCursor& cursor);
// Plain text, UTF-8 when it is valid UTF-8, else Windows-1252.
FileStatus InsertTextFile(const QString& path, QTextCursor& cursor);
// Written whole to a temporary file that then replaces the file, so that a
// failed save never leaves half a document.
FileStatus SaveRtfFile(const QString& path, const QTextDocument& doc);

} // namespace RichText
