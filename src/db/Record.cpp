/*
 * Moves one row between the table's cursor and a buffer, and converts the buffer's values to and
 * from program types and text. Getters call EnsureRead first, so a partly read record can complete
 * itself; setters change the buffer, and Modify, Append or the insert methods carry it to the
 * table. Memo text is the exception, since SetText writes it through Blob at once. Engine results
 * mostly pass through Store with the calling line. Inserts run the duplicate test before an id is
 * taken.
 */
#include "db/Record.h"

#include "db/Blob.h"
#include "db/formatters/EnumFldFmtr.h"
#include "db/FieldDesc.h"
#include "db/formatters/FieldFmtr.h"
#include "db/Volume.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"
#include "util/Clock.h"
#include "util/Date.h"
#include "util/ErrorReport.h"
#include "util/NumberFormat.h"
#include "util/StringUtil.h"
#include "util/Time.h"

#include <algorithm>
#include <optional>
#include <climits>
#include <cstdlib>
#include <limits>

namespace {

// 23:59:59.999 stands for no time.
constexpr std::int32_t kNoTimeValue = 86'399'999;

// The decimal number at the start of the text, saturated to the range.
long long LeadingNumber(const QString& text, long long lo, long long hi)
{
    // Text without a leading number gives 0 and trailing characters are ignored: "12abc" gives 12.
    // With the short range, "70000" becomes 32767 instead of wrapping in the later cast.
    const QByteArray bytes = text.toUtf8();
    const long long value = std::strtoll(bytes.constData(), nullptr, 10);
    return std::clamp(value, lo, hi);
}

// Today and now from the program's clock: what a blank date or time stands for.
Date ClockDate()
{
    const QDate today = ClockToday();
    return Date(today.month(), today.day(), today.year());
}

Time ClockTime() { return Time(static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000)); }

}  // namespace

// With a volume that is not open the buffer stays unbound; Init can attach it later.
Record::Record(Volume& volume) : m_volume(&volume)
{
    if (volume.IsOpen())
        Attach(volume);
}

void Record::Attach(Volume& volume)
{
    m_volume = &volume;
    volume.GetCursor().InitRecord(m_buffer);
}

// Puts a fresh, unbound buffer in place, so the next Init attaches again instead of clearing.
void Record::FreeBuffer() { m_buffer = DbRecord(); }

void Record::Init()
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    if (!m_buffer.IsBound())
        Attach(*m_volume);
    else
        m_buffer.Clear();
}

DbResult Record::Read()
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    return Store(m_volume->GetCursor().Read(&m_buffer), __LINE__);
}

DbResult Record::ReadFields(const DbFieldSet& fields)
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    return Store(m_volume->GetCursor().ReadFields(m_buffer, fields), __LINE__);
}

void Record::ReadRest()
{
    // Reported inside; a row gone since leaves the fields blank, as a record
    // another user deleted reads.
    if (m_volume)
        (void)Store(m_volume->GetCursor().ReadRest(m_buffer), __LINE__);
}

DbResult Record::Modify()
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    // ReadFields may have filled only some of the fields, so the buffer is completed before it is
    // written.
    EnsureRead(0);
    (void)m_volume->Refresh();   // reported inside; the write goes by the record's identity
    return Store(m_volume->GetCursor().Modify(m_buffer), __LINE__);
}

// Goes straight to the cursor, with no duplicate test and no new unique id, unlike Insert.
int Record::Append() { return Store(m_volume->GetCursor().Append(m_buffer), __LINE__); }

// Returns the append's result, or -1 when the duplicate answer was not to add the record (0) and
// kDbErrKeyViol when neither was chosen (2).
int Record::Insert(bool bCheckDuplicates)
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    EnsureRead(0);
    if (bCheckDuplicates) {
        // The test's answers leave the table and the last result alone.
        const DbResult before = GnLastDbResult;
        const int answer = m_volume->CheckDuplicate(*this);
        if (answer == 0 || answer == 2) {
            GnLastDbResult = before;
            return answer == 0 ? -1 : kDbErrKeyViol;
        }
    }
    // Comes after the duplicate test, so a refused record uses up no id.
    if (m_volume->HasUid() && !AssignNewUid()) {
        // The counter file could not be updated (already reported): no id was
        // reserved, so none may be written.
        GnLastDbResult = kDbErrIo;
        return kDbErrIo;
    }
    return Store(m_volume->AppendUnique(*this), __LINE__);
}

