#pragma once
// The choice of a report file of the Reports directory: its name, the list
// of the directory's report files and, under them, the description of the
// one chosen. Modify Report is this dialog; Print Report adds the rows.
#include "framework/dialogs/Dialog.h"

class ReportFileDlg : public Dialog {
public:
    enum : unsigned { kModifyTemplateId = 12943, kIdFileName = 1152, kIdFiles = 1120, kIdDescription = 1375,
                  kIdBrowse = 1160 };

    explicit ReportFileDlg(QWidget* parent);

    // After OK: the chosen report's path.
    QString GetPath() const { return m_path; }

protected:
    ReportFileDlg(QWidget* parent, const DialogTemplate& tmpl);
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;
    void ShowDescription();
    // A report file anywhere, chosen in the desktop's file dialog.
    void Browse();

private:
    QString m_path;
};
