#pragma once
// The FILEMGT table's schema: 13 fields in table order, their numbers, the
// key (Description, then _Uid: rows sort by description), the unique-id and
// notes fields and the duplicate test (the File Name alone). The order and
// the type codes are the stored file's layout; fields 8 to 11 and 13 are the
// hidden fields every record table has and this module does not use.
#include "db/TableSchema.h"

#include <cstdint>

enum FileMgtField : std::uint16_t {
    FID_FILEMGT_DESCRIPTION = 1,
    FID_FILEMGT_UID = 2,
    FID_FILEMGT_FILE_NAME = 3,
    FID_FILEMGT_USER_DATE = 4,
    FID_FILEMGT_USER_TEXT = 5,
    FID_FILEMGT_USER_LIST1 = 6,
    FID_FILEMGT_USER_LIST2 = 7,
    FID_FILEMGT_REMINDER = 8,
    FID_FILEMGT_VIEW = 9,
    FID_FILEMGT_USER_NAME = 10,
    FID_FILEMGT_OBJECT_UID = 11,
    FID_FILEMGT_NOTES = 12,
    FID_FILEMGT_OLE_OBJECT = 13,
};

inline constexpr std::uint16_t FILEMGT_FIELD_COUNT = 13;
inline constexpr int kFileMgtDescriptionLength = 50;
inline constexpr int kFileMgtFileNameLength = 128;   // what the stored field keeps
inline constexpr int kFileMgtUserFieldLength = 25;

inline constexpr SchemaField kFileMgtSchemaFields[FILEMGT_FIELD_COUNT] = {
    {"Description", "A50"}, {"_Uid", "I"},        {"File Name", "A128"},   {"User Date", "D"},
    {"User Text", "A25"},   {"User List 1", "A25"}, {"User List 2", "A25"}, {"_Reminder", "I"},
    {"_View", "S"},         {"_User Name", "A35"}, {"_Object Uid", "I"},   {"Notes", "M1"},
    {"_OLE Object", "O1"},
};
inline constexpr std::uint16_t kFileMgtKeyFields[] = {FID_FILEMGT_DESCRIPTION, FID_FILEMGT_UID};
inline constexpr std::uint16_t kFileMgtDuplicateFields[] = {FID_FILEMGT_FILE_NAME};

inline constexpr TableSchema kFileMgtSchema{kFileMgtSchemaFields, kFileMgtKeyFields, FID_FILEMGT_UID,
                                            kFileMgtDuplicateFields, FID_FILEMGT_UID, "Document Manager"};

static_assert(sizeof(kFileMgtSchemaFields) / sizeof(kFileMgtSchemaFields[0]) == FILEMGT_FIELD_COUNT);