// Keeps the id the record already carries. A table without ids, or an id of 0, goes to Insert,
// which assigns a new one where the table has them.
int Record::InsertWithOwnUid(bool bCheckDuplicates)
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    if (!m_volume->HasUid() || GetUid() == 0)
        return Insert(bCheckDuplicates);
    if (bCheckDuplicates) {
        const DbResult before = GnLastDbResult;
        const int answer = m_volume->CheckDuplicate(*this);
        if (answer == 0 || answer == 2) {
            GnLastDbResult = before;
            return answer == 0 ? -1 : kDbErrKeyViol;
        }
    }
    // A taken id is replaced by the append itself.
    return Store(m_volume->AppendUnique(*this), __LINE__);
}

int Record::InsertEmpty(bool bCheckDuplicates)
{
    Clear();
    return Insert(bCheckDuplicates);
}

void Record::Clear()
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    const std::uint16_t n = m_volume->NumFields();
    // A blank date or time stands for now: the clock is asked once for the
    // whole record (asking the system for the local time costs more than
    // clearing a field).
    std::optional<QDateTime> now;
    const auto clockNow = [&now]() -> const QDateTime& {
        if (!now)
            now = ClockNow();
        return *now;
    };
    for (std::uint16_t f = 1; f <= n; ++f) {
        const FieldDesc* field = m_volume->GetField(f);
        // Clearing must stay in the buffer: SetText on a memo would go through Blob and write to
        // the table.
        if (field->IsBlob())
            continue;
        // A failure is reported by the setter; the other fields go on.
        switch (field->GetStorageKind()) {
        case kFieldDate: {
            const QDate today = clockNow().date();
            (void)SetDate(f, Date(today.month(), today.day(), today.year()));
            break;
        }
        case kFieldTime: {
            Time time(static_cast<std::uint32_t>(clockNow().time().msecsSinceStartOfDay() / 1000));
            // A time filled in from the clock is kept to the minute, as SetText does for an empty
            // text.
            time.SetSecond(0);
            (void)SetTime(f, time);
            break;
        }
        // The empty text gives an empty string, and 0 for whole numbers and logicals.
        default: (void)SetText(f, QString()); break;
        }
    }
}

void Record::Assign(const Record& other)
{
    TS_ASSERT(kRecordSite | __LINE__, other.m_volume);
    // The cursor decides, not the Volume object: two volumes on one cursor count as the same
    // table. A buffer bound elsewhere is bound anew before it takes the other's values.
    if (!m_buffer.IsBound() || !m_volume || m_volume->m_cursor.get() != other.m_volume->m_cursor.get())
        Attach(*other.m_volume);
    m_buffer = other.m_buffer;
}

// Compares the fields as text from their default formatters and passes over BLOBs, so records that
// differ only in a memo count as equal. Records on different cursors are never equal.
bool Record::IsEqual(Record& other)
{
    if (!m_volume || !other.m_volume || m_volume->m_cursor.get() != other.m_volume->m_cursor.get())
        return false;
    const std::uint16_t n = m_volume->NumFields();
    for (std::uint16_t f = 1; f <= n; ++f)
        if (!m_volume->GetField(f)->IsBlob() && GetText(f) != other.GetText(f))
            return false;
    return true;
}

bool Record::IsBlank(std::uint16_t uField) const
{
    EnsureRead(uField);
    return m_buffer.IsBlank(uField);
}

std::int16_t Record::GetShort(std::uint16_t uField) const
{
    return static_cast<std::int16_t>(GetLong(uField));
}

// Shared by the getters of whole numbers, doubles, dates and times. A blank value and a failed
// read both come back as nullopt, and each getter puts in its own substitute. Only a failure goes
// to Store, so a successful read leaves the last result as it was; the cast is there because Store
// is not const.
template <typename T>
std::optional<T> Record::ReadValue(std::uint16_t uField,
                                   DbResult (DbRecord::*read)(std::uint16_t, T&, bool&) const,
                                   unsigned line) const
{
    EnsureRead(uField);
    T value{};
    bool blank = true;
    const DbResult r = (m_buffer.*read)(uField, value, blank);
    if (r != kDbOk)
        const_cast<Record*>(this)->Store(r, line);
    if (r != kDbOk || blank)
        return std::nullopt;
    return value;
}

std::int32_t Record::GetLong(std::uint16_t uField) const
{
    return ReadValue(uField, &DbRecord::GetInt, __LINE__).value_or(0);
}

double Record::GetDouble(std::uint16_t uField) const
{
    return ReadValue(uField, &DbRecord::GetDouble, __LINE__).value_or(0.0);
}

