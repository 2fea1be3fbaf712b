#pragma once
// The number dialogs of faxing and paging: a fax number (with a contact
// picked from a phone book, or for a named contact without one) and a
// pager PIN with its paging service for a named contact. Each remembers the
// numbers typed in its pick list and the last dial format chosen.
#include "framework/controls/ComboBox.h"
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class NumberDlg : public Dialog {
    Q_OBJECT
public:
    enum Variant { kFaxWithPicking, kFaxOfContact, kPagerOfContact };
    enum : unsigned {
        kIdNumber = 1133, kIdFormat = 2800, kIdName = 2801, kIdSelectContact = 176, kIdService = 1200,
        kFaxPickingTemplate = 4688, kPagerTemplate = 4689, kFaxContactTemplate = 4690,
    };

    // contactName: the contact the number was not found for (the named variants).
    NumberDlg(QWidget* parent, Variant variant, const QString& contactName = QString());
    ~NumberDlg() override;

    QString Number() const { return m_number; }
    std::uint16_t DialFormat() const { return m_format; }
    QString Service() const { return m_service; }
    QString PickedName() const { return m_pickedName; }
    QString PickedCompany() const { return m_pickedCompany; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    Variant m_variant;
    QString m_contactName;
    ComboBox m_numberBox;
    ComboBox m_formatList;
    ComboBox m_serviceBox;
    QString m_number;
    std::uint16_t m_format = 0;
    QString m_service;
    QString m_pickedName;
    QString m_pickedCompany;
};
