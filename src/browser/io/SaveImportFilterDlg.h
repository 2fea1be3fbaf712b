#pragma once
// Save Mapping as an Import Filter: the filter's file (in the Import
// directory unless a path is given, ".imp" when it has no extension) and
// its description, which must not be blank.
#include "framework/dialogs/Dialog.h"

class SaveImportFilterDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 12957, kIdFileName = 1152, kIdBrowse = 1160, kIdDescription = 1375 };

    explicit SaveImportFilterDlg(QWidget* parent);

    // After OK.
    QString GetPath() const { return m_path; }
    QString GetDescription() const { return m_description; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    QString m_path;
    QString m_description;
};
