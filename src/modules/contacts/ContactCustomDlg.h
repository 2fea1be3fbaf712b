#pragma once
// The "Custom" page: the contact's 18 custom fields (six check boxes, six
// lists, two dates, a number, an amount and two texts), each captioned by
// the folder's user label, and the Custom Field Setup behind "Setup...".
#include "framework/calendar/DateCombo.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/edits/ControlEdit.h"
#include "framework/edits/CurrencyEdit.h"
#include "framework/edits/LongEdit.h"
#include "modules/contacts/ContactPageDlg.h"

#include <array>

class ContactCustomDlg : public ContactPageDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4740,
        kIdSetup = 95, kIdFirstCheck = 1950, kIdFirstCaption = 1956, kIdFirstList = 2974, kIdDate1 = 2980,
        kIdDate2 = 2981, kIdNumber = 2982, kIdCurrency = 2983, kIdText1 = 2984, kIdText2 = 2985,
    };
    static constexpr int kChecks = 6;
    static constexpr int kLists = 6;

    ContactCustomDlg();

    void LoadPage(bool bFill) override;
    bool ValidatePage() override;
    void ShowLabels(bool bRelist) override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void RunSetup();

    std::array<CheckBox, kChecks> m_checks;
    std::array<ComboBox, kLists> m_lists;
    DateCombo m_date1;
    DateCombo m_date2;
    LongEdit m_number;
    CurrencyEdit m_currency;
    ControlEdit m_text1;
    ControlEdit m_text2;
};
