/*
 * Describes the to-do table to the code that opens, reads and writes it. The field numbers are
 * what the record getters and setters take, and the schema object ties the field list, the key and
 * the uid field together. Numbers and list must stay in step, since a field's number is its place
 * in the list counted from 1.
 */
#pragma once
// The TODOS table's schema: 26 fields in table order, their numbers as named
// constants, the key and the unique-id and BLOB fields. The order and the
// type codes are the stored file's layout.
#include "db/TableSchema.h"

#include <cstdint>

enum TodosField : std::uint16_t {
    FID_TODOS_DUE_DATE = 1,
    FID_TODOS_DESCRIPTION = 2,
    FID_TODOS_UID = 3,
    FID_TODOS_PRIORITY = 4,
    FID_TODOS_STATUS = 5,
    FID_TODOS_ENTERED_DATE = 6,
    FID_TODOS_USER_CHECKBOX1 = 7,
    FID_TODOS_USER_CHECKBOX2 = 8,
    FID_TODOS_USER_TEXT1 = 9,
    FID_TODOS_USER_TEXT2 = 10,
    FID_TODOS_USER_LIST1 = 11,
    // User List 2 to 5 have no names here; the Custom page reaches them as FID_TODOS_USER_LIST1 +
    // n, so 11 to 16 must stay consecutive.
    FID_TODOS_USER_LIST6 = 16,
    FID_TODOS_REMINDER = 17,
    FID_TODOS_VIEW = 18,
    FID_TODOS_USER_NAME = 19,
    FID_TODOS_OBJECT_UID = 20,
    FID_TODOS_NOTES = 21,
    FID_TODOS_OLE_OBJECT = 22,
    FID_TODOS_RECURRING = 23,
    FID_TODOS_DAY_OF_WEEK = 24,
    FID_TODOS_DURATION = 25,
    FID_TODOS_RECURRING_UID = 26,
};

inline constexpr std::uint16_t TODOS_FIELD_COUNT = 26;
inline constexpr int kTodosDescriptionLength = 250;

// Priority: 0 High, 1 Medium, 2 Low. Status: 2 Completed, any other value is not.
enum : std::int16_t { kTodoPriorityHigh = 0, kTodoPriorityMedium = 1, kTodoPriorityLow = 2 };
enum : std::int16_t { kTodoOverdue = 0, kTodoPending = 1, kTodoCompleted = 2 };

// The entry at index n is field n + 1: "Reminder" at index 16 is FID_TODOS_REMINDER, 17.
inline constexpr SchemaField kTodosSchemaFields[TODOS_FIELD_COUNT] = {
    {"Due Date", "D"},        {"Description", "A250"},   {"_Uid", "I"},            {"Priority", "S"},
    {"Status", "S"},          {"Entered Date", "D"},     {"User Checkbox 1", "L"}, {"User Checkbox 2", "L"},
    {"User Text 1", "A25"},   {"User Text 2", "A25"},    {"User List 1", "A25"},   {"User List 2", "A25"},
    {"User List 3", "A25"},   {"User List 4", "A25"},    {"User List 5", "A25"},   {"User List 6", "A25"},
    {"Reminder", "I"},        {"_View", "S"},            {"_User Name", "A35"},    {"_Object Uid", "I"},
    {"Notes", "M1"},          {"_OLE Object", "O1"},     {"_Recurring", "S"},      {"_Day Of Week", "S"},
    {"_Duration", "S"},       {"_Recurring Uid", "I"},
};
// The uid comes last, so two to-dos with the same day and description still have different keys.
inline constexpr std::uint16_t kTodosKeyFields[] = {FID_TODOS_DUE_DATE, FID_TODOS_DESCRIPTION, FID_TODOS_UID};

inline constexpr TableSchema kTodosSchema{kTodosSchemaFields, kTodosKeyFields, FID_TODOS_UID, {}, FID_TODOS_UID,
                                          "To-Do List"};

static_assert(sizeof(kTodosSchemaFields) / sizeof(kTodosSchemaFields[0]) == TODOS_FIELD_COUNT);
