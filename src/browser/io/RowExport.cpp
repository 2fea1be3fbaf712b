/*
 * Turns the rows a RowCursor walks, or a single record, into delimited text for a file or the
 * clipboard. ExportRows builds each line with AppendLine, writes it through DelimitedText and lets
 * WriteNotes add the memo of the table's current record, so the notes must be written before the
 * cursor moves on. The clipboard functions build on each other: RowsAsText makes the text,
 * RowsMimeData wraps it in two formats, and CopyRowsToClipboard hands it over.
 */
#include "browser/io/RowExport.h"

#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "db/Blob.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "util/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>

namespace {

// The memo of the current record after its line; empty when it holds no text.
// Each line of the memo is one line of the file (CR becomes a blank); a line
// that begins with the notes delimiter has it doubled, so that only the
// closing line ends the block when the text is read back.
bool WriteNotes(DelimitedText& out, Volume& table, QChar notesDelimiter)
{
    if (!table.HasBlob())
        return true;
    Blob blob(table.GetRecord(), 0);
    if (!blob.HasData())
        return true;
    QString text = blob.GetText();
    if (text.isEmpty())
        return true;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (!notesDelimiter.isNull() && line.startsWith(notesDelimiter))
            line.prepend(notesDelimiter);
    // With '~' as delimiter, the memo "a\n~b" gives the lines "~", "a", "~~b", "~" after the
    // record's own line. The last one gets no line end here because ExportRows writes it for every
    // record. Without a delimiter both marker lines are empty.
    const QString delimiterLine = notesDelimiter.isNull() ? QString() : QString(notesDelimiter);
    return out.WriteLineEnd() && out.Write(delimiterLine) && out.WriteLineEnd() &&
           out.Write(lines.join(QLatin1String(DelimitedText::kLineEnd))) && out.WriteLineEnd() &&
           out.Write(delimiterLine);
}

// One line of the cursor's current row (or of its titles), added to the text.
void AppendLine(QString& line, RowCursor& cursor, const ExportOptions& options, bool bTitles)
{
    // A flag rather than a test for an empty line, since a first cell without text still needs a
    // delimiter after it. It is cleared only past the BLOB test, so a skipped first column leaves
    // no leading delimiter.
    bool bFirst = true;
    for (const int col : cursor.Columns()) {
        if (options.bNotesAfter && cursor.IsBlobColumn(col))
            continue;
        if (!bFirst && !options.delimiter.isNull())
            line += options.delimiter;
        bFirst = false;
        line += DelimitedText::Quote(bTitles ? cursor.ColumnTitle(col) : cursor.CellText(col), options.delimiter,
                                     options.enclose);
    }
}

int Warn(unsigned id, const QString& path)
{
    return WarningBox(id, path.toUtf8().constData());
}

}  // namespace

bool ExportRows(TableGrid& grid, const QString& path, const ExportOptions& options)
{
    // The cursor is tested before the file is opened, because opening truncates: an invalid
    // selection leaves an existing file as it was.
    RowCursor cursor(grid, options.scope, options.bAllFields);
    if (!cursor.IsStarted() || cursor.CurrentRow() < 0) {
        WarningBox(kInvalidSelectionId);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Warn(kExportOpenId, path);
        return false;
    }
    DelimitedText out(file, options.encoding);
    bool bGood = true;
    QString line;
    if (options.bFieldDescription) {
        AppendLine(line, cursor, options, true);
        bGood = out.Write(line) && out.WriteLineEnd();
    }
    Volume& table = grid.GetVolume();
    // A negative row ends the walk, and so does the first failed write.
    for (std::int32_t row = cursor.CurrentRow(); bGood && row >= 0; row = cursor.Next()) {
        line.clear();
        AppendLine(line, cursor, options, false);
        bGood = out.Write(line) && (!options.bNotesAfter || WriteNotes(out, table, options.notesDelimiter)) &&
                out.WriteLineEnd();
    }
    // Buffered bytes reach the disk here: a full disk shows in the flush.
    bGood = bGood && file.flush();
    file.close();
    // close() returns nothing, so a failure in it shows only in error().
    bGood = bGood && file.error() == QFileDevice::NoError;
    if (!bGood)
        Warn(kExportWriteId, path);
    return bGood;
}

