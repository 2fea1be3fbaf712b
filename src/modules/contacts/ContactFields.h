/*
 * Gives the contact columns numbers that start at 1 and describes the columns in the same order,
 * so field f is described at array index f - 1. Small constexpr functions turn a phone or label
 * index into a field number, and the schema object gathers columns, key and duplicate fields under
 * one name. Compile-time checks compare the end of each computed group with its named constant, so
 * a group that changes length stops the build.
 */
#pragma once
// The CONTACT table's schema: 80 fields in table order, their numbers as named
// constants, the key, the unique-id and BLOB fields and the duplicate test.
// Other modules and the contact dialog address a contact's fields by these
// numbers; the order and the type codes are the stored file's layout.
//
// Groups laid out by arithmetic:
//   phone index n (0 work, 1 personal, 2-5 Phone 3-6): number 26 + n, dial
//   format 32 + n, speed-dial flag 38 + n; labelled phone k (phone index
//   k + 2): caption 44 + k. Address n (0 work, 1 personal): work field + 8 n.
#include "db/TableSchema.h"

#include <cstdint>

// Inserting or reordering a value without the same change in kContactSchemaFields would make code
// address the wrong column. Where numbers are skipped, as between 32 and 37, the fields between
// are reached by adding an index to the first of the group.
enum ContactField : std::uint16_t {
    FID_CONTACT_LAST_NAME = 1,
    FID_CONTACT_FIRST_NAME = 2,
    FID_CONTACT_UID = 3,
    FID_CONTACT_COMPANY = 4,
    FID_CONTACT_POSITION = 5,
    FID_CONTACT_ASSISTANT = 6,
    FID_CONTACT_CATEGORY = 7,
    FID_CONTACT_DEPARTMENT = 8,
    FID_CONTACT_TITLE = 9,
    FID_CONTACT_SPOUSE = 10,
    FID_CONTACT_WORK_STREET1 = 11,
    FID_CONTACT_WORK_STREET2 = 12,
    FID_CONTACT_WORK_CITY = 13,
    FID_CONTACT_WORK_STATE = 14,
    FID_CONTACT_WORK_ZIP = 15,
    FID_CONTACT_WORK_COUNTRY = 16,
    FID_CONTACT_WORK_EXTENSION = 17,
    // This one field stands between the work block (11-17) and the personal block (19-25), which
    // is why the two are 8 apart although each has seven fields.
    FID_CONTACT_ADDRESS_TYPE = 18,
    FID_CONTACT_PERSONAL_STREET1 = 19,
    FID_CONTACT_PERSONAL_STREET2 = 20,
    FID_CONTACT_PERSONAL_CITY = 21,
    FID_CONTACT_PERSONAL_STATE = 22,
    FID_CONTACT_PERSONAL_ZIP = 23,
    FID_CONTACT_PERSONAL_COUNTRY = 24,
    FID_CONTACT_PERSONAL_EXTENSION = 25,
    FID_CONTACT_WORK_PHONE = 26,
    FID_CONTACT_PERSONAL_PHONE = 27,
    FID_CONTACT_PHONE3 = 28,
    FID_CONTACT_PHONE4 = 29,
    FID_CONTACT_PHONE5 = 30,
    FID_CONTACT_PHONE6 = 31,
    FID_CONTACT_PHONE_SETUP1 = 32,
    FID_CONTACT_PHONE_SETUP6 = 37,
    FID_CONTACT_SPEED_DIAL1 = 38,
    FID_CONTACT_SPEED_DIAL6 = 43,
    // Belongs to Phone 3, as the column name "Phone Label 3" shows; the work and personal phones
    // have no caption field.
    FID_CONTACT_LABEL1 = 44,
    FID_CONTACT_LABEL2 = 45,
    FID_CONTACT_LABEL3 = 46,
    FID_CONTACT_LABEL4 = 47,
    FID_CONTACT_USE_CUSTOM_LABELS = 48,
    // Check box n, counted from 0, is field 49 + n, so the sixth is 54. The six lists follow in
    // the same way from 55 to 60.
    FID_CONTACT_USER_CHECKBOX1 = 49,
    FID_CONTACT_USER_CHECKBOX6 = 54,
    FID_CONTACT_USER_LIST1 = 55,
    FID_CONTACT_USER_LIST6 = 60,
    FID_CONTACT_USER_DATE1 = 61,
    FID_CONTACT_USER_DATE2 = 62,
    FID_CONTACT_USER_NUMBER = 63,
    FID_CONTACT_USER_CURRENCY = 64,
    FID_CONTACT_USER_TEXT1 = 65,
    FID_CONTACT_USER_TEXT2 = 66,
    FID_CONTACT_MAIL_NAME = 67,
    FID_CONTACT_MAIL_ADDRESS = 68,
    FID_CONTACT_REMINDER = 69,
    FID_CONTACT_VIEW = 70,
    FID_CONTACT_USER_NAME = 71,
    FID_CONTACT_OBJECT_UID = 72,
    FID_CONTACT_NOTES = 73,
    FID_CONTACT_OLE_OBJECT = 74,
    // A number, not a flag: the Personal page takes a value above zero as "shown on the calendar"
    // and passes it on as the uid of the reminder to open.
    FID_CONTACT_DISPLAY_BIRTHDAY = 75,
    FID_CONTACT_BIRTHDAY = 76,
    FID_CONTACT_CALL_BACK_SCHEDULED = 77,
    FID_CONTACT_CALL_BACK_DATE = 78,
    FID_CONTACT_DISPLAY_SPECIAL_DATE = 79,
    FID_CONTACT_SPECIAL_DATE = 80,
};

