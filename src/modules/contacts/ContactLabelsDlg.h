#pragma once
// The "Custom Field Setup" dialog: the captions of a phone-book folder's user
// labels, either the folder's own or the phone-book defaults. While "Use
// Default" is checked the pages show the defaults greyed and OK leaves the
// folder's own captions stored as they are, for the day the box is cleared.
#include "framework/controls/CheckBox.h"
#include "framework/dialogs/TabDlg.h"

class DocTemplate;
class FolderVol;
class UserLabelsPageDlg;

class ContactLabelsDlg : public TabDlg {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4701, kIdSaveAsDefault = 2050, kIdUseDefault = 2051 };

    // phoneBook: the template of the Phone Book documents whose views reload
    // the folder's captions after OK (none when no view opened the dialog).
    explicit ContactLabelsDlg(FolderVol& folder, DocTemplate* phoneBook = nullptr, QWidget* parent = nullptr);
    ~ContactLabelsDlg() override;

    // OK or Save as Default was pressed: the captions may have changed.
    bool IsOK() const { return m_bOK; }
    bool IsUsingDefaults() const;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void ShowState();
    UserLabelsPageDlg* LabelsPage(int index) const;

    FolderVol& m_folder;
    DocTemplate* m_phoneBook;   // borrowed: the application's templates outlive every dialog
    CheckBox m_useDefault;
    bool m_bOK = false;
};
