#pragma once
// "Duplicates Warning": the smaller question asked while "Show Duplicates" is
// open (a duplicate test raised from a duplicate being edited through View).
#include "framework/dialogs/Dialog.h"

class DuplicatesWarningDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10465;
    explicit DuplicatesWarningDlg(QWidget* parent);

    // 1 Add, 0 Don't Add, 2 neither.
    int GetResult() const { return m_result; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    int m_result = 2;
};
