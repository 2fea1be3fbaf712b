#pragma once
// Access to one BLOB field of a record: a memo's text or raw bytes. A memo's
// text is stored as UTF-8 with its terminating zero, so a memo holding only
// the terminator is empty. Writes go straight to the table (the record is
// modified at once) and are refused, before anything is written, when the
// record is no longer the one in the table.
#include "db/PXObj.h"
#include "platform/dbengine/DbTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class Record;

class Blob : public PXObj {
public:
    // uField 0: the table's first memo field.
    Blob(Record& record, std::uint16_t uField);
    Blob(const Blob&) = default;

    std::uint16_t GetFieldNumber() const { return m_uField; }

    [[nodiscard]] DbResult OpenRead();
    [[nodiscard]] DbResult OpenWrite();
    [[nodiscard]] DbResult Free();

    // Size in bytes; 0 when the engine fails.
    std::uint32_t GetSize();
    // A memo: more than the terminator; other BLOBs: any byte.
    bool HasData();
    // The text from the offset (the terminator left off); empty when none.
    QString GetText(std::uint32_t offset = 0);
    // Writes the text with its terminator (an empty text empties the BLOB)
    // and modifies the record.
    [[nodiscard]] DbResult SetText(const QString& text, std::uint32_t offset = 0);
    // The raw bytes from the offset; size must be at least the BLOB's size.
    QByteArray ReadBytes(std::uint32_t size, std::uint32_t offset = 0);
    // Writes the bytes at the offset, the BLOB cut after them, and modifies the record.
    [[nodiscard]] DbResult WriteBytes(const QByteArray& bytes, std::uint32_t offset = 0);

    // Fills the BLOB in the record buffer only (a record not yet inserted);
    // Record::Insert then writes it with the record.
    [[nodiscard]] DbResult Stage(const QByteArray& bytes);
    // The memo form of a text: UTF-8 and the terminator; empty for an empty text.
    static QByteArray MemoBytes(const QString& text);

private:
    QByteArray ReadRange(std::uint32_t offset, std::uint32_t length);
    [[nodiscard]] DbResult Write(const QByteArray& bytes, std::uint32_t offset);

    std::uint16_t m_uField;
    Record* m_record;
};