// Equals the last field number because numbering starts at 1. A field added at the end needs this
// raised along with the enum and the column array.
inline constexpr std::uint16_t CONTACT_FIELD_COUNT = 80;
inline constexpr int PHONE_SETUP_COUNT = 6;   // phone indexes 0-5
inline constexpr int PHONE_LABEL_COUNT = 4;   // labelled phones 0-3 (phone indexes 2-5)
inline constexpr int CONTACT_ADDR_COUNT = 2;  // 0 work, 1 personal
// Added to a work address field it gives the personal one: city 13 + 8 = 21. Address Type (18) is
// outside both blocks and has no such partner.
inline constexpr std::uint16_t CONTACT_ADDR_OFFSET = 8;

// The field of phone index n and its dial format and speed-dial flag.
constexpr std::uint16_t ContactPhoneField(int n) { return static_cast<std::uint16_t>(FID_CONTACT_WORK_PHONE + n); }
// Index 5 gives 32 + 5 = 37. The index is not checked: 6 would give 38, which is already the first
// speed-dial flag.
constexpr std::uint16_t ContactPhoneSetupField(int n) { return static_cast<std::uint16_t>(FID_CONTACT_PHONE_SETUP1 + n); }
// Valid for indexes 0-5; 6 would give 44, the first phone caption.
constexpr std::uint16_t ContactSpeedDialField(int n) { return static_cast<std::uint16_t>(FID_CONTACT_SPEED_DIAL1 + n); }
// Takes the labelled phone's index, not the phone index. Phone 3 has phone index 2 but k = 0,
// which gives field 44; passing 2 would give the caption of Phone 5.
constexpr std::uint16_t ContactPhoneLabelField(int k) { return static_cast<std::uint16_t>(FID_CONTACT_LABEL1 + k); }

