#pragma once
// The record kinds other programs may ask for, one row each: the table the
// kind lives in (one table, or a folder of a folder kind), its binary and
// text shapes, the captions its headers carry, and the texts a kind
// computes from a record (a contact's fax number, a phone as a dial string).
// A module adds its kind by adding its row to RecordKindRows(); a kind
// without a row would be answered negatively.
#include "browser/links/LinkInfo.h"
#include "interapp/RecordLayouts.h"
#include "modules/contacts/ContactSettings.h"   // StripCaption

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class Record;
class Volume;

enum class RecordKind : std::uint8_t { FaxRecipients, Contacts, Todos, Events, Alerts, PhoneLogs, Documents };

// Where the header's captions go in a text line.
enum class TextCaptions : std::uint8_t {
    None,
    EachPreceded,          // "\tA\tB"
    EachFollowedThenPath,  // "\tA\tB\t...\t<path>"
};

struct RecordKindRow {
    RecordKind kind;
    std::int16_t viewType;          // the record type links name
    std::int16_t folderViewType;    // the folder kind whose tables hold it; -1: one table
    BinaryLayout binary;
    std::span<const TextSlot> text;
    bool textUid;                   // lines begin with the uid
    TextCaptions textCaptions;
    int textCaptionCount;
    // The user-field caption n as the settings give it (unstripped).
    QString (*caption)(int n);
    // A new volume of the kind on a table (empty: the default table).
    std::unique_ptr<Volume> (*makeVolume)(const QString& table);
    // A record of the kind on an open volume of makeVolume's.
    std::unique_ptr<Record> (*makeRecord)(Volume& table);
    // Computed values (SlotConv::Computed and ComputedShort).
    QString (*computeText)(Record& record, int code, bool dialStrings);
    int (*computeShort)(Record& record, int code);
    // The record as links name it (its table, type, uid and description).
    LinkInfo (*describe)(const Record& record);
    // The picker grid's columns in order; none: the table's default layout.
    std::span<const std::uint16_t> pickerColumns;
    unsigned tooManyId;             // "You cannot select more than %d records." or "... recipients."
    unsigned captionAddEdit;        // 0: not served
    unsigned captionSelect;
    unsigned captionRequest;
};

std::span<const RecordKindRow> RecordKindRows();
const RecordKindRow* FindRecordKind(RecordKind kind);

// Control characters as blanks: a value never breaks a line or a column.
QString BlankControls(const QString& text);
// The contact's fax number: the first of phones 3 to 6 whose caption holds
// "FAX" in any case (FindContactFaxNumber, as the merges find it); empty
// when none.
QString ContactFaxNumber(Record& contact);
