/*
 * Fills four edits from the INI settings and, on OK, writes them back and then tells the open
 * Phone Log windows. Nothing is written before OK, and the dialog keeps no copy of the old values.
 * The index n ties together a caption, its default value and user field n of PhoneLogRec.
 */
#include "modules/phonelog/PhoneLogSetupDlg.h"

#include "modules/phonelog/PhoneLogRec.h"

namespace {

using Dlg = PhoneLogSetupDlg;

// The limit of 25 equals the number in the "A25" type code of the User 1 and User 2 fields, so a
// default value that fits the edit fits the field.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Custom Fields Names", .row = 0, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "List &1:", .row = 1, .col = 0},
    {.id = Dlg::kIdCaption1, .kind = CtrlKind::Edit, .limit = 25, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "List &2:", .row = 2, .col = 0},
    {.id = Dlg::kIdCaption2, .kind = CtrlKind::Edit, .limit = 25, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Custom Fields Defaults", .row = 3, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&List 1:", .row = 4, .col = 0},
    {.id = Dlg::kIdDefault1, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Lis&t 2:", .row = 5, .col = 0},
    {.id = Dlg::kIdDefault2, .kind = CtrlKind::Edit, .limit = 25, .row = 5, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Phone Log Setup", .controls = kControls};

} // namespace

PhoneLogSetupDlg::PhoneLogSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned PhoneLogSetupDlg::InitControls()
{
    constexpr unsigned kCaptionIds[2] = {kIdCaption1, kIdCaption2};
    constexpr unsigned kDefaultIds[2] = {kIdDefault1, kIdDefault2};
    for (int n = 0; n < 2; ++n) {
        m_captions[n].Attach(this, kCaptionIds[n], 25);
        // The caption is shown as stored, with its '&' and ':'; the volume strips them when it
        // labels the field.
        m_captions[n].SetText(PhoneLogRec::GetUserLabel(n));
        m_defaults[n].Attach(this, kDefaultIds[n], 25);
        m_defaults[n].SetText(PhoneLogRec::GetUserDefault(n));
    }
    return 0;
}

bool PhoneLogSetupDlg::CheckOK()
{
    for (int n = 0; n < 2; ++n) {
        (void)PhoneLogRec::SetUserLabel(n, m_captions[n].GetText());
        (void)PhoneLogRec::SetUserDefault(n, m_defaults[n].GetText());
    }
    // Comes after the writes, because the windows read the captions back from the INI file.
    NotifyPhoneLogSettingsChanged();
    return true;
}
