/*
 * Runs the Phones page from one control table and a phone index 0-5, which picks a phone's edit,
 * Dial button, speed dial box and record field alike. LoadPage fills the boxes, the labelled
 * phones and the captions; UpdatePage rereads the values shared with the address pages. On the way
 * back CheckOK stores the shared values and ValidatePage the other four phones, both through
 * StorePhone. These go into the dialog's contact buffer, which a Dial press has the dialog save
 * before the call.
 */
#include "modules/contacts/ContactPhonesDlg.h"

#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/PhoneNumberSetupDlg.h"

namespace {

using Page = ContactPhonesDlg;

// The ids of each kind of control run on from its first id: Phone(2) is 1251 + 2 = 1253. The
// blocks lie back to back (speed dial 1239-1244, Dial 1245-1250, phones from 1251), so a seventh
// phone would make them overlap.
constexpr unsigned Phone(int n) { return Page::kIdFirstPhone + static_cast<unsigned>(n); }
constexpr unsigned Dial(int n) { return Page::kIdFirstDial + static_cast<unsigned>(n); }
constexpr unsigned SpeedDial(int n) { return Page::kIdFirstSpeedDial + static_cast<unsigned>(n); }
// Caption k stands beside phone k + 2; the first two phones have fixed captions in the table.
constexpr unsigned Caption(int k) { return Page::kIdFirstCaption + static_cast<unsigned>(k); }

constexpr const char* kSpeedDialCaption = "Add to Speed Dial";

// The Dial buttons are enabled when a dialler is registered.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Work:", .row = 0, .col = 0},
    {.id = Phone(0), .kind = CtrlKind::Edit, .limit = 25, .row = 0, .col = 1},
    {.id = Dial(0), .kind = CtrlKind::Button, .caption = "Dial", .style = kCtlDisabled, .row = 0, .col = 2},
    {.id = SpeedDial(0), .kind = CtrlKind::CheckBox, .caption = kSpeedDialCaption, .row = 0, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "E&xt:", .row = 1, .col = 0},
    {.id = Page::kIdExtension, .kind = CtrlKind::Edit, .limit = 7, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Personal:", .row = 2, .col = 0},
    {.id = Phone(1), .kind = CtrlKind::Edit, .limit = 25, .row = 2, .col = 1},
    {.id = Dial(1), .kind = CtrlKind::Button, .caption = "Dial", .style = kCtlDisabled, .row = 2, .col = 2},
    {.id = SpeedDial(1), .kind = CtrlKind::CheckBox, .caption = kSpeedDialCaption, .row = 2, .col = 3},
    {.id = Caption(0), .kind = CtrlKind::Label, .row = 3, .col = 0},
    {.id = Phone(2), .kind = CtrlKind::Edit, .limit = 25, .row = 3, .col = 1},
    {.id = Dial(2), .kind = CtrlKind::Button, .caption = "Dial", .style = kCtlDisabled, .row = 3, .col = 2},
    {.id = SpeedDial(2), .kind = CtrlKind::CheckBox, .caption = kSpeedDialCaption, .row = 3, .col = 3},
    {.id = Caption(1), .kind = CtrlKind::Label, .row = 4, .col = 0},
    {.id = Phone(3), .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = Dial(3), .kind = CtrlKind::Button, .caption = "Dial", .style = kCtlDisabled, .row = 4, .col = 2},
    {.id = SpeedDial(3), .kind = CtrlKind::CheckBox, .caption = kSpeedDialCaption, .row = 4, .col = 3},
    {.id = Caption(2), .kind = CtrlKind::Label, .row = 5, .col = 0},
    {.id = Phone(4), .kind = CtrlKind::Edit, .limit = 25, .row = 5, .col = 1},
    {.id = Dial(4), .kind = CtrlKind::Button, .caption = "Dial", .style = kCtlDisabled, .row = 5, .col = 2},
    {.id = SpeedDial(4), .kind = CtrlKind::CheckBox, .caption = kSpeedDialCaption, .row = 5, .col = 3},
    {.id = Caption(3), .kind = CtrlKind::Label, .row = 6, .col = 0},
    {.id = Phone(5), .kind = CtrlKind::Edit, .limit = 25, .row = 6, .col = 1},
    {.id = Dial(5), .kind = CtrlKind::Button, .caption = "Dial", .style = kCtlDisabled, .row = 6, .col = 2},
    {.id = SpeedDial(5), .kind = CtrlKind::CheckBox, .caption = kSpeedDialCaption, .row = 6, .col = 3},
    {.id = Page::kIdSetup, .kind = CtrlKind::Button, .caption = "Ph&one Number Setup...", .row = 7, .col = 0, .colSpan = 2},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

// The phones the address pages also show, stored by CheckOK.
constexpr int kSharedPhones = 2;

}  // namespace

ContactPhonesDlg::ContactPhonesDlg() : ContactPageDlg(kTemplate) {}

unsigned ContactPhonesDlg::InitControls()
{
    // The limits passed here and below, 25 and 7, repeat those in kControls; change both together.
    for (int n = 0; n < PHONE_SETUP_COUNT; ++n) {
        m_phones[static_cast<std::size_t>(n)].Attach(this, Phone(n), 25);
        m_speedDial[static_cast<std::size_t>(n)].Attach(this, SpeedDial(n));
    }
    m_extension.Attach(this, kIdExtension, 7);
    return 0;
}

void ContactPhonesDlg::ShowCaptions()
{
    // The label is shown as GetPhoneLabel gives it, not through GetPhoneCaption, which would strip
    // the '&' and ':'.
    for (int k = 0; k < PHONE_LABEL_COUNT; ++k)
        SetItemText(Caption(k), Contact().GetPhoneLabel(k));
}

void ContactPhonesDlg::LoadPage(bool bFill)
{
    ContactRec& rec = Contact();
    // The speed dial boxes are set whatever bFill says; the texts and captions only with bFill.
    for (int n = 0; n < PHONE_SETUP_COUNT; ++n)
        m_speedDial[static_cast<std::size_t>(n)].SetTriState(true, rec.IsSpeedDial(n));
    m_bCaptionsChanged = false;
    if (!bFill)
        return;
    // Starts at phone 2: phones 0 and 1 and the extension are left to UpdatePage.
    for (int n = kSharedPhones; n < PHONE_SETUP_COUNT; ++n)
        m_phones[static_cast<std::size_t>(n)].SetText(rec.GetPhone(n, false));
    ShowCaptions();
}

void ContactPhonesDlg::UpdatePage()
{
    const ContactDialHook& dialler = Seam<ContactDialHook>::Get();
    // Whether dialling is possible is asked only here, so the buttons keep this state until the
    // next UpdatePage.
    for (int n = 0; n < PHONE_SETUP_COUNT; ++n)
        EnableItem(Dial(n), dialler.CanDial() && !dialler.IsCallOpen());
    ContactRec& rec = Contact();
    for (int n = 0; n < kSharedPhones; ++n)
        m_phones[static_cast<std::size_t>(n)].SetText(rec.GetPhone(n, false));
    m_extension.SetText(rec.GetString(FID_CONTACT_WORK_EXTENSION));
}

bool ContactPhonesDlg::StorePhone(int n)
{
    ContactRec& rec = Contact();
    const auto i = static_cast<std::size_t>(n);
    // The number goes first, and when it is refused the speed dial flag is not touched.
    return rec.SetPhone(n, m_phones[i].GetText()) == kDbOk
        && rec.SetSpeedDial(n, m_speedDial[i].Box()->isChecked()) == kDbOk;
}

bool ContactPhonesDlg::CheckOK()
{
    // A refusal ends the loop at once; a phone stored before it stays in the buffer.
    for (int n = 0; n < kSharedPhones; ++n)
        if (!StorePhone(n))
            return false;
    return Contact().SetString(FID_CONTACT_WORK_EXTENSION, m_extension.GetText()) == kDbOk;
}

bool ContactPhonesDlg::ValidatePage()
{
    // Takes phones 2 to 5, where CheckOK takes 0 and 1, so it needs both calls to store the whole
    // page.
    for (int n = kSharedPhones; n < PHONE_SETUP_COUNT; ++n)
        if (!StorePhone(n))
            return false;
    return true;
}

void ContactPhonesDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // The id gives the phone index back: command 1248 is 1248 - 1245 = 3, the fourth phone.
    if (command.id >= Dial(0) && command.id <= Dial(PHONE_SETUP_COUNT - 1)) {
        // The contact is saved first, without the after-save step.
        if (Owner().SaveRecord(false))
            (void)DialContactPhone(&Owner(), Contact(), static_cast<int>(command.id - Dial(0)));
        return;
    }
    if (command.id != kIdSetup)
        return;
    PhoneNumberSetupDlg setup(this, Contact());
    // A setup that ends with false but reports a change counts too, so the captions here do not
    // fall behind the contact.
    if (setup.Execute() || setup.IsChanged()) {
        ShowCaptions();
        m_bCaptionsChanged = true;
    }
}
