#pragma once
// The string-table texts of the folders layer.
inline constexpr unsigned kUnknownFolderId = 11266;        // "Unknown"
inline constexpr unsigned kInvalidFolderFileId = 10497;    // a stored folder file outside the data directory
inline constexpr unsigned kUnableToLocateId = 10258;       // "Unable to locate %s."
inline constexpr unsigned kOpeningDatabaseId = 16909;      // "Opening database.  Please wait..."
inline constexpr unsigned kIndexStateDeletedId = 10489;    // the maintenance switches' report
inline constexpr unsigned kConvertedId = 10490;            // the import's report
inline constexpr unsigned kConvertQuestionId = 10491;      // "Convert all data files from previous version? ..."
inline constexpr unsigned kMaintenanceFailedId = 10498;    // a file the maintenance could not process
inline constexpr unsigned kDirectoryInUseId = 10499;       // the data directory is in use by another process
inline constexpr unsigned kNotOurTableId = 10483;          // an import source that is not one of our tables
