#pragma once
// The "Work" page: the work address and phone, the extension, position,
// department, category, assistant and electronic-mail address. The three
// lists are named by the folder's captions of their fields.
#include "modules/contacts/ContactAddressDlg.h"

class ContactWorkDlg : public ContactAddressDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4737,
        kIdPosition = 1128, kIdCategory = 1129, kIdAssistant = 1130, kIdDepartment = 1131, kIdExtension = 1134,
        kIdMailAddress = 1161, kIdAssistantCaption = 1970, kIdPositionCaption = 1971,
        kIdDepartmentCaption = 1973, kIdCategoryCaption = 1974,
    };

    ContactWorkDlg();

    void LoadPage(bool bFill) override;
    void UpdatePage() override;
    bool CheckOK() override;
    bool ValidatePage() override;
    void ShowLabels(bool bRelist) override;

protected:
    unsigned InitControls() override;

private:
    ComboBox m_position;
    ComboBox m_department;
    ComboBox m_category;
    ControlEdit m_assistant;
    ControlEdit m_extension;
    ControlEdit m_mailAddress;
};
