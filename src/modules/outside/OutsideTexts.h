#pragma once
// The string ids of letters, merges, faxing and paging (resources/strings/outside.txt).
enum OutsideStringId : unsigned {
    kIdsNoFaxManager = 4969,        // "A FAX software must be installed first ..."
    kIdsCancelFaxMerge = 5038,      // "Cancel remaining of fax merge?"
    kIdsCancelPaging = 5039,        // "Cancel remaining of paging merge?"
    kIdsContactsWithoutFax = 5040,  // "There were %ld contact(s) who did not get the fax ..."
    kIdsNoPagingProgram = 5043,     // paging is not set up
    kIdsCannotBeEmpty = 5056,       // "Cannot be empty."
    kIdsPagedMessage = 5079,        // "Paged message "%s""
    kIdsUnableToLocateDoc = 21002,  // "Unable to locate document "%s"."
    kIdsProgramFailed = 21100,      // an outside program could not start or failed
    kIdsMergeWriteFailed = 21101,   // the merge data file could not be written
};
