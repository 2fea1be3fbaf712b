#pragma once
// Opening, printing and sending the files that document rows name, through
// the desktop's own programs (the shell layer):
//
// - Open: the file's MIME type from the shared MIME database, the type's
//   default application from the desktop entries, and that entry's Exec
//   line started as an argument vector with the file as one argument.
// - Print: a kind of file the printing system prints itself (PDF,
//   PostScript, text, images) goes to the program's printer through lp; an
//   office document is first converted to PDF by its application when that
//   is one with a headless conversion (LibreOffice); any other kind is
//   refused with a message.
// - Rich-text files go to the program's own word processor when one is
//   registered (RichTextDocuments).
//
// Every failure is shown with the file's name and answered false: a missing
// file, no extension, no program for the type, a program that cannot start
// or ends with a failure status, a print the printing system refuses.
// Linux has no hand-over of a document to a running program other than its
// command line: a document always opens by its command line.
#include "util/Seam.h"

#include <QString>
#include <QStringList>

#include <optional>

class GridBase;
class Volume;

// The word processor's part in opening documents: it registers itself.
class RichTextDocuments {
public:
    virtual ~RichTextDocuments() = default;
    // Opens (and with bPrint prints) the rich-text file in a new window of
    // the word processor; none when there is no word processor here.
    virtual std::optional<bool> OpenRichText(const QString& path, bool bPrint) = 0;
};
// The default has none: rich text opens through the desktop like any file.
template <> RichTextDocuments& Seam<RichTextDocuments>::Default();

// How long a started program is watched for an early failure; one still
// running then has opened the document.
inline constexpr int kDocumentStartWatchMs = 1500;
// How long a conversion to PDF and a hand-over to the printing system may take.
inline constexpr int kConversionTimeoutMs = 120000;
inline constexpr int kPrintTimeoutMs = 30000;

bool OpenOrPrintDocument(const QString& path, bool bPrint);
// The File Names of the grid's selected rows, in grid order.
QStringList SelectedDocumentFiles(GridBase& grid, Volume& volume);
// OpenOrPrintDocument for each file in order, stopping at the first failure;
// false when one failed.
bool OpenDocuments(const QStringList& paths, bool bPrint);
// The files as attachments of a new message of the mail session.
bool SendDocuments(const QStringList& paths);

// Whether the printing system prints a file of the MIME type as it is.
bool IsPrintedAsIs(const QString& mimeType);
// The argument vector that converts the file to PDF in outDir with the
// program of the desktop entry's Exec line; none when the program offers no
// headless conversion.
std::optional<QStringList> PdfConversionArgs(const QString& exec, const QString& file, const QString& outDir);
