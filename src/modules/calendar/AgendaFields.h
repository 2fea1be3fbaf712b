#pragma once
// The AGENDA table's schema: 18 fields in table order, their numbers as named
// constants, the key, the unique-id and BLOB fields and the duplicate test.
// The order and the type codes are the stored file's layout.
//
// The primary key leads with Start Date and Start Time, so the activities of a
// day, a week or a month are one range of the primary index: a read of them
// costs the rows it reads, whatever the table's size.
//
// Times: a blank Start Time or End Time reads as the present time (the table
// layer's rule for a blank field) and is never written by the activity code;
// the stored no-time value (the null time) is an activity without a time, in
// both fields; 00:00 is the start of the day and, in End Time only, 24:00 its
// end. An activity never crosses midnight: End Date is Start Date.
#include "db/TableSchema.h"

#include <cstdint>

enum AgendaField : std::uint16_t {
    FID_AGENDA_START_DATE = 1,
    FID_AGENDA_START_TIME = 2,
    FID_AGENDA_DESCRIPTION = 3,
    FID_AGENDA_UID = 4,
    FID_AGENDA_END_DATE = 5,
    FID_AGENDA_END_TIME = 6,
    FID_AGENDA_REMINDER = 7,
    FID_AGENDA_RECURRING = 8,
    FID_AGENDA_DAY_OF_WEEK = 9,
    FID_AGENDA_DURATION = 10,
    FID_AGENDA_RECURRING_UID = 11,
    FID_AGENDA_VIEW = 12,
    FID_AGENDA_USER_NAME = 13,
    FID_AGENDA_OBJECT_UID = 14,
    FID_AGENDA_NOTES = 15,
    FID_AGENDA_OLE_OBJECT = 16,
    FID_AGENDA_USER_LIST1 = 17,
    FID_AGENDA_USER_LIST2 = 18,
};

inline constexpr std::uint16_t AGENDA_FIELD_COUNT = 18;
inline constexpr int kAgendaDescriptionLength = 250;

inline constexpr SchemaField kAgendaSchemaFields[AGENDA_FIELD_COUNT] = {
    {"Start Date", "D"},     {"Start Time", "T"},      {"Description", "A250"},     {"_Uid", "I"},
    {"End Date", "D"},       {"End Time", "T"},        {"Reminder", "I"},           {"Recurring", "S"},
    {"_Day Of Week", "S"},   {"_Duration", "S"},       {"_Recurring Uid", "I"},     {"_View", "S"},
    {"_User Name", "A35"},   {"_Object Uid", "I"},     {"Notes", "M1"},             {"_OLE Object", "O1"},
    {"_User List 1", "A25"}, {"_User List 2", "A25"},
};
inline constexpr std::uint16_t kAgendaKeyFields[] = {FID_AGENDA_START_DATE, FID_AGENDA_START_TIME,
                                                     FID_AGENDA_DESCRIPTION, FID_AGENDA_UID};
inline constexpr std::uint16_t kAgendaDuplicateFields[] = {FID_AGENDA_END_DATE, FID_AGENDA_END_TIME};

inline constexpr TableSchema kAgendaSchema{kAgendaSchemaFields, kAgendaKeyFields,  FID_AGENDA_UID,
                                           kAgendaDuplicateFields, FID_AGENDA_UID, "Calendar"};

static_assert(sizeof(kAgendaSchemaFields) / sizeof(kAgendaSchemaFields[0]) == AGENDA_FIELD_COUNT);
