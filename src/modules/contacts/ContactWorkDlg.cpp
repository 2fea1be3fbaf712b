/*
 * Runs the work page of a contact on top of the address page, whose constructor is handed this
 * control table and kWork and whose methods the overrides here call. LoadPage copies the page's
 * own fields from the record into the controls, except the extension, which UpdatePage reads.
 * Storing is split as well: CheckOK puts the extension into the record, ValidatePage the position,
 * assistant, department, category and mail address. The user labels serve both as captions and as
 * the names of the three lists, so ShowLabels has to keep the two in step.
 */
#include "modules/contacts/ContactWorkDlg.h"

#include "browser/dialog/DbDialog.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"

namespace {

using Page = ContactWorkDlg;

// Controls with id 0 are captions that no code can address; a caption that ShowLabels replaces
// needs an id of its own, and its text here is only the initial one. The limits 7, 25 and 45 of
// the extension, assistant and mail address are repeated in InitControls, so change both places
// together.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Str&eet:", .row = 0, .col = 0},
    {.id = Page::kIdStreet1, .kind = CtrlKind::Edit, .limit = 35, .row = 0, .col = 1, .colSpan = 3},
    {.id = Page::kIdStreet2, .kind = CtrlKind::Edit, .limit = 35, .row = 1, .col = 1, .colSpan = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "City:", .row = 2, .col = 0},
    {.id = Page::kIdCity, .kind = CtrlKind::Combo, .limit = 25, .row = 2, .col = 1},
    {.id = Page::kIdStateCaption, .kind = CtrlKind::Label, .caption = "State:", .row = 2, .col = 2},
    {.id = Page::kIdState, .kind = CtrlKind::Combo, .limit = 25, .row = 2, .col = 3},
    {.id = Page::kIdZipCaption, .kind = CtrlKind::Label, .caption = "&Zip Code:", .row = 3, .col = 0},
    {.id = Page::kIdZip, .kind = CtrlKind::Edit, .limit = 15, .row = 3, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Country:", .row = 3, .col = 2},
    {.id = Page::kIdCountry, .kind = CtrlKind::Combo, .limit = 25, .row = 3, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Work Ph&one:", .row = 4, .col = 0},
    {.id = Page::kIdPhone, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "E&xt:", .row = 4, .col = 2},
    {.id = Page::kIdExtension, .kind = CtrlKind::Edit, .limit = 7, .row = 4, .col = 3},
    {.id = Page::kIdPositionCaption, .kind = CtrlKind::Label, .caption = "Pos&ition:", .row = 5, .col = 0},
    {.id = Page::kIdPosition, .kind = CtrlKind::Combo, .limit = 25, .row = 5, .col = 1},
    {.id = Page::kIdDepartmentCaption, .kind = CtrlKind::Label, .caption = "Depart&ment:", .row = 5, .col = 2},
    {.id = Page::kIdDepartment, .kind = CtrlKind::Combo, .limit = 25, .row = 5, .col = 3},
    {.id = Page::kIdCategoryCaption, .kind = CtrlKind::Label, .caption = "Cate&gory:", .row = 6, .col = 0},
    {.id = Page::kIdCategory, .kind = CtrlKind::Combo, .limit = 25, .row = 6, .col = 1},
    {.id = Page::kIdAssistantCaption, .kind = CtrlKind::Label, .caption = "Assistant:", .row = 6, .col = 2},
    {.id = Page::kIdAssistant, .kind = CtrlKind::Edit, .limit = 25, .row = 6, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Email Address:", .row = 7, .col = 0},
    {.id = Page::kIdMailAddress, .kind = CtrlKind::Edit, .limit = 45, .row = 7, .col = 1, .colSpan = 3},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

// Indexes for UserLabel, which names the caption and, except for the assistant, also the list of
// the field.
constexpr int kLabelAssistant = 20;
constexpr int kLabelPosition = 21;
constexpr int kLabelDepartment = 23;
constexpr int kLabelCategory = 24;

}  // namespace

ContactWorkDlg::ContactWorkDlg() : ContactAddressDlg(kTemplate, kWork) {}

// Binds the page's own controls before the base runs its InitControls, so they are ready for
// anything the base starts from there. The base's result is passed on unchanged.
unsigned ContactWorkDlg::InitControls()
{
    m_extension.Attach(this, kIdExtension, 7);
    m_position.Attach(this, kIdPosition, UserLabel(kLabelPosition));
    m_department.Attach(this, kIdDepartment, UserLabel(kLabelDepartment));
    m_category.Attach(this, kIdCategory, UserLabel(kLabelCategory));
    m_assistant.Attach(this, kIdAssistant, 25);
    m_mailAddress.Attach(this, kIdMailAddress, 45);
    return ContactAddressDlg::InitControls();
}

void ContactWorkDlg::LoadPage(bool bFill)
{
    ContactAddressDlg::LoadPage(bFill);
    // Without bFill only the base part runs, and the page's own controls keep their contents.
    if (!bFill)
        return;
    const ContactRec& rec = Contact();
    // A new contact shows the default category instead of the record's; it reaches the record only
    // when ValidatePage stores the combo's text.
    m_category.Combo()->setEditText(State() == DbDialog::kStateNew ? GetDefaultCategory()
                                                                   : rec.GetString(FID_CONTACT_CATEGORY));
    m_position.Combo()->setEditText(rec.GetString(FID_CONTACT_POSITION));
    m_department.Combo()->setEditText(rec.GetString(FID_CONTACT_DEPARTMENT));
    m_assistant.SetText(rec.GetString(FID_CONTACT_ASSISTANT));
    m_mailAddress.SetText(rec.GetString(FID_CONTACT_MAIL_ADDRESS));
}

void ContactWorkDlg::UpdatePage()
{
    ContactAddressDlg::UpdatePage();
    // Rereads the extension from the record, replacing whatever the edit holds that CheckOK has
    // not stored yet.
    m_extension.SetText(Contact().GetString(FID_CONTACT_WORK_EXTENSION));
}

bool ContactWorkDlg::CheckOK()
{
    // The extension is stored only after the base has accepted its part; a failed store refuses
    // OK.
    return ContactAddressDlg::CheckOK()
        && Contact().SetString(FID_CONTACT_WORK_EXTENSION, m_extension.GetText()) == kDbOk;
}

bool ContactWorkDlg::ValidatePage()
{
    if (!ContactAddressDlg::ValidatePage())
        return false;
    // The lists take their texts before the record is written, so a failed store below does not
    // undo this step.
    for (ComboBox* list : {&m_position, &m_department, &m_category})
        LearnIntoList(*list);
    ContactRec& rec = Contact();
    const std::pair<std::uint16_t, QString> values[] = {
        {FID_CONTACT_POSITION, m_position.GetEditText()},     {FID_CONTACT_ASSISTANT, m_assistant.GetText()},
        {FID_CONTACT_DEPARTMENT, m_department.GetEditText()}, {FID_CONTACT_CATEGORY, m_category.GetEditText()},
        {FID_CONTACT_MAIL_ADDRESS, m_mailAddress.GetText()},
    };
    // Stops at the first field that cannot be stored, leaving earlier ones changed in the record.
    // If the department fails, position and assistant are already set, while category and mail
    // address are not.
    for (const auto& [field, text] : values)
        if (rec.SetString(field, text) != kDbOk)
            return false;
    return true;
}

void ContactWorkDlg::ShowLabels(bool bRelist)
{
    SetItemText(kIdDepartmentCaption, UserLabel(kLabelDepartment));
    SetItemText(kIdPositionCaption, UserLabel(kLabelPosition));
    SetItemText(kIdCategoryCaption, UserLabel(kLabelCategory));
    SetItemText(kIdAssistantCaption, UserLabel(kLabelAssistant));
    ContactAddressDlg::ShowLabels(bRelist);
    if (!bRelist)
        return;
    // Attach named the lists by the labels of that moment; after a label change they must be
    // renamed, or they would keep the old names.
    m_department.RenameUserList(UserLabel(kLabelDepartment));
    m_position.RenameUserList(UserLabel(kLabelPosition));
    m_category.RenameUserList(UserLabel(kLabelCategory));
}
