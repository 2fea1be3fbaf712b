#pragma once
// The Go To Date dialog: "&Today's Date" or a typed date.
#include "framework/edits/DateEdit.h"
#include "framework/dialogs/Dialog.h"
#include "util/Date.h"

class GoToDateDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 13872, kIdToday = 1351, kIdDate = 1350 };

    GoToDateDlg(QWidget* parent, const Date& start);
    Date GetChosenDate() const { return m_date; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    DateEdit m_edit;
    Date m_date;
};
