/*
 * Provides the hook used while no outside-programs module is registered: both queries answer false
 * and the commands do nothing with the view they are given.
 */
#include "modules/contacts/ContactLetterHook.h"

namespace {

class NoLetters final : public ContactLetterHook {
public:
    bool IsAvailable() const override { return false; }
    bool HasFaxManager() const override { return false; }
    void WriteLetter(ContactView&) override {}
    void MailFaxMerge(ContactView&) override {}
    void BroadcastPaging(ContactView&) override {}
    void BroadcastFaxing(ContactView&) override {}
};

}  // namespace

template <>
ContactLetterHook& Seam<ContactLetterHook>::Default()
{
    static NoLetters none;
    return none;
}
