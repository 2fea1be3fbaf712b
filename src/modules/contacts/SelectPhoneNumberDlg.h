#pragma once
// "Select Phone Number": the contact's phones that have a number, as
// caption and number; one phone alone is taken at once.
#include "framework/controls/ListBox.h"
#include "framework/dialogs/Dialog.h"

class ContactRec;

class SelectPhoneNumberDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4698, kIdList = 1200 };

    SelectPhoneNumberDlg(QWidget* parent, const ContactRec& contact);

    bool Execute() override;
    int GetPhone() const { return m_phone; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    const ContactRec& m_contact;
    ListBox m_list;
    int m_phone = -1;
    int m_count = 0;
};
