#pragma once
// What the Phone Book needs of the dialler: starting a call with one of a
// contact's phones, keeping the speed-dial list in step with the contacts'
// "Add to Speed Dial" boxes, and taking a deleted contact's entries out of
// it. The dialler lives above the contacts and registers itself; the default
// has no dialling (the Dial buttons and commands stay disabled) and no
// speed-dial list.
#include "util/Seam.h"

#include <QString>

#include <array>

class ContactRec;
class QWidget;

class ContactDialHook {
public:
    virtual ~ContactDialHook() = default;
    // Whether calls can be started at all.
    virtual bool CanDial() const = 0;
    // Whether a call is being recorded (the contact dialog's Dial waits).
    virtual bool IsCallOpen() const = 0;
    // Starts a dialled call with the number, its dial format, the names and
    // the contact's link; 1 when the call was started.
    virtual int StartCall(QWidget* parent, const ContactRec& contact, const QString& number, int dialFormat) = 0;
    // After the contact was written: each phone's entry added, updated or
    // removed by its flag, compared with the flags as loaded; bCaptionsChanged
    // updates the entries of every flagged phone. False stops the save (the
    // reason has been shown); bWriteContact tells that the flags in the
    // record changed and the contact must be written again.
    virtual bool SyncSpeedDial(ContactRec& contact, const std::array<bool, 6>& loadedFlags, bool bCaptionsChanged,
                               bool& bWriteContact) = 0;
    // The contact (the record being deleted) goes: so do its entries.
    virtual void ContactDeleted(const ContactRec& contact) = 0;
};

template <>
ContactDialHook& Seam<ContactDialHook>::Default();

// The contact's phone n (0-5) with its extension; "Phone number is blank."
// (5133) when it is empty, else a call on it through the hook.
int DialContactPhone(QWidget* parent, const ContactRec& contact, int phone);
// The phone picked in Select Phone Number, dialled.
int DialContact(QWidget* parent, const ContactRec& contact);
