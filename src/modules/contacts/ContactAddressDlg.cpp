/*
 * Moves one address and its phone between the page's controls and the contact record shared with
 * the dialog. One class serves two addresses: the number given to the constructor shifts the field
 * numbers and also picks the phone. The address goes through LoadPage and ValidatePage, the phone
 * separately through UpdatePage and CheckOK, so a change to either path leaves the other as it is.
 */
#include "modules/contacts/ContactAddressDlg.h"

#include "browser/dialog/DbDialog.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"

ContactAddressDlg::ContactAddressDlg(const DialogTemplate& tmpl, int address)
    : ContactPageDlg(tmpl), m_address(address)
{
}

std::uint16_t ContactAddressDlg::Field(std::uint16_t workField) const
{
    // Callers name the work field: address 0 leaves it unchanged, address 1 moves it up by one
    // CONTACT_ADDR_OFFSET.
    return static_cast<std::uint16_t>(workField + CONTACT_ADDR_OFFSET * m_address);
}

unsigned ContactAddressDlg::InitControls()
{
    m_street1.Attach(this, kIdStreet1, 35);
    m_street2.Attach(this, kIdStreet2, 35);
    m_city.Attach(this, kIdCity, QStringLiteral("__City__"));
    // The State list keeps its own name: it is the same list whatever the
    // caption says, in this run and the next.
    m_state.Attach(this, kIdState, QStringLiteral("__State__"));
    m_zip.Attach(this, kIdZip, 15);
    m_country.Attach(this, kIdCountry, QStringLiteral("__Country__"));
    m_phone.Attach(this, kIdPhone, 25);
    ShowLabels(false);
    return 0;
}

void ContactAddressDlg::LoadPage(bool bFill)
{
    if (!bFill)
        return;
    const ContactRec& rec = Contact();
    m_street1.SetText(rec.GetString(Field(FID_CONTACT_WORK_STREET1)));
    m_street2.SetText(rec.GetString(Field(FID_CONTACT_WORK_STREET2)));
    // A new contact takes city, state and zip code from the settings and starts with no country;
    // the streets come from the record in both cases.
    if (State() == DbDialog::kStateNew) {
        m_city.Combo()->setEditText(GetDefaultCity());
        m_state.Combo()->setEditText(GetDefaultState());
        m_zip.SetText(GetDefaultZipCode());
        m_country.Combo()->setEditText(QString());
    } else {
        m_city.Combo()->setEditText(rec.GetString(Field(FID_CONTACT_WORK_CITY)));
        m_state.Combo()->setEditText(rec.GetString(Field(FID_CONTACT_WORK_STATE)));
        m_zip.SetText(rec.GetString(Field(FID_CONTACT_WORK_ZIP)));
        m_country.Combo()->setEditText(rec.GetString(Field(FID_CONTACT_WORK_COUNTRY)));
    }
}

void ContactAddressDlg::UpdatePage() { m_phone.SetText(Contact().GetPhone(m_address, false)); }

bool ContactAddressDlg::CheckOK() { return Contact().SetPhone(m_address, m_phone.GetText()) == kDbOk; }

bool ContactAddressDlg::ValidatePage()
{
    ContactRec& rec = Contact();
    for (ComboBox* list : {&m_country, &m_city, &m_state})
        LearnIntoList(*list);
    // These are work field numbers; the loop below shifts each one with Field() and stops at the
    // first that is refused, with the earlier ones already in the record.
    const std::pair<std::uint16_t, QString> values[] = {
        {FID_CONTACT_WORK_STREET1, m_street1.GetText()}, {FID_CONTACT_WORK_STREET2, m_street2.GetText()},
        {FID_CONTACT_WORK_ZIP, m_zip.GetText()},         {FID_CONTACT_WORK_COUNTRY, m_country.GetEditText()},
        {FID_CONTACT_WORK_CITY, m_city.GetEditText()},   {FID_CONTACT_WORK_STATE, m_state.GetEditText()},
    };
    for (const auto& [field, text] : values)
        if (rec.SetString(Field(field), text) != kDbOk)
            return false;
    return true;
}

void ContactAddressDlg::ShowLabels(bool)
{
    SetItemText(kIdStateCaption, UserLabel(18));
    SetItemText(kIdZipCaption, UserLabel(19));
}