QString Record::GetString(std::uint16_t uField) const
{
    EnsureRead(uField);
    QString value;
    bool blank = true;
    const DbResult r = m_buffer.GetString(uField, value, blank);
    if (r != kDbOk) {
        const_cast<Record*>(this)->Store(r, __LINE__);
        return QString();
    }
    return value;
}

// A blank or unreadable date gives today's. The result is returned without going through Store, so
// the caller learns of a failure only from the return value.
DbResult Record::GetDateMDY(std::uint16_t uField, int& month, int& day, int& year) const
{
    EnsureRead(uField);
    std::int32_t value = 0;
    bool blank = true;
    const DbResult r = m_buffer.GetInt(uField, value, blank);
    const Date date = (r != kDbOk || blank) ? ClockDate() : Date(value);
    month = date.GetMonth();
    day = date.GetDay();
    year = date.GetYear();
    return r;
}

// A blank date reads as today, so code that must tell the two apart asks IsBlank first.
Date Record::GetDate(std::uint16_t uField) const
{
    const std::optional<std::int32_t> value = ReadValue(uField, &DbRecord::GetInt, __LINE__);
    return value ? Date(*value) : ClockDate();
}

// A blank field reads as the current time, while a stored no-time value reads as a null Time.
Time Record::GetTime(std::uint16_t uField) const
{
    const std::optional<std::int32_t> value = ReadValue(uField, &DbRecord::GetInt, __LINE__);
    return value ? DecodeEngineTime(*value) : ClockTime();
}

// Uses the default formatter even when a custom one is set; Format is the one that follows the
// custom formatter. Binary, OLE and graphic fields have no text.
QString Record::GetText(std::uint16_t uField)
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    const FieldDesc* field = m_volume->GetField(uField);
    switch (field->GetStorageKind()) {
    case kFieldMemo:
        return Blob(*this, uField).GetText(0);
    case kFieldBinary:
    case kFieldOle:
    case kFieldGraphic:
        return QString();
    default:
        return field->GetDefaultFmtr()->GetText(*this, uField);
    }
}

QString Record::Format(std::uint16_t uField) { return FormatBuf(uField, 256); }

QString Record::FormatBuf(std::uint16_t uField, int size)
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    return m_volume->GetField(uField)->FormatBuf(*this, size);
}

// The finished text is cut to 255 characters before it is stored.
DbResult Record::SetStringF(std::uint16_t uField, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = TruncateChars(FormatStringV(format, args), 255);
    va_end(args);
    return SetString(uField, text);
}

DbResult Record::SetDateMDY(std::uint16_t uField, int month, int day, int year)
{
    return SetDate(uField, Date(month, day, year));
}

DbResult Record::SetDate(std::uint16_t uField, const Date& date)
{
    return Store(m_buffer.PutInt(uField, date.GetDayNumber()), __LINE__);
}

DbResult Record::SetTime(std::uint16_t uField, const Time& time)
{
    return Store(m_buffer.PutInt(uField, EncodeEngineTime(time)), __LINE__);
}

DbResult Record::SetBlank(std::uint16_t uField) { return Store(m_buffer.SetBlank(uField), __LINE__); }

// The text is read according to the field's storage kind, and an empty date or time stands for
// now.
DbResult Record::SetText(std::uint16_t uField, const QString& text)
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    switch (m_volume->GetField(uField)->GetStorageKind()) {
    case kFieldString:
        return SetString(uField, text);
    case kFieldShort:
        return SetShort(uField, static_cast<std::int16_t>(LeadingNumber(text, SHRT_MIN, SHRT_MAX)));
    case kFieldLong:
        return SetLong(uField, static_cast<std::int32_t>(LeadingNumber(text, INT_MIN, INT_MAX)));
    case kFieldDate:
        return SetDate(uField, text.isEmpty() ? ClockDate() : Date(text));
    case kFieldMoney:
    case kFieldNumber: {
        double value = 0.0;
        ParseNumber(text, value);
        return SetDouble(uField, value);
    }
    case kFieldTime: {
        if (text.isEmpty()) {
            Time now = ClockTime();
            now.SetSecond(0);
            return SetTime(uField, now);
        }
        return SetTime(uField, Time(text, false));
    }
    case kFieldMemo:
        // The one case that reaches the table: Blob writes the memo and modifies the record at
        // once, where the others change only the buffer.
        return Blob(*this, uField).SetText(text, 0);
    case kFieldLogical:
        return SetShort(uField, static_cast<std::int16_t>(ParseBool(text)));
    // Binary, OLE and graphic fields take no text; they are left alone and the call counts as
    // done.
    default:
        return kDbOk;
    }
}

