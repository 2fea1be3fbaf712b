#pragma once
// The Word Processor Setup dialog: whether saving enters documents in the
// Document Manager (all summary fields or the title only), whether a new
// window reopens the last file, and the undo depth (its edit is hidden, as
// the dialog always had it). OK writes the four settings at once.
#include "framework/controls/CheckBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ShortEdit.h"

class WordProcessorSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4721,
        kIdAddDocumentInfo = 2300,
        kIdAddAll = 2301,
        kIdAddTitleOnly = 2302,
        kIdRestoreLastFile = 2303,
        kIdUndoLevels = 2304,
        kIdSummaryGroup = 1147,
    };

    explicit WordProcessorSetupDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void EnableSummaryChoice();

    CheckBox m_addInfo;
    CheckBox m_restore;
    RadioGroup m_summary;
    ShortEdit m_undo;
};
