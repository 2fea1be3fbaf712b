#include "modules/contacts/AddContactDlgHook.h"

#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/ContactView.h"

AddContactDlgHook::AddContactDlgHook() : m_scope(*this) {}

AddContactDlgHook::~AddContactDlgHook() = default;

bool AddContactDlgHook::RunContactDialog(ContactView& view, int mode, const LinkInfo* link)
{
    return AddContactDlg::AddContactDlgFromView(view, mode == 1, link);
}
