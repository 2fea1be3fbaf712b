#pragma once
// The part the Work and Personal pages share: one address (street lines,
// city, state, zip code, country) and its phone. The personal fields lie
// eight numbers after the work ones.
#include "framework/controls/ComboBox.h"
#include "framework/edits/ControlEdit.h"
#include "modules/contacts/ContactPageDlg.h"

class ContactAddressDlg : public ContactPageDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kIdPhone = 1133, kIdStreet1 = 1135, kIdStreet2 = 1136, kIdCity = 1137, kIdState = 1138, kIdZip = 1139,
        kIdCountry = 1140, kIdStateCaption = 1968, kIdZipCaption = 1969,
    };
    static constexpr int kWork = 0;
    static constexpr int kPersonal = 1;

    ContactAddressDlg(const DialogTemplate& tmpl, int address);

    void LoadPage(bool bFill) override;
    void UpdatePage() override;
    bool CheckOK() override;
    bool ValidatePage() override;
    void ShowLabels(bool bRelist) override;

protected:
    unsigned InitControls() override;
    // The field of the work address moved to this page's address.
    std::uint16_t Field(std::uint16_t workField) const;

private:
    int m_address;
    ControlEdit m_street1;
    ControlEdit m_street2;
    ComboBox m_city;
    ComboBox m_state;
    ControlEdit m_zip;
    ComboBox m_country;
    ControlEdit m_phone;
};
