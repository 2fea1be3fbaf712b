#pragma once
// Registers the Contact dialog as the one the Phone Book view runs, for as
// long as the object lives (the program keeps one for its whole run).
#include "modules/contacts/ContactDialogRunner.h"

class AddContactDlgHook final : public ContactDialogRunner {
public:
    AddContactDlgHook();
    ~AddContactDlgHook() override;
    AddContactDlgHook(const AddContactDlgHook&) = delete;
    AddContactDlgHook& operator=(const AddContactDlgHook&) = delete;

    bool RunContactDialog(ContactView& view, RecordEditMode mode, const LinkInfo* link) override;
    bool RunContactTableDialog(ContactVol& table, bool bNew, const LinkInfo* link, int startPage, QWidget* parent) override;

private:
    SeamScope<ContactDialogRunner> m_scope;
};
