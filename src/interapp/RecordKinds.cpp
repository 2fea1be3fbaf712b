/*
 * Describes, one row per record kind, how its records are handed to other programs and offered in
 * the pickers: byte layout, text fields, captions, table and record factories, message ids. The
 * layouts are built at compile time and their sizes are checked there. A user finds a row with
 * FindRecordKind, makes the table and then the record with that row's functions, and passes the
 * record to the same row's text, number and link functions; mixing rows would break the unchecked
 * casts. Computed slots carry a code that ContactText or ContactShort resolves.
 */
#include "interapp/RecordKinds.h"

#include "db/Record.h"
#include "db/Volume.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/dial/DialString.h"
#include "modules/documents/FileMgtFields.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtVol.h"
#include "modules/outside/ContactNumbers.h"
#include "modules/phonelog/PhoneLogFields.h"
#include "modules/phonelog/PhoneLogRec.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosVol.h"

namespace {

using enum SlotConv;

// Computed codes of the contact kinds.
enum : std::uint16_t {
    // The groups are spaced by ten so that they do not meet: phones 10 to 15, dial formats 20 to
    // 25, labels 30 to 33. A group of more than ten would run into the next one.
    kName = 1, kWorkPhoneExt = 3, kAddressCaption,
    kPhone0 = 10,         // phone index n: 10 + n
    kPhoneSetup0 = 20,    // its dial format: 20 + n
    kPhoneCaption0 = 30,  // labelled phone k: 30 + k
};

// Slots list offset, size, conversion and field, and follow each other without gaps: the count
// takes bytes 0 and 1, and eight zero bytes fill the header up to 10.
constexpr BinarySlot kFaxHeader[] = {{0, 2, Count}, {2, 8, Zero}};
constexpr BinarySlot kFaxRecord[] = {
    {0, 50, Computed, kName}, {50, 50, Text, FID_CONTACT_COMPANY}, {100, 47, FaxNumber},
    {147, 47, Computed, kWorkPhoneExt}, {194, 20, Zero},
};
constexpr TextSlot kFaxText[] = {
    {Computed, kName}, {Text, FID_CONTACT_COMPANY}, {FaxNumber}, {Computed, kWorkPhoneExt}, {Empty},
};

// Captions are 26 bytes apart from offset 52: caption 0 is at 52 and caption 21 at 598, ending at
// 624 where the table path begins. With the path's 129 bytes the header comes to 753.
constexpr auto kContactHeader = [] {
    std::array<BinarySlot, 2 + 22 + 1> list{};
    list[0] = {0, 2, Count};
    list[1] = {2, 50, Zero};
    for (std::uint16_t i = 0; i < 22; ++i)
        list[2 + i] = {std::uint16_t(52 + 26 * i), 26, Caption, i};
    list[24] = {624, 129, TablePath};
    return list;
}();

// The array size adds up the groups below in order: 25 single slots, 6 phones, 6 dial formats, 4
// labels, 2 mail fields, 6 checkboxes, 6 lists and 7 last ones. A slot added without raising it
// writes past the array, which constant evaluation rejects; a size too large leaves a zeroed slot
// at the end.
constexpr auto kContactRecord = [] {
    std::array<BinarySlot, 25 + 6 + 6 + 4 + 2 + 6 + 6 + 7> s{};
    std::size_t n = 0;
    const auto add = [&](std::uint16_t offset, std::uint16_t size, SlotConv conv, std::uint16_t field) {
        s[n++] = {offset, size, conv, field};
    };
    add(0, 4, Uid, 0);
    add(4, 36, Text, FID_CONTACT_LAST_NAME);
    add(40, 36, Text, FID_CONTACT_FIRST_NAME);
    add(76, 36, Text, FID_CONTACT_COMPANY);
    add(112, 26, Text, FID_CONTACT_POSITION);
    add(138, 26, Text, FID_CONTACT_ASSISTANT);
    add(164, 26, Text, FID_CONTACT_CATEGORY);
    add(190, 26, Text, FID_CONTACT_DEPARTMENT);
    add(216, 26, Text, FID_CONTACT_TITLE);
    add(242, 26, Text, FID_CONTACT_SPOUSE);
    add(268, 36, Text, FID_CONTACT_WORK_STREET1);
    add(304, 36, Text, FID_CONTACT_WORK_STREET2);
    add(340, 26, Text, FID_CONTACT_WORK_CITY);
    add(366, 26, Text, FID_CONTACT_WORK_STATE);
    add(392, 16, Text, FID_CONTACT_WORK_ZIP);
    add(408, 26, Text, FID_CONTACT_WORK_COUNTRY);
    add(434, 8, Text, FID_CONTACT_WORK_EXTENSION);
    add(442, 26, Computed, kAddressCaption);
    add(468, 36, Text, FID_CONTACT_PERSONAL_STREET1);
    add(504, 36, Text, FID_CONTACT_PERSONAL_STREET2);
    add(540, 26, Text, FID_CONTACT_PERSONAL_CITY);
    add(566, 26, Text, FID_CONTACT_PERSONAL_STATE);
    add(592, 16, Text, FID_CONTACT_PERSONAL_ZIP);
    add(608, 26, Text, FID_CONTACT_PERSONAL_COUNTRY);
    add(634, 8, Text, FID_CONTACT_PERSONAL_EXTENSION);
    // Six phones of 36 bytes: phone 0 is at 642 and phone 5 at 822, ending at 858 where the dial
    // formats start. The last value is a code for ContactText, not a field id.
    for (std::uint16_t i = 0; i < 6; ++i)
        add(std::uint16_t(642 + 36 * i), 36, Computed, std::uint16_t(kPhone0 + i));
    for (std::uint16_t i = 0; i < 6; ++i)
        add(std::uint16_t(858 + 2 * i), 2, ComputedShort, std::uint16_t(kPhoneSetup0 + i));
    for (std::uint16_t i = 0; i < 4; ++i)
        add(std::uint16_t(870 + 16 * i), 16, Computed, std::uint16_t(kPhoneCaption0 + i));
    add(934, 26, Text, FID_CONTACT_MAIL_NAME);
    add(960, 26, Text, FID_CONTACT_MAIL_ADDRESS);
    // Counts on the six checkbox ids being consecutive, as the next loop does for the user lists.
    for (std::uint16_t i = 0; i < 6; ++i)
        add(std::uint16_t(986 + 2 * i), 2, Short, std::uint16_t(FID_CONTACT_USER_CHECKBOX1 + i));
    for (std::uint16_t i = 0; i < 6; ++i)
        add(std::uint16_t(998 + 26 * i), 26, Text, std::uint16_t(FID_CONTACT_USER_LIST1 + i));
    add(1154, 6, Date, FID_CONTACT_USER_DATE1);
    add(1160, 6, Date, FID_CONTACT_USER_DATE2);
    add(1166, 4, Long, FID_CONTACT_USER_NUMBER);
    add(1170, 8, Double, FID_CONTACT_USER_CURRENCY);
    add(1178, 26, Text, FID_CONTACT_USER_TEXT1);
    add(1204, 26, Text, FID_CONTACT_USER_TEXT2);
    add(1230, 512, Notes, 0);
    return s;
}();

// The loops run over ranges of field ids, so the numeric order of the ids decides the order of the
// text fields. The size counts 34 ids from company to the last dial format, 4 labels and 18 user
// fields; an id inserted into one of these ranges makes the array overflow, which stops the build.
constexpr auto kContactText = [] {
    std::array<TextSlot, 2 + 34 + 4 + 2 + 18 + 1> s{};
    std::size_t n = 0;
    s[n++] = {Text, FID_CONTACT_LAST_NAME};
    s[n++] = {Text, FID_CONTACT_FIRST_NAME};
    for (std::uint16_t f = FID_CONTACT_COMPANY; f <= FID_CONTACT_PHONE_SETUP6; ++f)
        s[n++] = {Formatted, f};
    // The label fields hold captions themselves, so their values are stripped like captions.
    for (std::uint16_t f = FID_CONTACT_LABEL1; f <= FID_CONTACT_LABEL4; ++f)
        s[n++] = {StrippedFormatted, f};
    s[n++] = {Text, FID_CONTACT_MAIL_NAME};
    s[n++] = {Text, FID_CONTACT_MAIL_ADDRESS};
    // The user fields' values as stored: only their captions lose '&' and ':'.
    for (std::uint16_t f = FID_CONTACT_USER_CHECKBOX1; f <= FID_CONTACT_USER_TEXT2; ++f)
        s[n++] = {Formatted, f};
    s[n++] = {Notes, FID_CONTACT_NOTES};
    return s;
}();

constexpr BinarySlot kDocumentHeader[] = {
    {0, 2, Count}, {2, 50, Zero}, {52, 26, Caption, 0}, {78, 26, Caption, 1}, {104, 26, Caption, 2}, {130, 26, Caption, 3},
};
// The record's uid leads here but not in the text form below, which otherwise has the same fields
// in the same order.
constexpr BinarySlot kDocumentRecord[] = {
    {0, 4, Uid},
    {4, 51, Text, FID_FILEMGT_DESCRIPTION},
    {55, 129, Text, FID_FILEMGT_FILE_NAME},
    {184, 6, Date, FID_FILEMGT_USER_DATE},
    {190, 26, Text, FID_FILEMGT_USER_TEXT},
    {216, 26, Text, FID_FILEMGT_USER_LIST1},
    {242, 26, Text, FID_FILEMGT_USER_LIST2},
    {268, 512, Notes},
};
constexpr TextSlot kDocumentText[] = {
    {Blanked, FID_FILEMGT_DESCRIPTION}, {Text, FID_FILEMGT_FILE_NAME}, {Date, FID_FILEMGT_USER_DATE},
    {Text, FID_FILEMGT_USER_TEXT},      {Text, FID_FILEMGT_USER_LIST1}, {Text, FID_FILEMGT_USER_LIST2},
    {Notes},
};

// Shared by alerts and events, which have no user captions: the count and 50 zero bytes, 52 in
// all.
constexpr BinarySlot kShortHeader[] = {{0, 2, Count}, {2, 50, Zero}};
constexpr BinarySlot kAlertRecord[] = {
    {0, 4, Uid},
    {4, 6, Date, AlertsVol::kNotifyDate},
    {10, 6, Time, AlertsVol::kNotifyTime},
    {16, 6, Date, AlertsVol::kAlertDate},
    {22, 6, Time, AlertsVol::kAlertTime},
    {28, 251, Text, AlertsVol::kMessage},
    {279, 26, Text, AlertsVol::kTypeName},
    {305, 129, Text, AlertsVol::kSoundName},
    {434, 2, Short, AlertsVol::kShowPopup},
    {436, 2, Flag, AlertsVol::kRecurring},
};
constexpr TextSlot kAlertText[] = {
    {Date, AlertsVol::kNotifyDate}, {Time, AlertsVol::kNotifyTime},   {Date, AlertsVol::kAlertDate},
    {Time, AlertsVol::kAlertTime},  {Blanked, AlertsVol::kMessage},   {Text, AlertsVol::kTypeName},
    {Text, AlertsVol::kSoundName},  {Formatted, AlertsVol::kShowPopup}, {YesNo, AlertsVol::kRecurring},
};

constexpr BinarySlot kEventRecord[] = {
    {0, 4, Uid},
    {4, 6, Date, FID_AGENDA_START_DATE},
    {10, 6, Time, FID_AGENDA_START_TIME},
    {16, 6, Date, FID_AGENDA_END_DATE},
    {22, 6, Time, FID_AGENDA_END_TIME},
    {28, 251, Text, FID_AGENDA_DESCRIPTION},
    {279, 2, Flag, FID_AGENDA_RECURRING},
    {281, 512, Notes},
};
constexpr TextSlot kEventText[] = {
    {Date, FID_AGENDA_START_DATE}, {Time, FID_AGENDA_START_TIME},     {Date, FID_AGENDA_END_DATE},
    {Time, FID_AGENDA_END_TIME},   {Blanked, FID_AGENDA_DESCRIPTION}, {YesNo, FID_AGENDA_RECURRING},
    {Notes},
};

constexpr BinarySlot kCallHeader[] = {{0, 2, Count}, {2, 50, Zero}, {52, 26, Caption, 0}, {78, 26, Caption, 1}};
// The outcome is written as formatted text into 26 bytes, while type, billable and exact time go
// out as numbers; kCallText below gives the type as YesNo and the other two formatted.
constexpr BinarySlot kCallRecord[] = {
    {0, 4, Uid},
    {4, 36, Text, FID_PHONELOG_LAST_NAME},
    {40, 36, Text, FID_PHONELOG_FIRST_NAME},
    {76, 36, Text, FID_PHONELOG_COMPANY},
    {112, 26, Text, FID_PHONELOG_PHONE},
    {138, 26, Text, FID_PHONELOG_TITLE},
    {164, 6, Date, FID_PHONELOG_DATE},
    {170, 6, Time, FID_PHONELOG_TIME},
    {176, 251, Text, FID_PHONELOG_DESCRIPTION},
    {427, 6, Time, FID_PHONELOG_DURATION},
    {433, 26, Formatted, FID_PHONELOG_OUTCOME},
    {459, 2, Short, FID_PHONELOG_TYPE},
    {461, 2, Short, FID_PHONELOG_BILLABLE},
    {463, 8, Double, FID_PHONELOG_BILLING_RATE},
    {471, 2, Short, FID_PHONELOG_RATE_MINUTES},
    {473, 8, Double, FID_PHONELOG_BILLING_TOTAL},
    {481, 2, Short, FID_PHONELOG_EXACT_TIME},
    {483, 26, Text, FID_PHONELOG_USER1},
    {509, 26, Text, FID_PHONELOG_USER2},
    {535, 512, Notes},
};
constexpr TextSlot kCallText[] = {
    {Text, FID_PHONELOG_LAST_NAME},       {Text, FID_PHONELOG_FIRST_NAME},   {Text, FID_PHONELOG_COMPANY},
    {Text, FID_PHONELOG_PHONE},           {Text, FID_PHONELOG_TITLE},        {Date, FID_PHONELOG_DATE},
    {Time, FID_PHONELOG_TIME},            {Blanked, FID_PHONELOG_DESCRIPTION}, {Duration24, FID_PHONELOG_DURATION},
    {Formatted, FID_PHONELOG_OUTCOME},    {YesNo, FID_PHONELOG_TYPE},        {Formatted, FID_PHONELOG_BILLABLE},
    {Formatted, FID_PHONELOG_BILLING_RATE}, {Formatted, FID_PHONELOG_RATE_MINUTES},
    {Formatted, FID_PHONELOG_BILLING_TOTAL}, {Formatted, FID_PHONELOG_EXACT_TIME},
    {Text, FID_PHONELOG_USER1},           {Text, FID_PHONELOG_USER2},        {Notes},
};

// Ten captions, the last at 286, end at 312 where the table path starts; 312 + 129 is 441.
constexpr auto kTodoHeader = [] {
    std::array<BinarySlot, 2 + 10 + 1> list{};
    list[0] = {0, 2, Count};
    list[1] = {2, 50, Zero};
    for (std::uint16_t i = 0; i < 10; ++i)
        list[2 + i] = {std::uint16_t(52 + 26 * i), 26, Caption, i};
    list[12] = {312, 129, TablePath};
    return list;
}();
// Eight single slots, 2 texts, 6 lists and the notes make 17. The texts run from 275 to 327, the
// lists from there to 483, and the notes end at 995.
constexpr auto kTodoRecord = [] {
    std::array<BinarySlot, 8 + 2 + 6 + 1> s{};
    std::size_t n = 0;
    s[n++] = {0, 4, Uid};
    s[n++] = {4, 6, Date, FID_TODOS_ENTERED_DATE};
    s[n++] = {10, 6, Date, FID_TODOS_DUE_DATE};
    s[n++] = {16, 251, Text, FID_TODOS_DESCRIPTION};
    s[n++] = {267, 2, PlusOne, FID_TODOS_PRIORITY};
    s[n++] = {269, 2, Short, FID_TODOS_STATUS};
    s[n++] = {271, 2, Short, FID_TODOS_USER_CHECKBOX1};
    s[n++] = {273, 2, Short, FID_TODOS_USER_CHECKBOX2};
    for (std::uint16_t i = 0; i < 2; ++i)
        s[n++] = {std::uint16_t(275 + 26 * i), 26, Text, std::uint16_t(FID_TODOS_USER_TEXT1 + i)};
    for (std::uint16_t i = 0; i < 6; ++i)
        s[n++] = {std::uint16_t(327 + 26 * i), 26, Text, std::uint16_t(FID_TODOS_USER_LIST1 + i)};
    s[n++] = {483, 512, Notes};
    return s;
}();
constexpr auto kTodoText = [] {
    std::array<TextSlot, 5 + 10 + 1> s{};
    std::size_t n = 0;
    s[n++] = {Date, FID_TODOS_ENTERED_DATE};
    s[n++] = {Date, FID_TODOS_DUE_DATE};
    s[n++] = {Blanked, FID_TODOS_DESCRIPTION};
    s[n++] = {Formatted, FID_TODOS_PRIORITY};
    s[n++] = {Formatted, FID_TODOS_STATUS};
    // Covers ten ids, two checkboxes, two texts and six lists, and needs them consecutive in that
    // order to match kTodoRecord.
    for (std::uint16_t f = FID_TODOS_USER_CHECKBOX1; f <= FID_TODOS_USER_LIST6; ++f)
        s[n++] = {Formatted, f};
    s[n++] = {Notes};
    return s;
}();

// Header size, header slots, record size, record slots. The sizes are written out, not derived, so
// a changed slot table needs its number changed here and in the asserts.
constexpr BinaryLayout kFaxLayout{10, kFaxHeader, 214, kFaxRecord};
constexpr BinaryLayout kTodoLayout{441, kTodoHeader, 995, kTodoRecord};
constexpr BinaryLayout kContactLayout{753, kContactHeader, 1742, kContactRecord};
constexpr BinaryLayout kDocumentLayout{156, kDocumentHeader, 780, kDocumentRecord};
constexpr BinaryLayout kAlertLayout{52, kShortHeader, 438, kAlertRecord};
constexpr BinaryLayout kEventLayout{52, kShortHeader, 793, kEventRecord};
constexpr BinaryLayout kCallLayout{104, kCallHeader, 1047, kCallRecord};

// Ties the slot tables to the written sizes, so that a mismatch stops the build instead of
// shifting the fields a receiving program reads.
static_assert(SlotsFill(kFaxLayout.header, 10) && SlotsFill(kFaxLayout.record, 214));
static_assert(SlotsFill(kContactLayout.header, 753) && SlotsFill(kContactLayout.record, 1742));
static_assert(SlotsFill(kDocumentLayout.header, 156) && SlotsFill(kDocumentLayout.record, 780));
static_assert(SlotsFill(kAlertLayout.header, 52) && SlotsFill(kAlertLayout.record, 438));
static_assert(SlotsFill(kEventLayout.header, 52) && SlotsFill(kEventLayout.record, 793));
static_assert(SlotsFill(kCallLayout.header, 104) && SlotsFill(kCallLayout.record, 1047));
static_assert(SlotsFill(kTodoLayout.header, 441) && SlotsFill(kTodoLayout.record, 995) && MostRecords(kTodoLayout) == 32);
// For fax recipients the header and 153 records come to 10 + 153 * 214 = 32752 bytes, and one more
// record would make 32966. In every layout the pinned count stays below 32768 bytes and the next
// record would pass it, so a larger record lowers the count.
static_assert(MostRecords(kFaxLayout) == 153 && MostRecords(kContactLayout) == 18
              && MostRecords(kDocumentLayout) == 41 && MostRecords(kAlertLayout) == 74
              && MostRecords(kEventLayout) == 41 && MostRecords(kCallLayout) == 31);

// The cast is unchecked: the record must come from MakeContact, which the contact rows of kRows
// see to. A plain Record here is undefined behaviour.
ContactRec& AsContact(Record& record) { return static_cast<ContactRec&>(record); }

// Resolves the codes of Computed slots. Phones come in two forms: with dialStrings,
// BuildDialString joins the number and its dial format; otherwise the number is given as it is,
// with the extension asked for just for phones 0 and 1. Code 11 is phone 1 and gets it, code 12 is
// phone 2 and does not. An unknown code gives an empty text.
QString ContactText(Record& record, int code, bool dialStrings)
{
    ContactRec& contact = AsContact(record);
    if (code == kName)
        return contact.GetName();
    if (code == kWorkPhoneExt)
        return contact.GetPhone(0, true);
    if (code == kAddressCaption)
        return contact.GetAddressCaption(1);
    if (code >= kPhone0 && code < kPhone0 + PHONE_SETUP_COUNT) {
        const int phone = code - kPhone0;
        if (dialStrings)
            return BuildDialString(contact.GetPhone(phone), static_cast<std::uint16_t>(contact.GetPhoneSetup(phone)));
        return contact.GetPhone(phone, phone < 2);
    }
    if (code >= kPhoneCaption0 && code < kPhoneCaption0 + PHONE_LABEL_COUNT)
        return StripCaption(contact.GetPhoneLabel(code - kPhoneCaption0));
    return QString();
}

// Code 23 gives the dial format of phone 3; a code outside the dial-format group gives 0.
int ContactShort(Record& record, int code)
{
    if (code >= kPhoneSetup0 && code < kPhoneSetup0 + PHONE_SETUP_COUNT)
        return AsContact(record).GetPhoneSetup(code - kPhoneSetup0);
    return 0;
}

// For kinds without Computed slots: their rows still get functions that can be called, with an
// empty answer.
QString NoText(Record&, int, bool) { return QString(); }
int NoShort(Record&, int) { return 0; }

std::unique_ptr<Volume> MakeContacts(const QString& table) { return std::make_unique<ContactVol>(table); }
std::unique_ptr<Record> MakeContact(Volume& table)
{
    return std::make_unique<ContactRec>(static_cast<ContactVol&>(table));
}
template <class V>
std::unique_ptr<Volume> MakeVolume(const QString& table)
{
    return std::make_unique<V>(table);
}
// The kinds that use this are read by field id alone, so the base Record is enough.
std::unique_ptr<Record> MakePlainRecord(Volume& table) { return std::make_unique<Record>(table); }

// The table, type and uid: what a link needs of a kind without a description of its own.
LinkInfo PlainLinkInfo(const Record& record)
{
    LinkInfo info;
    // A record without a table still gives its uid; table file and view type then keep the
    // defaults of LinkInfo.
    if (Volume* table = record.GetVolume()) {
        info.tableFile = table->GetName();
        info.viewType = static_cast<std::int16_t>(table->GetViewType());
    }
    info.uid = record.GetUid();
    return info;
}

QString ContactCaption(int n) { return ContactRec::GetUserLabel(n); }
QString DocumentCaption(int n) { return FileMgtRec::GetUserLabel(n); }
QString CallCaption(int n) { return PhoneLogRec::GetUserLabel(n); }
QString TodoCaption(int n) { return TodosRec::GetUserLabel(n); }
QString NoCaption(int) { return QString(); }

enum : unsigned {
    kTooManyRecordsId = 5068, kTooManyRecipientsId = 5066,
    kAddEditDocumentId = 4669, kSelectDocumentId = 4657, kDocumentsRequestId = 4663,
    kAddEditReminderId = 4667, kRemindersRequestId = 4661,
    kAddEditCallLogId = 4670, kCallLogsRequestId = 4664,
    kAddEditContactId = 4665, kSelectContactId = 4653, kSelectContactsId = 4673, kSelectFaxRecipientsId = 4672,
    kAddEditActivityId = 4668, kActivitiesRequestId = 4662,
    kAddEditTodoId = 4666, kTodosRequestId = 4660,
};

// The contact pickers' nineteen columns.
constexpr std::uint16_t kContactPickerColumns[] = {
    FID_CONTACT_LAST_NAME,    FID_CONTACT_FIRST_NAME,  FID_CONTACT_COMPANY,     FID_CONTACT_WORK_STREET1,
    FID_CONTACT_WORK_CITY,    FID_CONTACT_WORK_STATE,  FID_CONTACT_WORK_ZIP,    FID_CONTACT_WORK_COUNTRY,
    FID_CONTACT_WORK_PHONE,   FID_CONTACT_POSITION,    FID_CONTACT_ASSISTANT,   FID_CONTACT_CATEGORY,
    FID_CONTACT_DEPARTMENT,   FID_CONTACT_TITLE,       FID_CONTACT_PERSONAL_PHONE, FID_CONTACT_PHONE3,
    FID_CONTACT_PHONE4,       FID_CONTACT_PHONE5,      FID_CONTACT_PHONE6,
};
static_assert(std::size(kContactPickerColumns) == 19);

// Values are positional. Fax recipients and contacts share the table, record and value functions
// and differ in layout, captions and message ids. The last three ids are the picker captions for
// add/edit, select and request, with 0 where a kind has none for that mode. A caption count of 0
// goes with NoCaption, and the kinds other than these two leave the picker columns empty.
const RecordKindRow kRows[] = {
    {RecordKind::FaxRecipients, 0, 0, kFaxLayout, kFaxText, false, TextCaptions::None, 0, NoCaption,
     MakeContacts, MakeContact, ContactText, ContactShort, BuildContactLinkInfo, kContactPickerColumns,
     kTooManyRecipientsId, 0, 0, kSelectFaxRecipientsId},
    {RecordKind::Contacts, 0, 0, kContactLayout, kContactText, true, TextCaptions::EachFollowedThenPath,
     ContactRec::TOTAL_USER_LABELS, ContactCaption, MakeContacts, MakeContact, ContactText, ContactShort, BuildContactLinkInfo,
     kContactPickerColumns, kTooManyRecordsId, kAddEditContactId, kSelectContactId, kSelectContactsId},
    {RecordKind::Todos, 1, 1, kTodoLayout, kTodoText, true, TextCaptions::EachFollowedThenPath,
     TodosRec::USER_LABELS_COUNT, TodoCaption, MakeVolume<TodosVol>, MakePlainRecord, NoText, NoShort, BuildTodoLinkInfo,
     {}, kTooManyRecordsId, kAddEditTodoId, 0, kTodosRequestId},
    {RecordKind::Events, 3, 3, kEventLayout, kEventText, true, TextCaptions::None, 0, NoCaption,
     MakeVolume<AgendaVol>, MakePlainRecord, NoText, NoShort, BuildActivityLinkInfo, {}, kTooManyRecordsId, kAddEditActivityId, 0,
     kActivitiesRequestId},
    {RecordKind::Alerts, 2, -1, kAlertLayout, kAlertText, true, TextCaptions::None, 0, NoCaption,
     MakeVolume<AlertsVol>, MakePlainRecord, NoText, NoShort, PlainLinkInfo, {}, kTooManyRecordsId, kAddEditReminderId, 0,
     kRemindersRequestId},
    {RecordKind::PhoneLogs, 7, -1, kCallLayout, kCallText, true, TextCaptions::EachPreceded,
     PhoneLogRec::USER_LABELS_COUNT, CallCaption, MakeVolume<PhoneLogVol>, MakePlainRecord, NoText, NoShort, PlainLinkInfo,
     {}, kTooManyRecordsId, kAddEditCallLogId, 0, kCallLogsRequestId},
    {RecordKind::Documents, 5, -1, kDocumentLayout, kDocumentText, true, TextCaptions::EachPreceded,
     FileMgtRec::USER_LABELS_COUNT, DocumentCaption, MakeVolume<FileMgtVol>, MakePlainRecord, NoText, NoShort, BuildDocumentLinkInfo,
     {}, kTooManyRecordsId, kAddEditDocumentId, kSelectDocumentId, kDocumentsRequestId},
};

}  // namespace

std::span<const RecordKindRow> RecordKindRows() { return kRows; }

// Callers must handle null, the answer for a kind that has no row. A found row stays valid for the
// whole run, since kRows is static.
const RecordKindRow* FindRecordKind(RecordKind kind)
{
    for (const RecordKindRow& row : kRows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// Replaces one for one, so the length stays the same: a tab or line break, which could pass for a
// separator in a text of fields, becomes a blank, and so does code 127.
QString BlankControls(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = u' ';
    return out;
}

// The record must really be a ContactRec, as AsContact does not check it.
QString ContactFaxNumber(Record& contact) { return FindContactFaxNumber(AsContact(contact)); }
