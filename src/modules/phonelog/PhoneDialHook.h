#pragma once
// The dialler as the Phone Book reaches it: calls through the Call dialog,
// the speed-dial list kept in step with the contacts. Registered for the
// whole run by the program's composition.
#include "modules/contacts/ContactDialHook.h"

class PhoneDialHook final : public ContactDialHook {
public:
    PhoneDialHook();
    ~PhoneDialHook() override;
    PhoneDialHook(const PhoneDialHook&) = delete;
    PhoneDialHook& operator=(const PhoneDialHook&) = delete;

    bool CanDial() const override { return true; }
    bool IsCallOpen() const override;
    int StartCall(QWidget* parent, const ContactRec& contact, const QString& number, int dialFormat) override;
    bool SyncSpeedDial(ContactRec& contact, const std::array<bool, 6>& loadedFlags, bool bCaptionsChanged,
                       bool& bWriteContact) override;
    void ContactDeleted(const ContactRec& contact) override;

private:
    SeamScope<ContactDialHook> m_scope;
};