bool ExportRecord(TableGrid& grid, const QString& path, Record& record, QChar delimiter, QChar enclose)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Warn(kExportOpenId, path);
        return false;
    }
    Volume& table = grid.GetVolume();
    DelimitedText out(file, TextEncoding::kUtf8);
    bool bFirst = true;
    for (std::uint16_t f = 1; f <= table.NumFields() && out.IsGood(); ++f) {
        const FieldDesc* desc = table.GetField(f);
        // Names that begin with an underscore are left out along with fields that cannot be
        // displayed. The test stands before the delimiter, so a skipped field leaves no gap in the
        // line.
        if (desc->GetName().startsWith(QLatin1Char('_')) || !desc->IsDisplayable())
            continue;
        if (!bFirst && !delimiter.isNull())
            out.Write(QString(delimiter));
        bFirst = false;
        out.Write(DelimitedText::Quote(record.Format(f), delimiter, enclose));
    }
    out.WriteLineEnd();
    // The results of the single writes are not looked at; IsGood() is asked before each field and
    // once more here.
    bool bGood = out.IsGood() && file.flush();
    file.close();
    bGood = bGood && file.error() == QFileDevice::NoError;
    if (!bGood)
        Warn(kExportWriteId, path);
    return bGood;
}

QString RowsAsText(TableGrid& grid, int scope, bool bCsv, bool* started)
{
    RowCursor cursor(grid, scope, false);
    const bool bStarted = cursor.IsStarted() && cursor.CurrentRow() >= 0;
    if (started)
        *started = bStarted;
    if (!bStarted)
        return QString();
    // Passing a null enclose character to Quote below leaves the quotes to cells that need them.
    const QChar delimiter = bCsv ? QLatin1Char(',') : QLatin1Char('\t');
    QString text;
    for (std::int32_t row = cursor.CurrentRow(); row >= 0; row = cursor.Next()) {
        bool bFirst = true;
        for (const int col : cursor.Columns()) {
            if (!bFirst)
                text += delimiter;
            bFirst = false;
            text += DelimitedText::Quote(cursor.CellText(col), delimiter, QChar());
        }
        // The loop runs at least once, so the text surely ends in CR LF, the two characters
        // chopped below: "a\tb\r\n" becomes "a\tb".
        text += QLatin1String(DelimitedText::kLineEnd);
    }
    // The clipboard's rows end without a line end; CSV keeps RFC 4180's last one.
    if (!bCsv)
        text.chop(2);
    return text;
}

std::unique_ptr<QMimeData> RowsMimeData(TableGrid& grid, int scope)
{
    bool bStarted = false;
    // bStarted is needed because an empty text proves nothing: a single row whose only cell yields
    // no text also comes out empty.
    const QString plain = RowsAsText(grid, scope, false, &bStarted);
    if (!bStarted)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setText(plain);
    // The rows are walked a second time with a new cursor, since delimiter and quoting differ.
    data->setData(QStringLiteral("text/csv"), RowsAsText(grid, scope, true).toUtf8());
    return data;
}

bool CopyRowsToClipboard(TableGrid& grid, int scope)
{
    std::unique_ptr<QMimeData> data = RowsMimeData(grid, scope);
    if (!data) {
        WarningBox(kInvalidSelectionId);
        return false;
    }
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) {
        WarningBox(kClipboardOpenId);
        return false;
    }
    // The clipboard takes ownership of the data, hence release(); on the early return above the
    // unique_ptr still frees it.
    clipboard->setMimeData(data.release());
    return true;
}
