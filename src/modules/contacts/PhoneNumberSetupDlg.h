#pragma once
// The "Phone Number Setup" dialog: the captions of a contact's four labelled
// phones and the dial formats of its six phones, either the contact's own or
// the [Phone Book] defaults. OK changes only the record buffer; the contact
// dialog writes it with the rest of the contact.
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ControlEdit.h"
#include "modules/contacts/ContactFields.h"

#include <array>

class ContactRec;

class PhoneNumberSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4702,
        kIdSaveAsDefault = 2050,
        kIdUseDefault = 2051,
        kIdWorkLabel = 1147,
        kIdPersonalLabel = 1148,
        kIdFirstFormat = 1233,    // 1233-1238: phones 0-5
        kIdFirstCaption = 1229,   // 1229-1232: labelled phones 0-3
    };
    static constexpr int kCaptionLimit = 15;

    // record: a contact's buffer, which must outlive the dialog.
    PhoneNumberSetupDlg(QWidget* parent, ContactRec& record);
    ~PhoneNumberSetupDlg() override;

    // OK or Save as Default was pressed: captions or formats may have changed.
    bool IsChanged() const { return m_bChanged; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    bool IsUsingDefaults() const;
    void ShowState();
    void SelectFormat(int phone, int format);
    int SelectedFormat(int phone) const;

    ContactRec& m_record;
    CheckBox m_useDefault;
    std::array<ComboBox, PHONE_SETUP_COUNT> m_formats;
    std::array<ControlEdit, PHONE_LABEL_COUNT> m_captions;
    bool m_bChanged = false;
};
