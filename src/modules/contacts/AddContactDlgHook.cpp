/*
 * Hands both ways of running the contact dialog, from a view or from a bare table, to the static
 * entry points of AddContactDlg. Of the edit modes, only kAddNewRecord asks for a new contact.
 */
#include "modules/contacts/AddContactDlgHook.h"

#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/ContactView.h"

AddContactDlgHook::AddContactDlgHook() : m_scope(*this) {}

AddContactDlgHook::~AddContactDlgHook() = default;

bool AddContactDlgHook::RunContactDialog(ContactView& view, RecordEditMode mode, const LinkInfo* link)
{
    return AddContactDlg::AddContactDlgFromView(view, mode == kAddNewRecord, link);
}

bool AddContactDlgHook::RunContactTableDialog(ContactVol& table, bool bNew, const LinkInfo* link, int startPage,
                                              QWidget* parent)
{
    return AddContactDlg::AddContactDlgFromTable(table, bNew, link, startPage, parent);
}
