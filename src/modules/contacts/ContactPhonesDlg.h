#pragma once
// The "Phones" page: the six phones, the work extension, the captions of the
// four labelled phones and the "Add to Speed Dial" boxes. The work and
// personal phones and the extension are also on the address pages: the page
// left stores them and the page shown reads them again.
#include "framework/controls/CheckBox.h"
#include "framework/edits/ControlEdit.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactPageDlg.h"

#include <array>

class ContactPhonesDlg : public ContactPageDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4739,
        kIdSetup = 95, kIdExtension = 1134, kIdFirstCaption = 1147, kIdFirstSpeedDial = 1239, kIdFirstDial = 1245,
        kIdFirstPhone = 1251,
    };

    ContactPhonesDlg();

    void LoadPage(bool bFill) override;
    void UpdatePage() override;
    bool CheckOK() override;
    bool ValidatePage() override;
    // Phone Number Setup changed the captions or dial formats in this run.
    [[nodiscard]] bool AreCaptionsChanged() const { return m_bCaptionsChanged; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void ShowCaptions();
    [[nodiscard]] bool StorePhone(int phone);

    std::array<ControlEdit, PHONE_SETUP_COUNT> m_phones;
    std::array<CheckBox, PHONE_SETUP_COUNT> m_speedDial;
    ControlEdit m_extension;
    bool m_bCaptionsChanged = false;
};
