#pragma once
// Map Import Fields: each field of the view's table paired with a column of
// the import file (named by its first line or by the chosen import filter),
// the mapping saved as a filter or written back to the current one, and
// Import, which runs the import and closes the dialog once it has run.
#include "browser/io/ImportDlg.h"
#include "browser/io/ImportFieldMap.h"
#include "framework/dialogs/Dialog.h"

#include <optional>

class TableDoc;

class MapImportDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12955,
        kIdFields = 1301,
        kIdColumns = 1657,
        kIdFilterName = 1375,
        kIdUpdateFilter = 107,
        kIdSaveFilter = 125,
        kIdImport = 154,
    };

    MapImportDlg(QWidget* parent, TableDoc& doc, const ImportChoice& choice);

    // Reads the columns (from the filter or the file's first line) and runs
    // the dialog; false without showing it when they cannot be read.
    bool Execute() override;
    // The reading step of Execute alone (tests); false after its message.
    [[nodiscard]] bool Prepare();

    const ImportFieldMap& Map() const { return *m_map; }
    // Records the last import added.
    std::int32_t Imported() const { return m_imported; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    // Runs the import; true (the dialog closes) once it ran to its end or was cancelled.
    bool CheckOK() override;

private:
    [[nodiscard]] bool LoadImportTemplate();
    [[nodiscard]] bool ReadImportHeader();
    [[nodiscard]] bool WriteImportTemplate(const QString& path, const QString& description);
    void SetMapping(int item, int column);
    void RefreshMapping();
    void OnSaveFilter();

    TableDoc& m_doc;
    ImportChoice m_choice;
    std::optional<ImportFieldMap> m_map;
    QString m_filterPath;
    QString m_description;
    bool m_prepared = false;
    std::int32_t m_imported = 0;
};
