/*
 * Runs one dialog class over three control layouts, chosen by variant and sharing control ids, so
 * a single set of handlers serves fax and pager input. InitControls fills the lists and restores
 * the last dial format, the Select Contact button may overwrite number and format from a phone
 * book record, and CheckOK validates and stores the result. The number, format and service getters
 * hold their initial values until CheckOK has succeeded, while the picked name and company are set
 * as soon as a contact is read.
 */
#include "modules/outside/NumberDlg.h"

#include "db/Record.h"
#include "framework/comms/DialSettings.h"
#include "framework/dialogs/MsgBox.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/dial/DialFormat.h"
#include "modules/documents/ContactPicker.h"
#include "modules/outside/ContactNumbers.h"
#include "modules/outside/OutsideTexts.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The pager layout keeps the format list but hides and disables it, so InitControls and CheckOK
// can use kIdFormat in every variant.
constexpr std::uint32_t kHideOff = kCtlHidden | kCtlDisabled;

// The one layout with a Select Contact button and without a kIdName label; InitControls and
// OnUnhandledCommand test for this variant accordingly.
constexpr CtrlSpec kFaxPickingControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&FAX Number:", .row = 0, .col = 0},
    {.id = NumberDlg::kIdNumber, .kind = CtrlKind::Combo, .limit = 60, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Dialing Format:", .row = 1, .col = 0},
    {.id = NumberDlg::kIdFormat, .kind = CtrlKind::DropList, .row = 1, .col = 1},
    {.id = NumberDlg::kIdSelectContact, .kind = CtrlKind::Button, .caption = "&Select Contact...", .row = 2, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
};
constexpr CtrlSpec kFaxContactControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "A fax number was not found for contact:", .row = 0, .col = 0, .colSpan = 2},
    {.id = NumberDlg::kIdName, .kind = CtrlKind::Label, .row = 1, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&FAX Number:", .row = 2, .col = 0},
    {.id = NumberDlg::kIdNumber, .kind = CtrlKind::Combo, .limit = 60, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Dialing Format:", .row = 3, .col = 0},
    {.id = NumberDlg::kIdFormat, .kind = CtrlKind::DropList, .row = 3, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
};
constexpr CtrlSpec kPagerControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "A pager PIN number was not found for contact:", .row = 0, .col = 0, .colSpan = 2},
    {.id = NumberDlg::kIdName, .kind = CtrlKind::Label, .row = 1, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Pager PIN:", .row = 2, .col = 0},
    {.id = NumberDlg::kIdNumber, .kind = CtrlKind::Combo, .limit = 60, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Service Name:", .row = 3, .col = 0},
    {.id = NumberDlg::kIdService, .kind = CtrlKind::Combo, .limit = 60, .row = 3, .col = 1},
    {.id = NumberDlg::kIdFormat, .kind = CtrlKind::DropList, .style = kHideOff, .row = 4, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
};

constexpr DialogTemplate kFaxPickingTemplate{.id = NumberDlg::kFaxPickingTemplate, .caption = "FAX Number", .controls = kFaxPickingControls};
constexpr DialogTemplate kFaxContactTemplate{.id = NumberDlg::kFaxContactTemplate, .caption = "FAX Number", .controls = kFaxContactControls};
constexpr DialogTemplate kPagerTemplate{.id = NumberDlg::kPagerTemplate, .caption = "Pager Number", .controls = kPagerControls};

const DialogTemplate& TemplateOf(NumberDlg::Variant variant)
{
    switch (variant) {
    case NumberDlg::kFaxWithPicking: return kFaxPickingTemplate;
    case NumberDlg::kFaxOfContact: return kFaxContactTemplate;
    case NumberDlg::kPagerOfContact: break;
    }
    return kPagerTemplate;
}

}  // namespace

// The base class is built before m_variant, so the template is chosen from the parameter.
NumberDlg::NumberDlg(QWidget* parent, Variant variant, const QString& contactName)
    : Dialog(parent, TemplateOf(variant)), m_variant(variant), m_contactName(contactName)
{
}

NumberDlg::~NumberDlg() = default;

unsigned NumberDlg::InitControls()
{
    const bool bPager = m_variant == kPagerOfContact;
    m_formatList.Attach(this, kIdFormat);
    FillDialFormatList(m_formatList);
    // The list must be filled first, since the remembered format is selected among its entries.
    // Fax and pager formats are remembered separately.
    SelectDialFormat(m_formatList, bPager ? GetLastPagerFormat() : GetLastFaxFormat());
    m_numberBox.Attach(this, kIdNumber, bPager ? QStringLiteral("__Pager Number__") : QStringLiteral("__FAX Number__"));
    if (m_variant != kFaxWithPicking)
        SetItemText(kIdName, m_contactName);
    if (bPager)
        m_serviceBox.Attach(this, kIdService, QStringLiteral("__Pager Services__"));
    return 0;
}

// Copies a phone book contact's fax number and format into the controls. Cancelling, or failing to
// open, find or read the record, leaves the controls and the earlier picked name as they were.
void NumberDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id != kIdSelectContact || m_variant != kFaxWithPicking)
        return;
    const std::optional<LinkInfo> picked = Seam<ContactPicker>::Get().PickContact(this);
    if (!picked)
        return;
    ContactVol table(picked->tableFile);
    if (!table.Open() || table.FindUid(picked->uid) != kDbOk)
        return;
    ContactRec contact(table);
    if (contact.Read() != kDbOk)
        return;
    std::uint16_t format = 0;
    const QString number = FindContactFaxNumber(contact, &format);
    // An empty result also goes into the box, replacing what was typed, and format stays 0 unless
    // the search sets it.
    if (auto* box = m_numberBox.Combo())
        box->setEditText(number);
    SelectDialFormat(m_formatList, format);
    // Later edits of the number do not reset the picked name and company.
    m_pickedName = contact.GetName();
    m_pickedCompany = contact.GetString(FID_CONTACT_COMPANY);
}

// Both checks come before the first change, so a refused OK leaves nothing behind: a PIN of 123
// with a blank service returns false with no text learned, no format remembered and no result
// member set.
bool NumberDlg::CheckOK()
{
    const QString number = m_numberBox.GetEditText().trimmed();
    const auto format = static_cast<std::uint16_t>(m_formatList.GetItemData());
    if (number.isEmpty()) {
        (void)WndMsgBox(this, MB_OK | MB_ICONEXCLAMATION, 0, kIdsCannotBeEmpty);
        m_numberBox.Widget()->setFocus();
        return false;
    }
    QString service;
    if (m_variant == kPagerOfContact) {
        service = m_serviceBox.GetEditText().trimmed();
        if (service.isEmpty()) {
            (void)WndMsgBox(this, MB_OK | MB_ICONEXCLAMATION, 0, kIdsCannotBeEmpty);
            m_serviceBox.Widget()->setFocus();
            return false;
        }
    }
    m_numberBox.LearnTypedText();
    if (m_variant == kPagerOfContact) {
        SetLastPagerFormat(format);
        m_serviceBox.LearnTypedText();
    } else {
        SetLastFaxFormat(format);
    }
    m_number = number;
    m_format = format;
    m_service = service;
    return true;
}