DbResult Record::SetChoiceText(std::uint16_t uField, const QString& text)
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    if (m_volume->GetField(uField)->GetStorageKind() != kFieldShort)
        return SetText(uField, text);
    // The validity flag is dropped here: a text that matches no choice is stored as 0. Callers
    // that need to know use ParseChoiceText themselves.
    bool bValid = true;
    return SetShort(uField, static_cast<std::int16_t>(ParseChoiceText(uField, text, bValid)));
}

int Record::ParseChoiceText(std::uint16_t uField, const QString& text, bool& bValid)
{
    TS_ASSERT(kRecordSite | __LINE__, m_volume);
    bValid = true;
    // The cast tells whether the field's active formatter has a list of choices; without one the
    // text is read as a plain number.
    const auto* choices = dynamic_cast<const EnumFldFmtr*>(&m_volume->GetField(uField)->GetActiveFmtr());
    if (!choices)
        return static_cast<int>(LeadingNumber(text, INT_MIN, INT_MAX));
    int index = 0;
    if (!text.isEmpty() && text.at(0).isLetter()) {
        // Starts one past the last choice, so when nothing matches the range test below finds the
        // index invalid.
        index = choices->GetCount();
        for (int i = 0; i < choices->GetCount(); ++i) {
            // The typed text need only be the beginning of a choice, in either case: "ye" finds
            // "Yes". When several begin alike, the first in the list wins.
            if (choices->GetChoiceText(i).left(text.size()).compare(text, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
        }
    } else {
        // Text that does not start with a letter is taken as the index itself. Empty text gives 0,
        // the first choice.
        index = static_cast<int>(LeadingNumber(text, INT_MIN, INT_MAX));
    }
    bValid = index >= 0 && index < choices->GetCount();
    return bValid ? index : 0;
}

std::int32_t Record::GetUid() const
{
    if (!m_volume || !m_volume->HasUid())
        ReportError(kRecordSite | __LINE__, "poVol->UidField()");
    return GetLong(m_volume->UidField());
}

DbResult Record::SetUid(std::int32_t uid)
{
    if (!m_volume || !m_volume->HasUid())
        ReportError(kRecordSite | __LINE__, "poVol->UidField()");
    return SetLong(m_volume->UidField(), uid);
}

bool Record::AssignNewUid()
{
    if (!m_volume || !m_volume->HasUid())
        ReportError(kRecordSite | __LINE__, "poVol->HasUid()");
    const std::int32_t uid = m_volume->NextUid();
    // NextUid answers 0 when no id could be reserved; the field then keeps its old value and the
    // insert stops.
    if (uid == 0)
        return false;
    return SetUid(uid) == kDbOk;
}

// Only the first character counts: "No", "false" and "0" give 0, and any other start, even a
// space, gives 1.
int ParseBool(const QString& text)
{
    if (text.isEmpty())
        return 0;
    switch (text.at(0).unicode()) {
    case u'0': case u'F': case u'N': case u'f': case u'n':
        return 0;
    default:
        return 1;
    }
}

std::int32_t GetNoTimeValue() { return kNoTimeValue; }

std::int32_t EncodeEngineTime(const Time& time)
{
    if (time.IsNull())
        return kNoTimeValue;
    // 24:00 is kept just below the no-time value.
    const std::int64_t ms = std::int64_t(time.GetSeconds()) * 1000;
    // 24:00 is 86,400 seconds, or 86,400,000 ms, which lies above the no-time value 86,399,999; it
    // is cut to 86,399,998. The last ordinary second, 23:59:59, is 86,399,000 and passes
    // unchanged.
    return static_cast<std::int32_t>(std::min<std::int64_t>(ms, kNoTimeValue - 1));
}

Time DecodeEngineTime(std::int32_t value)
{
    if (value >= kNoTimeValue) {
        Time none(0u);   // not Time(), which reads the clock for nothing
        none.SetNull();
        return none;
    }
    // 24:00 is stored just below the no-time value, where no time of the day
    // itself (whole seconds) can fall: it reads back as the end of the day.
    if (value == kNoTimeValue - 1)
        return Time(Time::kEndOfDay);
    // Parts of a second are dropped and a negative value reads as midnight: 43,200,500 gives
    // 43,200 seconds, which is 12:00.
    return Time(static_cast<std::uint32_t>(std::max(value, 0) / 1000));
}
