/*
 * Loads, inserts and saves documents as files and reports each outcome as a FileStatus. The RTF
 * paths first read and check the whole file and only then hand the bytes to the reader, so a
 * refused file leaves the document or cursor as it was. Plain text is decoded here, and saving
 * replaces the target only once everything is written.
 */
#include "platform/richtext/RichTextFile.h"

#include "platform/richtext/CodePage.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace RichText {

namespace {

// No value means the file could not be opened; an empty file gives an empty array.
std::optional<QByteArray> ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

FileStatus FromRead(ReadStatus status)
{
    switch (status) {
    case ReadStatus::Ok: return FileStatus::Ok;
    case ReadStatus::Damaged: return FileStatus::Damaged;
    case ReadStatus::NotRtf: return FileStatus::NotRtf;
    }
    return FileStatus::NotRtf;
}

} // namespace

// Judged by the name alone, by what follows the last dot, in either case.
bool IsHedPath(const QString& path) { return QFileInfo(path).suffix().compare(u"hed", Qt::CaseInsensitive) == 0; }

namespace {

// A file's bytes, refused before anything is touched when it is of the
// kit's own format, cannot be read or is no RTF.
FileStatus ReadRtfBytes(const QString& path, QByteArray& data)
{
    // The name is tested before the file is opened, so a missing .hed file also reports HedFormat.
    if (IsHedPath(path))
        return FileStatus::HedFormat;
    std::optional<QByteArray> read = ReadAll(path);
    if (!read)
        return FileStatus::CannotRead;
    if (!LooksLikeRtf(*read))
        return FileStatus::NotRtf;
    data = std::move(*read);
    return FileStatus::Ok;
}

} // namespace

FileStatus LoadRtfFile(const QString& path, QTextDocument& doc)
{
    QByteArray data;
    if (const FileStatus status = ReadRtfBytes(path, data); status != FileStatus::Ok)
        return status;
    return FromRead(ReadRtf(data, doc));
}

FileStatus InsertRtfFile(const QString& path, QTextCursor& cursor)
{
    QByteArray data;
    if (const FileStatus status = ReadRtfBytes(path, data); status != FileStatus::Ok)
        return status;
    return FromRead(InsertRtf(data, cursor));
}

FileStatus InsertTextFile(const QString& path, QTextCursor& cursor)
{
    if (IsHedPath(path))
        return FileStatus::HedFormat;
    const std::optional<QByteArray> data = ReadAll(path);
    if (!data)
        return FileStatus::CannotRead;
    // Stateless makes a sequence cut short at the end of the data count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(*data);
    if (utf8.hasError()) {
        // One invalid byte has the whole file read again as 1252: a lone E9 followed by a space is
        // no UTF-8 but reads as é. The first attempt must be cleared because DecodeCodePage
        // appends.
        text.clear();
        DecodeCodePage(1252, *data, text);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(text);
    return FileStatus::Ok;
}

FileStatus SaveRtfFile(const QString& path, const QTextDocument& doc)
{
    // QSaveFile writes to a temporary file, so returning before commit leaves an existing file
    // unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileStatus::CannotWrite;
    const QByteArray rtf = WriteRtf(doc);
    if (file.write(rtf) != rtf.size())
        return FileStatus::CannotWrite;
    return file.commit() ? FileStatus::Ok : FileStatus::CannotWrite;
}

} // namespace RichText
