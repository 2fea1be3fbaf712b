#pragma once
// "Document Manager Setup": the labels of the four user fields. OK writes
// them and every Document Manager window takes the new captions.
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ControlEdit.h"

#include <array>

class FileMgtSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4719, kIdFirstLabel = 2100 };
    static constexpr int kLabelLength = 25;

    explicit FileMgtSetupDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    std::array<ControlEdit, 4> m_labels;
};

// The Options menu's Document Manager Setup command.
void RunDocumentManagerSetup(QWidget* parent);
