#pragma once
// Import a file from a previous version: a table of this program's engine,
// chosen from the previous version's data directory, replaces every record of
// the view's table. A file that is not such a table, or not one of the same
// name and fields, is refused with a message before anything is deleted; the
// replacement itself runs in one transaction.
#include <QString>

class BrowseView;

class PreviousVersionImport {
public:
    enum : unsigned {
        kFilterId = 12870,        // "Database Files (*.DB)|*.DB|All Files (*.*)|*.*|"
        kFileNameId = 12871,      // "*.db"
        kDefaultExtId = 12872,    // "db"
        kQuestionId = 13024,      // "Convert selected file into current view?  All current %s will be deleted."
    };

    // The file dialog, then the import of the chosen file.
    static void Run(BrowseView& view);
    // After the dialog: the question, the checks and the import; true when
    // the records were replaced.
    [[nodiscard]] static bool ImportFile(BrowseView& view, const QString& path);
};
