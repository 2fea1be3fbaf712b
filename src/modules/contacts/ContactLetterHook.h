#pragma once
// What the Phone Book needs of the letters, merges, paging and faxing that
// live above it (the word processors and the outside programs): Write
// Letter, Mail/Fax Merge, Broadcast Paging and Broadcast Faxing of a Phone
// Book view. The outside-programs module registers itself; the default has
// none of them (the commands stay disabled).
#include "util/Seam.h"

class ContactView;

class ContactLetterHook {
public:
    virtual ~ContactLetterHook() = default;
    // Whether the commands can run at all.
    virtual bool IsAvailable() const = 0;
    // Whether a fax manager is set up (Broadcast Faxing needs one).
    virtual bool HasFaxManager() const = 0;
    virtual void WriteLetter(ContactView& view) = 0;
    virtual void MailFaxMerge(ContactView& view) = 0;
    virtual void BroadcastPaging(ContactView& view) = 0;
    virtual void BroadcastFaxing(ContactView& view) = 0;
};

template <>
ContactLetterHook& Seam<ContactLetterHook>::Default();
