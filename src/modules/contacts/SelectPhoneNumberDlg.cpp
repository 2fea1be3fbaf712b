/*
 * Chooses one of a contact's phones and opens the dialog only when there is a real choice. Execute
 * and InitControls both use PhonesOf, so the list shows the same phones that were counted. The
 * result is the phone's index in the contact, whichever way it was found.
 */
#include "modules/contacts/SelectPhoneNumberDlg.h"

#include "framework/base/NotifyCodes.h"
#include "modules/contacts/ContactRec.h"
#include "util/MessageBox.h"

#include <vector>

namespace {

using Dlg = SelectPhoneNumberDlg;

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Available Phone &Numbers:", .row = 0, .col = 0},
    {.id = Dlg::kIdList, .kind = CtrlKind::List, .row = 1, .col = 0, .rowSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 1, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 1},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Select Phone Number", .controls = kControls};

constexpr unsigned kNoPhoneId = 4968;   // "No phone number is defined for the contact selected."

// The phones with a number, by index.
std::vector<int> PhonesOf(const ContactRec& contact)
{
    // A number of only spaces counts as none. The indexes come out in ascending order.
    std::vector<int> phones;
    for (int n = 0; n < ContactRec::PHONE_SETUP_COUNT; ++n)
        if (!contact.GetPhone(n, true).trimmed().isEmpty())
            phones.push_back(n);
    return phones;
}

} // namespace

SelectPhoneNumberDlg::SelectPhoneNumberDlg(QWidget* parent, const ContactRec& contact)
    : Dialog(parent, kTemplate), m_contact(contact)
{
}

bool SelectPhoneNumberDlg::Execute()
{
    const std::vector<int> phones = PhonesOf(m_contact);
    if (phones.empty()) {
        WarningBox(kNoPhoneId);
        return false;
    }
    // A single number is taken without asking.
    if (phones.size() == 1) {
        m_phone = phones.front();
        return true;
    }
    return Dialog::Execute();
}

unsigned SelectPhoneNumberDlg::InitControls()
{
    m_list.Attach(this, kIdList);
    for (int n : PhonesOf(m_contact))
        m_list.AddItem(m_contact.GetPhoneCaption(n) + QLatin1Char('\t') + m_contact.GetPhone(n, true),
                       static_cast<std::uint32_t>(n));
    // Preselects the first phone, so OK works at once.
    m_list.SetCurSel(0);
    return kIdList;
}

bool SelectPhoneNumberDlg::CheckOK()
{
    if (m_list.GetCurSel() < 0)
        return false;
    // The item data holds the phone index, which can differ from the row: with numbers only in
    // phones 0 and 3, row 1 gives 3.
    m_phone = static_cast<int>(m_list.GetItemData());
    return true;
}

void SelectPhoneNumberDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // A double click on the list acts as OK.
    if (command.id == kIdList && command.code == kNotifyDblClk)
        OnOK();
}
