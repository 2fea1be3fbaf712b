/*
 * Lets the user pick one contact from the phone book and returns its link descriptor. InitControls
 * reads the whole table into m_contacts, closes it and fills the list in the same order, so a list
 * row is also the index that CheckOK uses. ListContactPicker wraps the dialog and is what Seam
 * hands out as the default ContactPicker.
 */
#include "modules/documents/SelectContactDlg.h"

#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/documents/ContactPicker.h"
#include "modules/documents/FileMgtStrings.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QListWidget>
#include <QTimer>

namespace {

using Dlg = SelectContactDlg;

constexpr CtrlSpec kControls[] = {
    {.id = Dlg::kIdContacts, .kind = CtrlKind::List, .row = 0, .col = 0, .rowSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Select Contact", .controls = kControls};

class ListContactPicker final : public ContactPicker {
public:
    std::optional<LinkInfo> PickContact(QWidget* parent) override
    {
        SelectContactDlg dlg(parent);
        if (!dlg.Execute())
            return std::nullopt;
        // The descriptor is copied into the result before the dialog, which owns it, is destroyed.
        return dlg.GetChosen();
    }
};

}  // namespace

template <>
ContactPicker& Seam<ContactPicker>::Default()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static ListContactPicker picker;
    return picker;
}

SelectContactDlg::SelectContactDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned SelectContactDlg::InitControls()
{
    setWindowTitle(LoadResString(kIdsSelectContact));
    ContactVol contacts(GetContactTableName());
    if (contacts.TableExists() && contacts.Open()) {
        ContactRec row(contacts);
        // The blank record an open table always has names nobody.
        const auto named = [&row] {
            return !row.GetString(FID_CONTACT_LAST_NAME).isEmpty() || !row.GetString(FID_CONTACT_FIRST_NAME).isEmpty()
                   || !row.GetString(FID_CONTACT_COMPANY).isEmpty();
        };
        // Unreadable and nameless rows are left out, so a list row need not be the row number in
        // the table.
        for (DbResult r = contacts.First(); r == kDbOk; r = contacts.Next())
            if (row.Read() == kDbOk && named())
                m_contacts.push_back(row.GetLinkInfo());
        (void)contacts.Close();
    }
    auto* list = qobject_cast<QListWidget*>(Item(kIdContacts));
    for (const LinkInfo& contact : m_contacts)
        list->addItem(contact.description);
    if (m_contacts.empty()) {
        WarningBox(kIdsNoPhoneBook);
        // The dialog is still being set up here, so its end waits for the event loop. With this as
        // the timer's context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] { EndDialog(2); });
        return 0;
    }
    list->setCurrentRow(0);
    return kIdContacts;
}

bool SelectContactDlg::CheckOK()
{
    auto* list = qobject_cast<QListWidget*>(Item(kIdContacts));
    const int row = list ? list->currentRow() : -1;
    // Without a current row the index is -1; OK is then refused and m_chosen keeps its value.
    if (row < 0 || row >= static_cast<int>(m_contacts.size()))
        return false;
    m_chosen = m_contacts[static_cast<std::size_t>(row)];
    return true;
}
