#pragma once
// The "Mail Merge Setup" dialog: the options of the name and address texts
// that merges and letters use, with a sample of the salutation they make.
#include "framework/controls/CheckBox.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ControlEdit.h"

class MailMergeSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4735,
        kIdUseCommaFormat = 3801,
        kIdIncludeTitle = 3802,
        kIdIncludePosition = 3803,
        kIdIncludeSalutation = 3804,
        kIdSalutationText = 1204,
        kIdSalutationEnd = 1205,
        kIdSample = 1147,
    };
    static constexpr int kTextLimit = 25;

    explicit MailMergeSetupDlg(QWidget* parent = nullptr);
    ~MailMergeSetupDlg() override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void ShowSample();

    CheckBox m_includeTitle;
    CheckBox m_useCommaFormat;
    CheckBox m_includePosition;
    CheckBox m_includeSalutation;
    ControlEdit m_salutationText;
    ControlEdit m_salutationEnd;
};
