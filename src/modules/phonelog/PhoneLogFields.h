/*
 * Numbers the fields from 1 and describes each by name and type code in one constant schema, from
 * which the table is created, checked and indexed. The field ids and the schema array must keep
 * the same order: id n is described by entry n - 1, so FID_PHONELOG_UID, 6, is entry 5, "_Uid".
 * The key and duplicate lists name their fields by id.
 */
#pragma once
// The PHONELOG table's schema: 26 fields in table order, one record per
// call. The order and the type codes are the stored file's layout.
#include "db/TableSchema.h"

#include <cstdint>

enum PhoneLogField : std::uint16_t {
    FID_PHONELOG_DATE = 1,
    FID_PHONELOG_TIME = 2,
    FID_PHONELOG_LAST_NAME = 3,
    FID_PHONELOG_FIRST_NAME = 4,
    FID_PHONELOG_PHONE = 5,
    FID_PHONELOG_UID = 6,
    FID_PHONELOG_DESCRIPTION = 7,
    FID_PHONELOG_TITLE = 8,
    FID_PHONELOG_COMPANY = 9,
    FID_PHONELOG_DURATION = 10,
    FID_PHONELOG_OUTCOME = 11,
    FID_PHONELOG_TYPE = 12,
    // The two user fields need consecutive ids, since PhoneLogVol::SetupFields finds them as
    // FID_PHONELOG_USER1 + n.
    FID_PHONELOG_USER1 = 13,
    FID_PHONELOG_USER2 = 14,
    FID_PHONELOG_BILLABLE = 15,
    FID_PHONELOG_BILLING_RATE = 16,
    FID_PHONELOG_RATE_MINUTES = 17,
    FID_PHONELOG_BILLING_TOTAL = 18,
    FID_PHONELOG_EXACT_TIME = 19,
    FID_PHONELOG_REMINDER = 20,
    FID_PHONELOG_DIAL_FORMAT = 21,
    FID_PHONELOG_VIEW = 22,
    FID_PHONELOG_CONTACT_FILE = 23,
    FID_PHONELOG_CONTACT_UID = 24,
    FID_PHONELOG_NOTES = 25,
    FID_PHONELOG_OLE_OBJECT = 26,
};

inline constexpr std::uint16_t PHONELOG_FIELD_COUNT = 26;

// Outcome codes; Type is 0 (incoming) exactly when the outcome is Incoming.
enum CallOutcome : std::int16_t {
    kOutcomeAnswered = 0,
    kOutcomeBusy = 1,
    kOutcomeLeftMessage = 2,
    kOutcomeNoAnswer = 3,
    kOutcomeLeftVoiceMail = 4,
    // Stays the last code: GetSummary shows a code outside 0 to 5 as OUTCOME_COUNT - 1, which is
    // this one.
    kOutcomeIncoming = 5,
};
// Also the number of texts counted from kOutcomeFirstId; a new outcome needs its text there and
// this count raised.
inline constexpr int OUTCOME_COUNT = 6;
enum CallType : std::int16_t { kCallIncoming = 0, kCallOutgoing = 1 };

inline constexpr SchemaField kPhoneLogSchemaFields[PHONELOG_FIELD_COUNT] = {
    {"Date", "D"},          {"Time", "T"},           {"Last Name", "A35"},     {"First Name", "A35"},
    {"Phone", "A25"},       {"_Uid", "I"},           {"Description", "A250"},  {"Title", "A25"},
    {"Company", "A45"},     {"Duration", "T"},       {"Outcome", "S"},         {"Type", "S"},
    {"User 1", "A25"},      {"User 2", "A25"},       {"Billable", "L"},        {"Billing Rate", "$"},
    {"Rate Minutes", "S"},  {"Billing Total", "$"},  {"Exact Time", "L"},      {"_Reminder", "I"},
    {"_Dial Format", "S"},  {"_View", "S"},          {"_Contact File Name", "A128"}, {"_Contact Uid", "I"},
    {"Notes", "M1"},        {"_OLE Object", "O1"},
};
// The uid closes the key, so two calls alike in date, time, names and phone still differ.
inline constexpr std::uint16_t kPhoneLogKeyFields[] = {FID_PHONELOG_DATE, FID_PHONELOG_TIME, FID_PHONELOG_LAST_NAME,
                                                       FID_PHONELOG_FIRST_NAME, FID_PHONELOG_PHONE, FID_PHONELOG_UID};
inline constexpr std::uint16_t kPhoneLogDuplicateFields[] = {FID_PHONELOG_DESCRIPTION};

inline constexpr TableSchema kPhoneLogSchema{kPhoneLogSchemaFields, kPhoneLogKeyFields, FID_PHONELOG_UID,
                                             kPhoneLogDuplicateFields, FID_PHONELOG_UID, "Phone Log"};

static_assert(sizeof(kPhoneLogSchemaFields) / sizeof(kPhoneLogSchemaFields[0]) == PHONELOG_FIELD_COUNT);
