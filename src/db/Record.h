#pragma once
// A record buffer bound to a Volume: every Volume embeds one for its current
// record, and code that needs a second record of a table makes its own on the
// same Volume. Fields are read and written one at a time, as typed values or
// as text parsed and formatted by the field's kind; the buffer is read from,
// inserted into or written over the table through the engine.
//
// Values as the layer sees them: text (UTF-8, stored and read unchanged),
// short (16-bit, logical fields 0 or 1), long (32-bit), number and money
// (double), date (a Date), time (a Time). A blank date reads as today and a
// blank time as now; a stored midnight reads as 00:00, the end of the day as
// 24:00 and the stored no-time value as the null time: blank, the day's start,
// its end and no time are four values.
// Memo and binary values live in BLOBs (Blob).
#include "db/PXObj.h"
#include "platform/dbengine/DbFieldSet.h"
#include "platform/dbengine/DbRecord.h"
#include "platform/dbengine/DbSession.h"
#include "platform/dbengine/DbTypes.h"
#include "util/ErrorCode.h"

#include <QString>

#include <cstdint>
#include <optional>

class Date;
class Time;
class Volume;

class Record : public PXObj {
public:
    Record() = default;
    explicit Record(Volume& volume);
    ~Record() override = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;


    // Binds the record to the volume's table and makes it blank.
    void Attach(Volume& volume);
    // Drops the buffer (the volume is kept).
    void FreeBuffer();
    bool IsAttached() const { return m_buffer.IsBound(); }
    Volume* GetVolume() const { return m_volume; }
    DbRecord& GetBuffer() { return m_buffer; }
    const DbRecord& GetBuffer() const { return m_buffer; }

    // The engine's blank record.
    void Init();
    // Reads the cursor's current record, no lock.
    [[nodiscard]] DbResult Read();
    // Reads the fields of the set alone (a grid's shown fields): the others
    // are left unread, and the first getter or write that needs one reads
    // them from the same record (EnsureRead). Read's answers.
    [[nodiscard]] DbResult ReadFields(const DbFieldSet& fields);
    // When the field (0: any) was left unread by ReadFields, reads the rest
    // of the record from its row as it is now. Every getter, Blob and Modify
    // call it, so a record read in part reads as a whole one.
    void EnsureRead(std::uint16_t uField) const
    {
        if (!m_buffer.IsWhole() && (uField == 0 || !m_buffer.IsRead(uField)))
            const_cast<Record*>(this)->ReadRest();
    }
    // Refreshes the cursor, then writes the buffer over the current record.
    [[nodiscard]] DbResult Modify();
    // 0 inserted, -1 dropped by the duplicate test, 0x2601 refused by it, else
    // the engine result. Gives the record a new unique id first.
    virtual int Insert(bool bCheckDuplicates = false);
    // Insert with the unique id the record already holds (reserved by
    // AssignNewUid), so that rows written before it can name it; none held,
    // or one found taken, gets a new one as Insert gives. Insert's answers.
    int InsertWithOwnUid(bool bCheckDuplicates = false);
    // Clear, then Insert.
    virtual int InsertEmpty(bool bCheckDuplicates = false);
    // Every field that is not a BLOB set from empty text.
    void Clear();
    // Copies the other's buffer, attaching to its volume first when needed.
    void Assign(const Record& other);
    // Same cursor and the same text in every field that is not a BLOB.
    bool IsEqual(Record& other);
    bool IsDifferent(Record& other) { return !IsEqual(other); }

    bool IsBlank(std::uint16_t uField) const;

