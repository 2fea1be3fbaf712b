/*
 * Passes the Phone Book's dial requests to the Call dialog and brings the speed-dial table in line
 * with a contact's flags. Each table operation opens its own SpeedDialVol and closes it again, so
 * nothing stays open between calls.
 */
#include "modules/phonelog/PhoneDialHook.h"

#include "browser/links/LinkInfo.h"
#include "modules/contacts/ContactRec.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/SpeedDialRec.h"
#include "modules/phonelog/SpeedDialVol.h"

PhoneDialHook::PhoneDialHook() : m_scope(*this) {}

PhoneDialHook::~PhoneDialHook() = default;

bool PhoneDialHook::IsCallOpen() const { return IsPhoneLogDlgOpen(); }

int PhoneDialHook::StartCall(QWidget* parent, const ContactRec& contact, const QString& number, int dialFormat)
{
    const LinkInfo link = contact.GetLinkInfo();
    // The last argument allows dialling, but an empty number is still logged as incoming.
    return StartPhoneCall(parent, number, static_cast<std::uint16_t>(dialFormat),
                          contact.GetString(FID_CONTACT_LAST_NAME), contact.GetString(FID_CONTACT_FIRST_NAME),
                          contact.GetString(FID_CONTACT_TITLE), contact.GetString(FID_CONTACT_COMPANY), &link, false);
}

// Compares the flags as loaded with the contact's present ones. A flag gone from true to false
// removes the entry, one gone from false to true writes it, and one that stayed true is rewritten
// only when the captions changed.
bool PhoneDialHook::SyncSpeedDial(ContactRec& contact, const std::array<bool, 6>& loadedFlags, bool bCaptionsChanged,
                                  bool& bWriteContact)
{
    bWriteContact = false;
    bool bAny = bCaptionsChanged;
    for (int n = 0; n < ContactRec::PHONE_SETUP_COUNT; ++n)
        bAny = bAny || loadedFlags[static_cast<std::size_t>(n)] != contact.IsSpeedDial(n);
    if (!bAny)
        return true;   // nothing to bring in line: the table is not opened
    SpeedDialVol table;
    if (!table.Open())
        return false;   // the table has said why
    bool bDone = true;
    for (int n = 0; n < ContactRec::PHONE_SETUP_COUNT && bDone; ++n) {
        const bool bWas = loadedFlags[static_cast<std::size_t>(n)];
        const bool bNow = contact.IsSpeedDial(n);
        if (bWas && !bNow) {
            RemoveSpeedDialEntry(table, contact, n);
        } else if (bNow && (!bWas || bCaptionsChanged)) {
            // Starts at 1 so that only an explicit 0 from the sync ends the loop. The return value
            // is separate: 1 means the contact itself was changed and must be written by the
            // caller, even if a later number fails.
            int out = 1;
            if (SyncSpeedDialEntry(table, contact, n, out) == 1)
                bWriteContact = true;
            bDone = out != 0;
        }
    }
    (void)table.Close();
    return bDone;
}

void PhoneDialHook::ContactDeleted(const ContactRec& contact)
{
    // Without a table there are no entries to remove, so no open is tried.
    SpeedDialVol table;
    if (!table.TableExists() || !table.Open())
        return;
    RemoveContactSpeedDialEntries(table, contact);
    (void)table.Close();
}
