/*
 * Gives access to one BLOB field through the cursor of the record's volume and the record's own
 * buffer. An access opens the BLOB, works on it and frees it again, and the engine results pass
 * through StoreAndReport. GetSize and ReadRange carry the reads and open the BLOB separately, so
 * GetText and ReadBytes open it twice when there is something to read. SetText and WriteBytes meet
 * in Write, which changes the BLOB and then modifies the record, while Stage stops at the buffer.
 */
#include "db/Blob.h"

#include "db/FieldDesc.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibDb, 8, 0);
constexpr unsigned kRecordGoneId = 16922;   // "Unable to locate record.  Record has probably been deleted."

DbResult StoreAndReport(DbResult result, unsigned line)
{
    return StoreDbResult(result, kSite | line);
}

}  // namespace

// The record is kept by pointer, so it has to outlive this object. EnsureRead runs after field 0
// is resolved, because it needs the real field number.
Blob::Blob(Record& record, std::uint16_t uField) : m_uField(uField), m_record(&record)
{
    if (m_uField == 0) {
        TS_ASSERT(kSite | __LINE__, record.GetVolume());
        m_uField = record.GetVolume()->BlobField();
    }
    record.EnsureRead(m_uField);
}

DbResult Blob::OpenRead()
{
    return StoreAndReport(m_record->GetVolume()->GetCursor().BlobOpen(m_record->GetBuffer(), m_uField,
                                                                      DbBlobMode::ReadOnly), __LINE__);
}

DbResult Blob::OpenWrite()
{
    return StoreAndReport(m_record->GetVolume()->GetCursor().BlobOpen(m_record->GetBuffer(), m_uField,
                                                                      DbBlobMode::ReadWrite), __LINE__);
}

DbResult Blob::Free()
{
    return StoreAndReport(m_record->GetVolume()->GetCursor().BlobFree(m_record->GetBuffer(), m_uField), __LINE__);
}

std::uint32_t Blob::GetSize()
{
    if (OpenRead() != kDbOk)
        return 0;
    std::uint32_t size = 0;
    const DbResult r = m_record->GetVolume()->GetCursor().BlobGetSize(m_record->GetBuffer(), m_uField, size);
    StoreAndReport(r, __LINE__);
    (void)Free();   // reported inside; the answer is the access's own
    return r == kDbOk ? size : 0;
}

bool Blob::HasData()
{
    const std::uint32_t size = GetSize();
    return m_record->GetVolume()->GetField(m_uField)->GetStorageKind() == kFieldMemo ? size > 1 : size > 0;
}

QByteArray Blob::ReadRange(std::uint32_t offset, std::uint32_t length)
{
    QByteArray bytes;
    if (length == 0 || OpenRead() != kDbOk)
        return bytes;
    // The engine copies straight into this array, so it gets its full size first and is cut
    // afterwards to the bytes received, or to none after a failure.
    bytes.resize(static_cast<qsizetype>(length));
    std::uint32_t got = 0;
    const DbResult r = m_record->GetVolume()->GetCursor().BlobGet(m_record->GetBuffer(), m_uField, offset,
                                                                  length, bytes.data(), got);
    StoreAndReport(r, __LINE__);
    (void)Free();   // reported inside; the answer is the access's own
    bytes.resize(r == kDbOk ? static_cast<qsizetype>(got) : 0);
    return bytes;
}

QString Blob::GetText(std::uint32_t offset)
{
    const std::uint32_t size = GetSize();
    // Testing the offset here keeps the unsigned subtraction below from wrapping. A memo "Hello"
    // has size 6; offset 2 reads 4 bytes and gives "llo" without the zero.
    if (size <= 1 || offset >= size)
        return QString();
    QByteArray bytes = ReadRange(offset, size - offset);
    // The text ends at its terminator.
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

QByteArray Blob::ReadBytes(std::uint32_t size, std::uint32_t offset)
{
    const std::uint32_t blobSize = GetSize();
    TS_ASSERT(kSite | __LINE__, size >= blobSize);
    // An offset at or past the end asks for length 0, which ReadRange answers with an empty array
    // without opening the BLOB.
    return ReadRange(offset, blobSize > offset ? blobSize - offset : 0);
}

QByteArray Blob::MemoBytes(const QString& text)
{
    if (text.isEmpty())
        return QByteArray();
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    return bytes;
}

DbResult Blob::SetText(const QString& text, std::uint32_t offset) { return Write(MemoBytes(text), offset); }

DbResult Blob::WriteBytes(const QByteArray& bytes, std::uint32_t offset) { return Write(bytes, offset); }

DbResult Blob::Write(const QByteArray& bytes, std::uint32_t offset)
{
    Volume& volume = *m_record->GetVolume();
    // The write goes to the cursor's current record: refuse it unless that is
    // this record, so that no other record is overwritten.
    if (!volume.SameRecordAsCursor(*m_record)) {
        WarningBox(kRecordGoneId);
        // The comparison can say no without an engine error. The last result would then still be
        // kDbOk and look like a successful write, so kDbErrRecNotFound takes its place.
        return GnLastDbResult != kDbOk ? GnLastDbResult : kDbErrRecNotFound;
    }
    if (OpenWrite() != kDbOk)
        return GnLastDbResult;
    DbCursor& cursor = volume.GetCursor();
    DbRecord& buffer = m_record->GetBuffer();
    const auto length = static_cast<std::uint32_t>(bytes.size());
    DbResult r = kDbOk;
    if (length > 0)
        r = StoreAndReport(cursor.BlobPut(buffer, m_uField, offset, length, bytes.constData()), __LINE__);
    // Cuts off what an older, longer value left behind: 4 bytes written at offset 2 over a BLOB of
    // 10 leave 6. With no bytes and offset 0 this step alone empties it.
    if (r == kDbOk)
        r = StoreAndReport(cursor.BlobTruncate(buffer, m_uField, offset + length), __LINE__);
    (void)Free();   // reported inside; the answer is the access's own
    if (r != kDbOk)
        return r;
    // Reached only after the BLOB was written and freed; a failed write returns earlier and leaves
    // the row unmodified.
    return m_record->Modify();
}

// Unlike Write, it neither compares the record with the cursor's nor calls Modify, since a record
// not yet inserted has no row to match.
DbResult Blob::Stage(const QByteArray& bytes)
{
    if (OpenWrite() != kDbOk)
        return GnLastDbResult;
    DbCursor& cursor = m_record->GetVolume()->GetCursor();
    DbRecord& buffer = m_record->GetBuffer();
    const auto length = static_cast<std::uint32_t>(bytes.size());
    DbResult r = kDbOk;
    if (length > 0)
        r = StoreAndReport(cursor.BlobPut(buffer, m_uField, 0, length, bytes.constData()), __LINE__);
    if (r == kDbOk)
        r = StoreAndReport(cursor.BlobTruncate(buffer, m_uField, length), __LINE__);
    (void)Free();   // reported inside; the answer is the access's own
    return r;
}
