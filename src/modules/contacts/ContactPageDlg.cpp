/*
 * Gives the contact dialog's pages their way to the dialog and to each other's lists. The contact
 * buffer, the state and the user labels are all reached through Owner(), so a page can ask for
 * them only while it sits in an AddContactDlg.
 */
#include "modules/contacts/ContactPageDlg.h"

#include "framework/controls/ComboBox.h"
#include "modules/contacts/AddContactDlg.h"
#include "util/ErrorReport.h"

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 140, 0);

}  // namespace

void LearnIntoList(ComboBox& list)
{
    NamedUserList* stored = list.GetUserList();
    if (!stored)
        return;
    // Taken before the list is read again and put back after, so LearnTypedText works on what the
    // user typed.
    const QString typed = list.GetEditText();
    list.SetUserList(stored->GetName());   // read again
    list.Combo()->setEditText(typed);
    list.LearnTypedText();
    (void)list.GetUserList()->Save();   // a list that cannot be written keeps its items for the next try
}

ContactPageDlg::ContactPageDlg(const DialogTemplate& tmpl) : PageTabDlg(tmpl) {}

AddContactDlg& ContactPageDlg::Owner() const
{
    auto* owner = qobject_cast<AddContactDlg*>(GetTabDlg());
    if (!owner)
        ReportError(kSite | __LINE__, "GetParent()->IsKindOf(RUNTIME_CLASS(AddContactDlg))");
    return *owner;
}

ContactRec& ContactPageDlg::Contact() const { return Owner().GetContact(); }

std::int16_t ContactPageDlg::State() const { return Owner().GetState(); }

QString ContactPageDlg::UserLabel(int n) const { return Owner().UserLabel(n); }

void ContactPageDlg::ShowRefused(QWidget* control)
{
    AddContactDlg& owner = Owner();
    // The tab is switched only when this page is not in front already, and before the focus is
    // set.
    for (int i = 0; i < owner.GetPageCount(); ++i)
        if (owner.GetPage(i) == this && owner.GetCurPageIndex() != i)
            (void)owner.GetTabControl().SetCurSel(i);
    if (control)
        control->setFocus();
}
