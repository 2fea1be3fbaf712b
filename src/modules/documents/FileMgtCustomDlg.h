#pragma once
// The Document dialog's "Custom" page: the four user fields under their
// current labels; the two lists are the user lists named after the labels
// of fields 2 and 3, and learn what is typed into them.
#include "framework/calendar/DateCombo.h"
#include "framework/controls/ComboBox.h"
#include "framework/edits/ControlEdit.h"
#include "modules/documents/FileMgtPageDlg.h"

class FileMgtCustomDlg : public FileMgtPageDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 5137,
        kIdFirstLabel = 2100, kIdList1 = 2974, kIdList2 = 2975, kIdDate = 2980, kIdText = 2984,
    };

    FileMgtCustomDlg();

    void LoadPage(bool bLoad) override;
    bool ValidatePage() override;

protected:
    unsigned InitControls() override;

private:
    DateCombo m_date;
    ControlEdit m_text;
    ComboBox m_list1;
    ComboBox m_list2;
};
