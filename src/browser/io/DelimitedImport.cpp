#include "browser/io/DelimitedImport.h"

#include "db/Blob.h"
#include "db/DbProgress.h"
#include "db/FieldDesc.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "util/ResString.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// "Importing %ld record(s)."
constexpr unsigned kImportingId = 12961;

} // namespace

DelimitedImport::DelimitedImport(Volume& table, std::vector<ImportFilter::Mapping> mapping,
                                 const DelimitedReader::Options& options, bool bFirstLineNames)
    : m_table(table), m_options(options), m_bFirstLineNames(bFirstLineNames)
{
    // Only pairs that name a field of the table and a column take part.
    const std::uint16_t count = m_table.NumFields();
    for (const ImportFilter::Mapping& entry : mapping) {
        if (entry.field >= 1 && entry.field <= count && entry.column >= 1)
            m_mapping.push_back(entry);
    }
}

DelimitedImport::Result DelimitedImport::Run(const QString& path)
{
    m_imported = 0;
    m_errorLine = 0;
    if (m_mapping.empty())
        return Result::NothingMapped;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::CannotOpen;
    // The file is read in place where it can be mapped.
    QByteArray copy;
    QByteArrayView bytes;
    if (file.size() > 0) {
        if (const uchar* mapped = file.map(0, file.size()))
            bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), file.size());
        else
            bytes = copy = file.readAll();
    }
    DelimitedReader reader(bytes, m_options);

    if (m_table.BeginTransaction() != 0)
        return Result::DbError;
    const Result result = ImportAll(reader);
    if (result == Result::Ok) {
        if (m_table.CommitTransaction() == 0)
            return result;
        m_imported = 0;
        (void)m_table.RollbackTransaction();
        return Result::DbError;
    }
    m_imported = 0;
    (void)m_table.RollbackTransaction();
    return result;
}

DelimitedImport::Result DelimitedImport::ImportAll(DelimitedReader& reader)
{
    const std::unique_ptr<DbProgress::Busy> busy =
        Seam<DbProgress>::Get().BeginBusy(LoadResString(kImportingId));
    std::vector<QString> fields;
    bool first = true;
    const bool notes = m_notesDelimiter != 0 && m_table.HasBlob();
    m_lastLineAdded = false;
    for (;;) {
        busy->SetPosition(reader.Offset(), reader.Size());
        if (busy->IsCancelled())
            return Result::Cancelled;
        if (notes && reader.NextLineStartsWith(m_notesDelimiter)) {
            if (!ImportNotes(reader))
                return Result::DbError;
            continue;
        }
        switch (reader.Next(fields)) {
        case DelimitedReader::Status::End:
            return Result::Ok;
        case DelimitedReader::Status::UnterminatedQuote:
            m_errorLine = reader.Line();
            return Result::UnterminatedQuote;
        case DelimitedReader::Status::Record:
            break;
        }
        if (std::exchange(first, false) && m_bFirstLineNames)
            continue;
        // An empty line (a spreadsheet's trailing rows) is no record.
        if (fields.size() == 1 && fields.front().isEmpty())
            continue;
        const std::int32_t before = m_imported;
        if (!ImportRecord(fields))
            return Result::DbError;
        m_lastLineAdded = m_imported != before;
        if (m_lastLineAdded)
            busy->Step();
    }
}

bool DelimitedImport::ImportRecord(const std::vector<QString>& fields)
{
    Record& record = m_table.GetRecord();
    record.Init();
    bool any = false;
    for (const ImportFilter::Mapping& entry : m_mapping) {
        if (entry.column > fields.size())
            continue;
        any = true;
        // An empty column leaves the field blank, as the record started.
        const QString& text = fields[entry.column - 1];
        if (text.isEmpty())
            continue;
        // A memo is staged in the buffer: the duplicate test sees the whole
        // record, and the record with its memo is written once.
        const DbResult r = m_table.GetField(entry.field)->IsBlob()
                               ? Blob(record, entry.field).Stage(Blob::MemoBytes(text))
                               : record.SetChoiceText(entry.field, text);
        if (r != 0)
            return false;
    }
    if (!any)
        return true;
    const int inserted = record.Insert(true);
    if (inserted == -1 || inserted == kDbErrKeyViol)
        return true;  // dropped or refused by the duplicate test: not counted
    if (inserted != 0)
        return false;
    ++m_imported;
    return true;
}

bool DelimitedImport::ImportNotes(DelimitedReader& reader)
{
    QString line;
    (void)reader.NextLine(line);  // the opening line
    QStringList lines;
    // The export doubles the delimiter of a notes line that begins with it,
    // so that only the closing line begins with one delimiter alone.
    const QString doubled(2, QLatin1Char(m_notesDelimiter));
    while (reader.NextLine(line)) {
        if (!line.startsWith(QLatin1Char(m_notesDelimiter)))
            lines.push_back(line);
        else if (line.startsWith(doubled))
            lines.push_back(line.mid(1));
        else
            break;  // the closing line
    }
    if (!m_lastLineAdded || lines.isEmpty())
        return true;
    // Written into the record just added: the cursor is still on it.
    return Blob(m_table.GetRecord(), m_table.BlobField()).SetText(lines.join(QStringLiteral("\r\n"))) == 0;
}
