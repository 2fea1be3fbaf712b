/*
 * Edits the captions and dial formats of a contact's phones, or switches the contact to the
 * defaults. The "use default" box is the central state: ShowState fills and enables the controls
 * by it, and CheckOK decides by it what goes into the record. Save as Default is a separate path
 * that writes the controls to the default settings at once, without waiting for OK.
 */
#include "modules/contacts/PhoneNumberSetupDlg.h"

#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/dial/DialFormat.h"

namespace {

using Dlg = PhoneNumberSetupDlg;

// Phones 0 and 1 have fixed labels; labelled phone n shares its row with the format list of phone
// n + 2. Caption 1230 (label 1) thus stands in row 4 beside list 1236 (phone 3).
constexpr CtrlSpec kControls[] = {
    {.id = Dlg::kIdUseDefault, .kind = CtrlKind::CheckBox, .caption = "&Use Default Phone Number Settings", .row = 0, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdWorkLabel, .kind = CtrlKind::Label, .caption = "Wor&k:", .row = 1, .col = 0},
    {.id = Dlg::kIdFirstFormat + 0, .kind = CtrlKind::DropList, .row = 1, .col = 1},
    {.id = Dlg::kIdPersonalLabel, .kind = CtrlKind::Label, .caption = "P&ersonal:", .row = 2, .col = 0},
    {.id = Dlg::kIdFirstFormat + 1, .kind = CtrlKind::DropList, .row = 2, .col = 1},
    {.id = Dlg::kIdFirstCaption + 0, .kind = CtrlKind::Edit, .limit = Dlg::kCaptionLimit, .row = 3, .col = 0},
    {.id = Dlg::kIdFirstFormat + 2, .kind = CtrlKind::DropList, .row = 3, .col = 1},
    {.id = Dlg::kIdFirstCaption + 1, .kind = CtrlKind::Edit, .limit = Dlg::kCaptionLimit, .row = 4, .col = 0},
    {.id = Dlg::kIdFirstFormat + 3, .kind = CtrlKind::DropList, .row = 4, .col = 1},
    {.id = Dlg::kIdFirstCaption + 2, .kind = CtrlKind::Edit, .limit = Dlg::kCaptionLimit, .row = 5, .col = 0},
    {.id = Dlg::kIdFirstFormat + 4, .kind = CtrlKind::DropList, .row = 5, .col = 1},
    {.id = Dlg::kIdFirstCaption + 3, .kind = CtrlKind::Edit, .limit = Dlg::kCaptionLimit, .row = 6, .col = 0},
    {.id = Dlg::kIdFirstFormat + 5, .kind = CtrlKind::DropList, .row = 6, .col = 1},
    {.id = Dlg::kIdSaveAsDefault, .kind = CtrlKind::Button, .caption = "&Save as Default Phone Number Settings", .row = 7, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Phone Number Setup", .controls = kControls};


}  // namespace

PhoneNumberSetupDlg::PhoneNumberSetupDlg(QWidget* parent, ContactRec& record)
    : Dialog(parent, kTemplate), m_record(record)
{
}

PhoneNumberSetupDlg::~PhoneNumberSetupDlg() = default;

bool PhoneNumberSetupDlg::IsUsingDefaults() const { return m_useDefault.Box() && m_useDefault.Box()->isChecked(); }

unsigned PhoneNumberSetupDlg::InitControls()
{
    m_useDefault.Attach(this, kIdUseDefault);
    // The field has the opposite sense of the box: 0 means defaults and ticks it.
    m_useDefault.SetTriState(true, m_record.GetShort(FID_CONTACT_USE_CUSTOM_LABELS) == 0);
    for (int phone = 0; phone < PHONE_SETUP_COUNT; ++phone) {
        ComboBox& list = m_formats[static_cast<std::size_t>(phone)];
        list.Attach(this, kIdFirstFormat + static_cast<unsigned>(phone));
        FillDialFormatList(list);
    }
    for (int label = 0; label < PHONE_LABEL_COUNT; ++label)
        m_captions[static_cast<std::size_t>(label)].Attach(this, kIdFirstCaption + static_cast<unsigned>(label),
                                                           kCaptionLimit);
    // Needs the box set and the format lists filled, since it reads the one and selects in the
    // others.
    ShowState();
    return 0;
}

void PhoneNumberSetupDlg::SelectFormat(int phone, int format)
{
    SelectDialFormat(m_formats[static_cast<std::size_t>(phone)], static_cast<std::uint16_t>(format));
}

// Returns the item data of the selected row, not its position; with no selection the format is 0.
int PhoneNumberSetupDlg::SelectedFormat(int phone) const
{
    const ComboBox& list = m_formats[static_cast<std::size_t>(phone)];
    return list.GetCurSel() < 0 ? 0 : static_cast<int>(list.GetItemData());
}

// Refills every caption and format from the defaults or the record, so entries not yet stored are
// replaced when the box is switched. With defaults the controls only display and are disabled.
void PhoneNumberSetupDlg::ShowState()
{
    const bool bDefaults = IsUsingDefaults();
    for (int phone = 0; phone < PHONE_SETUP_COUNT; ++phone) {
        EnableItem(kIdFirstFormat + static_cast<unsigned>(phone), !bDefaults);
        SelectFormat(phone, bDefaults ? GetDefaultPhoneSetup(phone) : m_record.GetPhoneSetup(phone));
    }
    for (int label = 0; label < PHONE_LABEL_COUNT; ++label) {
        EnableItem(kIdFirstCaption + static_cast<unsigned>(label), !bDefaults);
        m_captions[static_cast<std::size_t>(label)].SetText(bDefaults ? GetDefaultPhoneLabel(label)
                                                                      : m_record.GetPhoneLabel(label));
    }
    for (unsigned id : {unsigned(kIdSaveAsDefault), unsigned(kIdWorkLabel), unsigned(kIdPersonalLabel)})
        EnableItem(id, !bDefaults);
}

void PhoneNumberSetupDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdUseDefault:
        ShowState();
        break;
    case kIdSaveAsDefault:
        // The controls must be saved before ShowState runs, because it reloads them from the
        // defaults; called first, it would overwrite the entries with the old ones.
        for (int label = 0; label < PHONE_LABEL_COUNT; ++label)
            SetDefaultPhoneLabel(label, m_captions[static_cast<std::size_t>(label)].GetText());
        for (int phone = 0; phone < PHONE_SETUP_COUNT; ++phone)
            SetDefaultPhoneSetup(phone, SelectedFormat(phone));
        m_useDefault.SetTriState(true, true);
        // The defaults have changed already, so this counts as a change even if the dialog is then
        // cancelled. The record's flag is not touched until CheckOK.
        m_bChanged = true;
        ShowState();
        break;
    default:
        break;
    }
}

bool PhoneNumberSetupDlg::CheckOK()
{
    const bool bDefaults = IsUsingDefaults();
    // With defaults, the record's own captions and formats stay as they are and only the flag
    // changes, so they show again once the box is cleared.
    if (!bDefaults) {
        for (int label = 0; label < PHONE_LABEL_COUNT; ++label)
            if (m_record.SetPhoneLabel(label, m_captions[static_cast<std::size_t>(label)].GetText()) != kDbOk)
                return false;
        for (int phone = 0; phone < PHONE_SETUP_COUNT; ++phone)
            if (m_record.SetPhoneSetup(phone, SelectedFormat(phone)) != kDbOk)
                return false;
    }
    // The flag is written after the captions and formats, so a failure among those leaves it
    // unchanged. Values stored before the failure remain in the record buffer.
    if (m_record.SetShort(FID_CONTACT_USE_CUSTOM_LABELS, bDefaults ? 0 : 1) != kDbOk)
        return false;
    m_bChanged = true;
    return true;
}
