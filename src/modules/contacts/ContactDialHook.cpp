/*
 * Turns a contact and a phone choice into a call: the picker yields a phone index, the index
 * yields a number and its dial format, and the registered hook starts the call. While no dialler
 * is registered, a do-nothing hook answers instead.
 */
#include "modules/contacts/ContactDialHook.h"

#include "modules/contacts/ContactRec.h"
#include "modules/contacts/SelectPhoneNumberDlg.h"
#include "util/MessageBox.h"

namespace {

class NoDialling final : public ContactDialHook {
public:
    bool CanDial() const override { return false; }
    bool IsCallOpen() const override { return false; }
    int StartCall(QWidget*, const ContactRec&, const QString&, int) override { return 0; }
    bool SyncSpeedDial(ContactRec&, const std::array<bool, 6>&, bool, bool& bWriteContact) override
    {
        // Success with no rewrite lets a contact's save go on; false would stop it.
        bWriteContact = false;
        return true;
    }
    void ContactDeleted(const ContactRec&) override {}
};

constexpr unsigned kPhoneBlankId = 5133;

} // namespace

template <>
ContactDialHook& Seam<ContactDialHook>::Default()
{
    static NoDialling none;
    return none;
}

int DialContactPhone(QWidget* parent, const ContactRec& contact, int phone)
{
    const QString number = contact.GetPhone(phone, true);
    // Trimmed for this test alone: a number of spaces counts as empty, but the hook gets the text
    // untrimmed.
    if (number.trimmed().isEmpty()) {
        WarningBox(kPhoneBlankId);
        return 0;
    }
    return Seam<ContactDialHook>::Get().StartCall(parent, contact, number, contact.GetPhoneSetup(phone));
}

int DialContact(QWidget* parent, const ContactRec& contact)
{
    SelectPhoneNumberDlg select(parent, contact);
    if (!select.Execute())
        return 0;
    return DialContactPhone(parent, contact, select.GetPhone());
}