    // Typed access; a blank field reads as 0, 0.0, empty text, today or now.
    std::int16_t GetShort(std::uint16_t uField) const;
    std::int32_t GetLong(std::uint16_t uField) const;
    double GetDouble(std::uint16_t uField) const;
    QString GetString(std::uint16_t uField) const;
    // The date's parts; a blank field gives today. The engine result.
    [[nodiscard]] DbResult GetDateMDY(std::uint16_t uField, int& month, int& day, int& year) const;
    Date GetDate(std::uint16_t uField) const;
    Time GetTime(std::uint16_t uField) const;
    // The field's raw text by its default formatter; a memo's text; empty for
    // binary, OLE and graphic fields.
    QString GetText(std::uint16_t uField);
    // The field's display text through its formatter (at most size - 1 characters).
    QString Format(std::uint16_t uField);
    QString FormatBuf(std::uint16_t uField, int size);

    // Inline, as the buffer's puts are: a writer sets every field of every
    // record it stores.
    [[nodiscard]] DbResult SetShort(std::uint16_t uField, std::int16_t value)
    {
        return Store(m_buffer.PutInt(uField, value), __LINE__);
    }
    [[nodiscard]] DbResult SetLong(std::uint16_t uField, std::int32_t value)
    {
        return Store(m_buffer.PutInt(uField, value), __LINE__);
    }
    [[nodiscard]] DbResult SetDouble(std::uint16_t uField, double value)
    {
        return Store(m_buffer.PutDouble(uField, value), __LINE__);
    }
    // The text as given (cut to the field's length).
    [[nodiscard]] DbResult SetString(std::uint16_t uField, const QString& text)
    {
        return Store(m_buffer.PutString(uField, text), __LINE__);
    }
    [[nodiscard]] DbResult SetStringF(std::uint16_t uField, const char* format, ...);
    [[nodiscard]] DbResult SetDateMDY(std::uint16_t uField, int month, int day, int year);
    [[nodiscard]] DbResult SetDate(std::uint16_t uField, const Date& date);
    // The null time is stored as the no-time value.
    [[nodiscard]] DbResult SetTime(std::uint16_t uField, const Time& time);
    [[nodiscard]] DbResult SetBlank(std::uint16_t uField);
    // Parses the text by the field's kind; a memo is written to the table at
    // once, so the record must already be in it.
    [[nodiscard]] DbResult SetText(std::uint16_t uField, const QString& text);
    // A short field takes the index of a choice text (invalid: 0).
    [[nodiscard]] DbResult SetChoiceText(std::uint16_t uField, const QString& text);
    // The number a choice text stands for; bValid false when it stands for none.
    int ParseChoiceText(std::uint16_t uField, const QString& text, bool& bValid);

    std::int32_t GetUid() const;
    [[nodiscard]] DbResult SetUid(std::int32_t uid);
    // The volume's next unique id; false when none could be reserved.
    bool AssignNewUid();

private:
    friend class Volume;
    friend class Blob;

    // The site of this class's reports, the line in the low bits (of this
    // header for the inline setters).
    static constexpr ErrorCode kRecordSite = MakeErrorCode(kLibDb, 6, 0);

    void CheckField(std::uint16_t uField) const;
    void ReadRest();
    // Stores and reports the result (StoreDbResult); answers it. Inline:
    // every field put of every record passes through it.
    DbResult Store(DbResult result, unsigned line) { return StoreDbResult(result, kRecordSite | line); }
    int Append();
    // A value read by one of the buffer's getters; none for a blank field, and
    // none (the failure stored) when it cannot be read.
    template <typename T>
    std::optional<T> ReadValue(std::uint16_t uField, DbResult (DbRecord::*read)(std::uint16_t, T&, bool&) const,
                               unsigned line) const;

    DbRecord m_buffer;
    Volume* m_volume = nullptr;
};

// 0 for an empty text and texts beginning with 0, F, N, f or n; else 1.
int ParseBool(const QString& text);
// The engine's time value (milliseconds since midnight) and back; the null
// time is the no-time value 23:59:59.999.
std::int32_t EncodeEngineTime(const Time& time);
Time DecodeEngineTime(std::int32_t value);
std::int32_t GetNoTimeValue();
