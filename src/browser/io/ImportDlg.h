#pragma once
// The Import dialog: the text file to read, how its columns are delimited
// and enclosed, whether its first line names the columns, whether notes
// follow a record on lines of their own, its code page, and an optional
// import filter of the Import directory. The choices are kept in the
// [Browser] section (shared with the Export dialog) once OK is accepted.
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"
#include "util/DelimitedReader.h"

class TableDoc;

// What the Import dialog chose, for the Map Import Fields dialog.
struct ImportChoice {
    QString path;        // the text file
    QString filterPath;  // the import filter; empty: none
    DelimitedReader::Options options;
    bool bFirstLineNames = false;
    bool bNotesAfter = false;
    char notesDelimiter = 0;
};

class ImportDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12956,
        kIdFileName = 1152,
        kIdBrowse = 1160,
        kIdFilter = 1000,
        kIdNotesAfter = 102,
        kIdNotesDelimiter = 1004,
        kIdFirstLineNames = 1603,
        kIdEnclose = 1604, kIdEncloseChar = 1605,
        kIdComma = 1606, kIdTab = 1607, kIdCustom = 1608, kIdCustomChar = 1609,
        kIdLegacyCodePage = 1611,
    };
    enum DelimiterType : int { kComma = 0, kTab = 1, kCustom = 2 };
    // The combo's text holds the description padded to this many characters, then the path.
    static constexpr int kDescriptionWidth = 100;

    ImportDlg(QWidget* parent, TableDoc& doc);

    // After OK.
    const ImportChoice& GetChoice() const { return m_choice; }

    // Whether the file is an import filter of this program for the
    // document's record type; its description in *description.
    static bool IsImportTemplateFor(TableDoc& doc, const QString& path, QString* description);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void FillFilters();
    // The desktop's file dialog in the data directory; the choice goes into the name.
    void Browse();
    bool IsChecked(unsigned id) const;
    void SetChecked(unsigned id, bool bChecked);
    QString Text(unsigned id) const;

    TableDoc& m_doc;
    RadioGroup m_delimiters;
    ImportChoice m_choice;
};