// The row order must follow the enum. The number after A agrees with the entry limits on the
// Personal page, such as 35 for a street and 15 for a zip code, so a width and its limit should
// change together.
inline constexpr SchemaField kContactSchemaFields[CONTACT_FIELD_COUNT] = {
    {"Last Name", "A35"},          {"First Name", "A35"},         {"_Uid", "I"},
    {"Company", "A45"},            {"Position", "A25"},           {"Assistant", "A25"},
    {"Category", "A25"},           {"Department", "A25"},         {"Title", "A25"},
    {"Spouse", "A25"},             {"Work Street 1", "A35"},      {"Work Street 2", "A35"},
    {"Work City", "A25"},          {"Work State", "A25"},         {"Work Zip Code", "A15"},
    {"Work Country", "A25"},       {"Work Extension", "A7"},      {"_Address Type", "A25"},
    {"Personal Street 1", "A35"},  {"Personal Street 2", "A35"},  {"Personal City", "A25"},
    {"Personal State", "A25"},     {"Personal Zip Code", "A15"},  {"Personal Country", "A25"},
    {"_Personal Extension", "A7"}, {"Work Phone", "A25"},         {"Personal Phone", "A25"},
    {"Phone 3", "A25"},            {"Phone 4", "A25"},            {"Phone 5", "A25"},
    {"Phone 6", "A25"},            {"_Phone Setup 1", "S"},       {"_Phone Setup 2", "S"},
    {"_Phone Setup 3", "S"},       {"_Phone Setup 4", "S"},       {"_Phone Setup 5", "S"},
    {"_Phone Setup 6", "S"},       {"_Is Speed Dial 1", "L"},     {"_Is Speed Dial 2", "L"},
    {"_Is Speed Dial 3", "L"},     {"_Is Speed Dial 4", "L"},     {"_Is Speed Dial 5", "L"},
    {"_Is Speed Dial 6", "L"},     {"Phone Label 3", "A15"},      {"Phone Label 4", "A15"},
    {"Phone Label 5", "A15"},      {"Phone Label 6", "A15"},      {"Use Custom Labels", "L"},
    {"User Checkbox 1", "L"},      {"User Checkbox 2", "L"},      {"User Checkbox 3", "L"},
    {"User Checkbox 4", "L"},      {"User Checkbox 5", "L"},      {"User Checkbox 6", "L"},
    {"User List 1", "A25"},        {"User List 2", "A25"},        {"User List 3", "A25"},
    {"User List 4", "A25"},        {"User List 5", "A25"},        {"User List 6", "A25"},
    {"User Date 1", "D"},          {"User Date 2", "D"},          {"User Number", "I"},
    {"User Currency", "$"},        {"User Text 1", "A25"},        {"User Text 2", "A25"},
    {"Mail Name", "A25"},          {"Mail Address", "A45"},       {"_Reminder", "I"},
    {"_View", "S"},                {"_User Name", "A35"},         {"_Object Uid", "I"},
    {"Notes", "M1"},               {"_OLE Object", "O1"},         {"Display Birthday", "I"},
    {"Birthday", "D"},             {"Call Back Scheduled", "I"},  {"Call Back Date", "D"},
    {"_Display Special Date", "I"}, {"_Special Date", "D"},
};
// The uid comes last, so contacts sort by last and first name and two people of the same name can
// still have different keys.
inline constexpr std::uint16_t kContactKeyFields[] = {FID_CONTACT_LAST_NAME, FID_CONTACT_FIRST_NAME, FID_CONTACT_UID};
inline constexpr std::uint16_t kContactDuplicateFields[] = {FID_CONTACT_COMPANY, FID_CONTACT_WORK_ZIP};

inline constexpr TableSchema kContactSchema{kContactSchemaFields, kContactKeyFields, FID_CONTACT_UID,
                                            kContactDuplicateFields, FID_CONTACT_UID, "Phone Book"};

// The table stays in step with its numbering.
static_assert(sizeof(kContactSchemaFields) / sizeof(kContactSchemaFields[0]) == CONTACT_FIELD_COUNT);
// 26 + 5 = 31, the last phone number field.
static_assert(ContactPhoneField(PHONE_SETUP_COUNT - 1) == FID_CONTACT_PHONE6);
static_assert(ContactPhoneSetupField(PHONE_SETUP_COUNT - 1) == FID_CONTACT_PHONE_SETUP6);
static_assert(ContactSpeedDialField(PHONE_SETUP_COUNT - 1) == FID_CONTACT_SPEED_DIAL6);
// 44 + 3 = 47, the field just before Use Custom Labels.
static_assert(ContactPhoneLabelField(PHONE_LABEL_COUNT - 1) == FID_CONTACT_LABEL4);
// Compares the last field of each address block: 17 + 8 = 25.
static_assert(FID_CONTACT_WORK_EXTENSION + CONTACT_ADDR_OFFSET == FID_CONTACT_PERSONAL_EXTENSION);
