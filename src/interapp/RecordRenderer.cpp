/*
 * Turns a list of record uids into tab-separated UTF-8 lines or a little-endian block of
 * fixed-size records, driven by the slot tables of the record kind. Both renderers run the same
 * loop: find a uid, read it into one reused Record, convert its slots, and count it only once it
 * is written. Since some uids may not be readable, the final count goes into the output after the
 * loop. Values come from the record last read, so a conversion is meaningful only after a
 * successful read.
 */
#include "interapp/RecordRenderer.h"

#include "db/Blob.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "util/Date.h"
#include "util/ResString.h"
#include "util/Time.h"

#include <cstring>

namespace {

enum : unsigned { kYesId = 11331, kNoId = 11332 };
// Counted in UTF-16 units, so the UTF-8 of a note can be longer than this; a fixed field then cuts
// it again by bytes.
constexpr int kNotesMax = 511;

// Shifting rather than copying memory gives the low byte first on any host: 2024 is 0x07E8 and is
// stored as E8 07. Signed values arrive cast to unsigned and keep their two's complement bits.
void PutLe16(char* at, std::uint16_t value)
{
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void PutLe32(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

void PutDouble(char* at, double value)
{
    // The bits pass through an integer so that the byte order is fixed here as well; the assertion
    // stops the build where double is not eight bytes.
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        at[i] = char((bits >> (8 * i)) & 0xFF);
}

QString NotesText(Volume& table, Record& record)
{
    if (!table.HasBlob())
        return QString();
    return Blob(record, table.BlobField()).GetText().left(kNotesMax);
}

QString FaxNumberOf(Record& record, const AskedFaxNumbers& asked)
{
    // A number the user gave wins over the contact's own. The renderers also count missing numbers
    // through this function, so the count agrees with what was written.
    const auto it = asked.constFind(record.GetUid());
    return it != asked.constEnd() ? *it : ContactFaxNumber(record);
}

// A value's text for a line: never a control character inside it.
QString TextValue(const RecordKindRow& kind, Volume& table, Record& record, const TextSlot& slot, bool dialStrings,
                  const AskedFaxNumbers& asked)
{
    // An unhandled conversion, a blank date or a null time yields an empty string. The caller
    // still writes the tab, so later columns keep their place.
    switch (slot.conv) {
    case SlotConv::Text:
    case SlotConv::Blanked: return record.GetString(slot.field);
    case SlotConv::Formatted: return record.Format(slot.field);
    case SlotConv::StrippedFormatted: return StripCaption(record.Format(slot.field));
    case SlotConv::Date: return record.IsBlank(slot.field) ? QString() : record.GetDate(slot.field).FormatShort();
    case SlotConv::Time: {
        if (record.IsBlank(slot.field))
            return QString();
        const Time time = record.GetTime(slot.field);
        return time.IsNull() ? QString() : time.Format(false);
    }
    case SlotConv::Duration24: {
        if (record.IsBlank(slot.field))
            return QString();
        const Time time = record.GetTime(slot.field);
        return time.IsNull() ? QString() : time.Format24(false);
    }
    case SlotConv::YesNo: return LoadResString(record.GetShort(slot.field) != 0 ? kYesId : kNoId);
    case SlotConv::Notes: return NotesText(table, record);
    case SlotConv::Computed: return kind.computeText(record, slot.field, dialStrings);
    case SlotConv::FaxNumber: return FaxNumberOf(record, asked);
    default: return QString();
    }
}

QString TextHeader(const RecordKindRow& kind, Volume& table)
{
    // With captions A and B, EachPreceded gives tab, tab, A, tab, B; EachFollowedThenPath gives
    // tab, tab, A, tab, B, tab and the table name. The count is put in front by the caller.
    QString header = QStringLiteral("\t");   // the count's field, then an empty one
    switch (kind.textCaptions) {
    case TextCaptions::None: break;
    case TextCaptions::EachPreceded:
        for (int n = 0; n < kind.textCaptionCount; ++n)
            header += u'\t' + BlankControls(StripCaption(kind.caption(n)));
        break;
    case TextCaptions::EachFollowedThenPath:
        header += u'\t';
        for (int n = 0; n < kind.textCaptionCount; ++n)
            header += BlankControls(StripCaption(kind.caption(n))) + u'\t';
        header += table.GetName();
        break;
    }
    return header;
}

// Pads to at least five characters, so 12 becomes three spaces and 12. RenderRecordText relies on
// the width being exactly five for its placeholder.
QByteArray CountField(int count) { return QString::asprintf("%5d", count).toLatin1(); }

// Positions the table on the uid and reads it.
bool ReadUid(Volume& table, Record& record, std::int32_t uid)
{
    // The order matters: the read takes the row just found, and it is skipped when the uid is not
    // found, so a failed lookup cannot pass off another row as this one.
    return table.FindUid(uid) == 0 && record.Read() == kDbOk;
}

// Writes one value at its offset from the start of the record. The block must already be
// zero-filled, because blank dates, blank or null times and unhandled conversions write nothing
// and rely on those zeros.
void WriteSlot(char* base, const BinarySlot& slot, const RecordKindRow& kind, Volume& table, Record& record,
               bool dialStrings, const AskedFaxNumbers& asked)
{
    char* at = base + slot.offset;
    switch (slot.conv) {
    case SlotConv::Uid: PutLe32(at, std::uint32_t(record.GetUid())); break;
    case SlotConv::Text: PutFixedText(at, slot.size, record.GetString(slot.field)); break;
    case SlotConv::Formatted: PutFixedText(at, slot.size, record.Format(slot.field)); break;
    case SlotConv::Computed: PutFixedText(at, slot.size, kind.computeText(record, slot.field, dialStrings)); break;
    case SlotConv::FaxNumber: PutFixedText(at, slot.size, FaxNumberOf(record, asked)); break;
    case SlotConv::Notes: PutFixedText(at, slot.size, NotesText(table, record)); break;
    case SlotConv::Date:
        if (!record.IsBlank(slot.field)) {
            const Date date = record.GetDate(slot.field);
            // Three 16-bit values in the order month, day, year, so a date slot takes six bytes
            // from its offset whatever its size entry says.
            PutLe16(at, std::uint16_t(date.GetMonth()));
            PutLe16(at + 2, std::uint16_t(date.GetDay()));
            PutLe16(at + 4, std::uint16_t(date.GetYear()));
        }
        break;
    case SlotConv::Time:
        if (!record.IsBlank(slot.field)) {
            const Time time = record.GetTime(slot.field);
            // A field can be non-blank and still give a null time; both cases stay zero, which in
            // the block looks the same as midnight.
            if (!time.IsNull()) {
                PutLe16(at, std::uint16_t(time.GetHour()));
                PutLe16(at + 2, std::uint16_t(time.GetMinute()));
                PutLe16(at + 4, std::uint16_t(time.GetSecond()));
            }
        }
        break;
    case SlotConv::Short: PutLe16(at, std::uint16_t(record.GetShort(slot.field))); break;
    case SlotConv::ComputedShort: PutLe16(at, std::uint16_t(kind.computeShort(record, slot.field))); break;
    // Any nonzero value is reduced to exactly 1.
    case SlotConv::Flag: PutLe16(at, record.GetShort(slot.field) != 0 ? 1 : 0); break;
    // Shifts the stored number up by one: 0 goes out as 1, and -1 as 0.
    case SlotConv::PlusOne: PutLe16(at, std::uint16_t(record.GetShort(slot.field) + 1)); break;
    case SlotConv::Long: PutLe32(at, std::uint32_t(record.GetLong(slot.field))); break;
    case SlotConv::Double: PutDouble(at, record.GetDouble(slot.field)); break;
    default: break;   // zero, and the header's own slots
    }
}

}  // namespace

void PutFixedText(char* field, std::size_t size, const QString& text)
{
    // Clearing the whole field first provides both the closing NUL and the padding, so the copy
    // below writes text bytes only.
    std::memset(field, 0, size);
    if (size == 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    // One byte is kept for the NUL. For size 4 and the text "abé" (61 62 C3 A9), n starts at 3;
    // byte 3 is the continuation A9, so n drops to 2, where C3 starts a character, and only "ab"
    // is copied.
    qsizetype n = std::min<qsizetype>(utf8.size(), qsizetype(size - 1));
    // Back off over continuation bytes so no character is cut.
    if (n < utf8.size())
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(field, utf8.constData(), std::size_t(n));
}

std::uint64_t BinaryBlockSize(const BinaryLayout& layout, std::size_t count)
{
    // Widened to 64 bits before multiplying, so that a large count is not wrapped to a small size
    // before the caller compares it with the limit.
    return layout.headerSize + std::uint64_t(layout.recordSize) * count;
}

RenderedRecords RenderRecordText(const RecordKindRow& kind, Volume& table, std::span<const std::int32_t> uids,
                                 bool dialStrings, const AskedFaxNumbers& asked)
{
    RenderedRecords out;
    // The zero count only reserves the first five bytes; the real count replaces it after the
    // loop.
    QByteArray text = CountField(0) + TextHeader(kind, table).toUtf8();
    const std::unique_ptr<Record> record = kind.makeRecord(table);
    QString line;
    for (const std::int32_t uid : uids) {
        if (!ReadUid(table, *record, uid))
            continue;
        line = QStringLiteral("\r\n");
        // Keeps a tab from starting the line. With textUid, uid 42 and the values "Ann" and "",
        // the line is 42, tab, Ann, tab.
        bool first = true;
        if (kind.textUid) {
            line += QString::number(record->GetUid());
            first = false;
        }
        for (const TextSlot& slot : kind.text) {
            if (!first)
                line += u'\t';
            first = false;
            line += BlankControls(TextValue(kind, table, *record, slot, dialStrings, asked));
        }
        const QByteArray bytes = line.toUtf8();
        // Room for the closing NUL too.
        if (text.size() + bytes.size() + 1 > qsizetype(kMaxRecordBlock)) {
            // Stops at the first record that does not fit instead of trying shorter ones later, so
            // the text holds whole records from the front of the list without a hidden gap.
            out.bCut = true;
            break;
        }
        // Checked after the size test, so a recipient that was cut off is not counted as sent
        // without a number.
        if (kind.kind == RecordKind::FaxRecipients && FaxNumberOf(*record, asked).isEmpty())
            ++out.withoutFax;
        text += bytes;
        ++out.count;
    }
    text.replace(0, 5, CountField(out.count));
    text.append('\0');
    out.bytes = std::move(text);
    return out;
}

RenderedRecords RenderRecordBlock(const RecordKindRow& kind, Volume& table, std::span<const std::int32_t> uids,
                                  bool dialStrings, const AskedFaxNumbers& asked)
{
    RenderedRecords out;
    const BinaryLayout& layout = kind.binary;
    // Sized for every uid and zero-filled, which WriteSlot depends on. There is no limit check
    // here; RenderRequest makes it beforehand.
    QByteArray block(qsizetype(BinaryBlockSize(layout, uids.size())), '\0');
    const std::unique_ptr<Record> record = kind.makeRecord(table);
    char* at = block.data() + layout.headerSize;
    for (const std::int32_t uid : uids) {
        if (!ReadUid(table, *record, uid))
            continue;
        for (const BinarySlot& slot : layout.record)
            WriteSlot(at, slot, kind, table, *record, dialStrings, asked);
        if (kind.kind == RecordKind::FaxRecipients && FaxNumberOf(*record, asked).isEmpty())
            ++out.withoutFax;
        // Moves on only after a record is written, so a uid that was passed over leaves its place
        // to the next one.
        at += layout.recordSize;
        ++out.count;
    }
    // Records the table no longer held leave no gap: the block ends after the last written.
    block.truncate(at - block.data());
    // Filled last because the count is known only now. The truncation cannot reach the header,
    // since the write position started just behind it. For a caption slot, the field member is the
    // caption's index rather than a record field.
    for (const BinarySlot& slot : layout.header) {
        char* field = block.data() + slot.offset;
        if (slot.conv == SlotConv::Count)
            PutLe16(field, std::uint16_t(out.count));
        else if (slot.conv == SlotConv::Caption)
            PutFixedText(field, slot.size, StripCaption(kind.caption(slot.field)));
        else if (slot.conv == SlotConv::TablePath)
            PutFixedText(field, slot.size, table.GetName());
    }
    out.bytes = std::move(block);
    return out;
}
