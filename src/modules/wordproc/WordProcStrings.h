/*
 * Names the numbers under which the word processor's texts are looked up; each value has to match
 * its entry in the string table, so renumber both sides together or another text appears.
 */
#pragma once
// The word processor's texts in the string table (resources/strings/wordproc.txt).
enum WordProcStringId : unsigned {
    kIdsWordProcessor = 4623,
    kIdsSaveChanges = 21000,
    kIdsUntitled = 21001,
    kIdsUnableToLocate = 21002,
    kIdsOneFileDrop = 21003,
    kIdsOnlyRtfDrop = 21004,
    kIdsNotFound = 21005,
    kIdsNotRtf = 21006,
    kIdsReadError = 21007,
    kIdsWriteError = 21008,
    kIdsHedFile = 21009,
    kIdsFieldTable = 21010,
    kIdsSelectField = 21011,
    kIdsNoFirstRecord = 21012,
    kIdsNoFaxSoftware = 21013,
    kIdsNoFaxNumbers = 21014,
    kIdsMailedDocument = 21015,
    kIdsFaxedDocument = 21016,
    kIdsNotValidFile = 21017,
};
