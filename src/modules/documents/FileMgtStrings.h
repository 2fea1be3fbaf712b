#pragma once
// The string-table ids of the Document Manager's texts (resources/strings/documents.txt).
enum FileMgtStringId : unsigned {
    kIdsLocateDocument = 4973,        // Unable to locate document "%s".
    kIdsLabelDateCreated = 5240,      // the four default user labels
    kIdsLabelTheme = 5241,
    kIdsLabelKeywords = 5242,
    kIdsLabelAuthor = 5243,
    kIdsNounSingular = 5244,          // document
    kIdsNounSingularCap = 5245,
    kIdsNounPlural = 5246,
    kIdsNounPluralCap = 5247,
    kIdsFileNeedsExtension = 5248,    // This option requires the filename to have an extension.
    kIdsDocumentNeedsExtension = 5249,
    kIdsNoAssociation = 5250,         // No association exists for "%s".
    kIdsCannotDeleteFile = 5251,      // Unable to delete file.  File "%s" was not found.
    kIdsProgramNotStarted = 5252,     // program, "open"/"print", document
    kIdsProgramFailed = 5253,         // program, "open"/"print", document, exit status
    kIdsCannotPrintKind = 5254,
    kIdsNoPrinter = 5255,
    kIdsPrintRefused = 5256,          // document, queue, exit status
    kIdsConversionFailed = 5257,
    kIdsFileNameTooLong = 5258,       // document, the stored limit
    kIdsDeleteOutside = 5259,         // file outside the home and data directories
    kIdsVerbOpen = 5260,
    kIdsVerbPrint = 5261,
    kIdsPrinterMissing = 5262,        // the chosen printer is gone
    kIdsTabCustom = 4740,             // &Custom
    kIdsTabNotes = 4741,              // &Notes
    kIdsSelectContact = 4653,         // Select Contact
    kIdsNoPhoneBook = 5088,           // No Phone Book defined.
};
