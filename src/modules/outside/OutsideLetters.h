#pragma once
// The Phone Book's letters, merges, paging and faxing (ContactLetterHook),
// registered for as long as the object lives (the program keeps one for its
// whole run): Write Letter and Mail/Fax Merge through the built-in word
// processor (a request the next Word Processor window carries out) or an
// outside one, Broadcast Paging through the paging program and Broadcast
// Faxing through the fax manager; the word processor faxes through it too.
#include "modules/contacts/ContactLetterHook.h"
#include "modules/outside/OutsideFax.h"
#include "modules/reminders/ReminderPager.h"

class OutsideLetters final : public ContactLetterHook {
public:
    OutsideLetters();
    OutsideLetters(const OutsideLetters&) = delete;
    OutsideLetters& operator=(const OutsideLetters&) = delete;

    bool IsAvailable() const override { return true; }
    bool HasFaxManager() const override;
    void WriteLetter(ContactView& view) override;
    void MailFaxMerge(ContactView& view) override;
    void BroadcastPaging(ContactView& view) override;
    void BroadcastFaxing(ContactView& view) override;

private:
    // The reminders' pages through the paging program.
    class Pager final : public ReminderPager {
    public:
        bool IsConfigured() override;
        bool SendPage(const QString& serviceAndPin, const QString& message) override;
    };

    SeamScope<ContactLetterHook> m_scope;
    OutsideFax m_fax;   // the word processor's faxes
    Pager m_pager;
    SeamScope<ReminderPager> m_pagerScope{m_pager};
};
