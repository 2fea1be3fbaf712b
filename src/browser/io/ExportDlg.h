#pragma once
// The Export dialog: the file name and the options of ExportRows, kept in the
// [Browser] section once OK is accepted so the next export starts with the
// same choices. OK stays disabled while a chosen delimiter, enclosing
// character or file name is blank.
#include "browser/io/RowExport.h"
#include "framework/dialogs/Dialog.h"
#include "framework/controls/RadioGroup.h"

class TableGrid;

class ExportDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12804,
        kIdFileName = 1152, kIdBrowse = 1160,
        kIdAllCells = 12849, kIdSelection = 12850, kIdTagged = 12851,
        kIdAllFields = 1602, kIdFieldDesc = 1603, kIdEnclose = 1604, kIdEncloseChar = 1605,
        kIdComma = 1606, kIdTab = 1607, kIdCustom = 1608, kIdCustomChar = 1609,
        kIdNotesAfter = 1610, kIdNotesLabel = 1086, kIdNotesDelimiter = 1004,
        kIdLegacyCodePage = 1611,
    };
    enum DelimiterType : int { kComma = 0, kTab = 1, kCustom = 2 };

    // parent nullptr: the main window.
    ExportDlg(QWidget* parent, TableGrid& grid);

    // After OK.
    QString GetPath() const { return m_path; }
    const ExportOptions& GetOptions() const { return m_options; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdateControls();
    void Browse();
    bool IsChecked(unsigned id) const;
    void SetChecked(unsigned id, bool bChecked);
    QString Text(unsigned id) const;

    TableGrid& m_grid;
    RadioGroup m_range;
    RadioGroup m_delimiters;
    QString m_path;
    ExportOptions m_options;
};
