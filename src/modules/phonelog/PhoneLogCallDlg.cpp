/*
 * Shows and stores who a call is with, the number, and its date and time. Each text has two
 * controls, an edit for free typing and a label for a linked contact, and the contact UID in the
 * record decides which one is used. SetContact writes a contact into the record and, if the page
 * is active, shows it; LoadPage fills the controls from the record and ValidatePage writes them
 * back. The contact windows are opened with the owner's parent window disabled until they return.
 */
#include "modules/phonelog/PhoneLogCallDlg.h"

#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkOps.h"
#include "browser/links/ShowLinksDlg.h"
#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/ContactPageDlg.h"
#include "modules/phonelog/AddPhoneLogDlg.h"
#include "modules/phonelog/CallContactPicker.h"
#include "modules/phonelog/PhoneLogRec.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "util/Clock.h"
#include "util/Date.h"
#include "util/MessageBox.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using Page = PhoneLogCallDlg;

// Each hidden label shares its row with the edit it replaces; ShowLinked shows one of the two at a
// time. Controls with id 0 are plain captions that the code does not address.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Last Nam&e:", .row = 0, .col = 0},
    {.id = Page::kIdLastName, .kind = CtrlKind::Edit, .limit = 25, .row = 0, .col = 1},
    {.id = Page::kIdLastNameText, .kind = CtrlKind::Label, .style = kCtlHidden, .row = 0, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&First Name:", .row = 1, .col = 0},
    {.id = Page::kIdFirstName, .kind = CtrlKind::Edit, .limit = 25, .row = 1, .col = 1},
    {.id = Page::kIdFirstNameText, .kind = CtrlKind::Label, .style = kCtlHidden, .row = 1, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Title:", .row = 2, .col = 0},
    {.id = Page::kIdTitle, .kind = CtrlKind::Combo, .limit = 25, .row = 2, .col = 1},
    {.id = Page::kIdTitleText, .kind = CtrlKind::Label, .style = kCtlHidden, .row = 2, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Compan&y:", .row = 3, .col = 0},
    {.id = Page::kIdCompany, .kind = CtrlKind::Edit, .limit = 45, .row = 3, .col = 1},
    {.id = Page::kIdCompanyText, .kind = CtrlKind::Label, .style = kCtlHidden, .row = 3, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Phone:", .row = 4, .col = 0},
    {.id = Page::kIdPhone, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = Page::kIdPhoneText, .kind = CtrlKind::Label, .style = kCtlHidden, .row = 4, .col = 2},
    {.id = Page::kIdViewContact, .kind = CtrlKind::Button, .caption = "&View Contact...", .row = 0, .col = 3},
    // The contact picker is not part of this program yet: the button keeps its place.
    {.id = Page::kIdSelectContact, .kind = CtrlKind::Button, .caption = "Select C&ontact...", .style = kCtlDisabled, .row = 1, .col = 3},
    {.id = Page::kIdHistory, .kind = CtrlKind::Button, .caption = "Contact &History...", .row = 2, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Date:", .row = 5, .col = 0},
    {.id = Page::kIdDate, .kind = CtrlKind::Combo, .row = 5, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "T&ime:", .row = 6, .col = 0},
    {.id = Page::kIdTime, .kind = CtrlKind::Combo, .row = 6, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

const QString kTitleList = QStringLiteral("__Contact Title__");

// Ties the edit, its label and the record field together. Showing, loading and storing all walk
// this table, so a text missing here would be neither shown nor saved.
struct TextField { unsigned edit; unsigned text; std::uint16_t field; };
constexpr TextField kTextFields[] = {
    {Page::kIdLastName, Page::kIdLastNameText, FID_PHONELOG_LAST_NAME},
    {Page::kIdFirstName, Page::kIdFirstNameText, FID_PHONELOG_FIRST_NAME},
    {Page::kIdCompany, Page::kIdCompanyText, FID_PHONELOG_COMPANY},
    {Page::kIdTitle, Page::kIdTitleText, FID_PHONELOG_TITLE},
    {Page::kIdPhone, Page::kIdPhoneText, FID_PHONELOG_PHONE},
};

// Empty when the control is not a label, so callers need no check of their own.
QString LabelText(Dialog* page, unsigned id)
{
    auto* label = qobject_cast<QLabel*>(page->Item(id));
    return label ? label->text() : QString();
}

} // namespace

PhoneLogCallDlg::PhoneLogCallDlg() : PhoneLogPageDlg(kTemplate) {}

unsigned PhoneLogCallDlg::InitControls()
{
    m_lastName.Attach(this, kIdLastName, 25);
    m_firstName.Attach(this, kIdFirstName, 25);
    m_title.Attach(this, kIdTitle, kTitleList);
    m_company.Attach(this, kIdCompany, 45);
    m_phone.Attach(this, kIdPhone, 25);
    m_date.Attach(this, kIdDate);
    m_time.Attach(this, kIdTime);
    // Overrides the disabled style of the template as soon as a picker is available.
    EnableItem(kIdSelectContact, Seam<CallContactPicker>::Get().IsAvailable());
    return 0;
}

void PhoneLogCallDlg::SelectContact()
{
    // The dialog's window stays as it is while the picker runs over it.
    QWidget* parent = Owner().parentWidget();
    if (parent)
        parent->setEnabled(false);
    const std::optional<PickedCallContact> picked = Seam<CallContactPicker>::Get().PickContact(&Owner());
    if (parent)
        parent->setEnabled(true);
    // Without a choice the call keeps the contact and texts it had.
    if (picked)
        SetContact(picked->link, picked->lastName, picked->firstName, picked->title, picked->company, picked->phone);
}

// The link is read from the record each time, so it is right as soon as the UID is written; 0
// means no contact.
bool PhoneLogCallDlg::IsLinked() const { return Call().GetLong(FID_PHONELOG_CONTACT_UID) != 0; }

void PhoneLogCallDlg::ShowLinked(bool bLinked)
{
    for (const TextField& f : kTextFields) {
        ShowItem(f.edit, !bLinked);
        ShowItem(f.text, bLinked);
    }
    // Each button needs a linked contact and is off while its own window is already open. History
    // also depends on the setting for creating links.
    EnableItem(kIdViewContact, bLinked && !IsContactDlgOpen());
    EnableItem(kIdHistory, bLinked && !ShowLinksDlg::IsShowLinksDlgOpen() && GetCreateLinks() != 0);
}

// Works before the page has controls too: the record is filled first, and LoadPage shows it later.
void PhoneLogCallDlg::SetContact(const LinkInfo& link, const QString& last, const QString& first,
                                 const QString& title, const QString& company, const QString& phone)
{
    // The page keeps its own copy, so the address handed to the owner stays good after the
    // caller's link is gone.
    m_contact = link;
    Owner().SetLinkHook(&m_contact);
    PhoneLogRec& call = Call();
    const auto write = [](DbResult) {};
    write(call.SetLong(FID_PHONELOG_CONTACT_UID, link.uid));
    write(call.SetContactFile(link.tableFile));
    const std::pair<std::uint16_t, const QString*> given[] = {
        {FID_PHONELOG_LAST_NAME, &last}, {FID_PHONELOG_FIRST_NAME, &first}, {FID_PHONELOG_TITLE, &title},
        {FID_PHONELOG_COMPANY, &company}, {FID_PHONELOG_PHONE, &phone},
    };
    // A null text leaves the field as it is, while an empty one that is not null clears it. So
    // QString() for the title keeps the old title, and an empty literal erases it.
    for (const auto& [field, text] : given)
        if (!text->isNull())
            write(call.SetString(field, *text));
    if (!IsActive())
        return;
    ShowLinked(true);
    // Read back from the record rather than from the arguments, so fields that were left alone
    // show their present value.
    for (const TextField& f : kTextFields)
        SetItemText(f.text, call.GetString(f.field));
}

void PhoneLogCallDlg::LoadPage(bool)
{
    PhoneLogRec& call = Call();
    // A blank date or time is filled with the current one, so a new call starts at the moment the
    // page is loaded.
    m_date.SetDate(call.IsBlank(FID_PHONELOG_DATE) ? Date(ClockToday().month(), ClockToday().day(), ClockToday().year()) : call.GetDate(FID_PHONELOG_DATE));
    // Time takes seconds since midnight: 09:30:15 is 34215000 milliseconds, which gives 34215.
    m_time.SetTime(call.IsBlank(FID_PHONELOG_TIME) ? Time(static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000))
                                                   : call.GetTime(FID_PHONELOG_TIME));
    // A call without a contact takes the contact the dialog's new calls are linked to.
    if (!IsLinked()) {
        const LinkInfo* hook = Owner().GetLinkHook();
        // Only a hook with a real uid and view type 0, the type ContactHistory also gives a
        // contact link, is taken over. Hooks to other kinds of records leave the call unlinked.
        if (hook && hook->uid != 0 && hook->viewType == 0) {
            (void)call.SetLong(FID_PHONELOG_CONTACT_UID, hook->uid);
            (void)call.SetContactFile(hook->tableFile);
        }
    }
    // Asked again because the block above may just have linked the call.
    const bool bLinked = IsLinked();
    ShowLinked(bLinked);
    // If the phone, company or last name label already has text, no text is reloaded. First name
    // and title are not tested, so a call with only those is filled from the record.
    if (bLinked && Owner().IsNew()) {
        // The texts a contact set stay.
        for (unsigned id : {kIdPhoneText, kIdCompanyText, kIdLastNameText})
            if (!LabelText(this, id).trimmed().isEmpty())
                return;
    }
    // The title is a combo box and is set through its edit text; the other edits take the general
    // way.
    for (const TextField& f : kTextFields) {
        const QString value = call.GetString(f.field);
        if (bLinked)
            SetItemText(f.text, value);
        else if (f.edit == kIdTitle)
            m_title.Combo()->setEditText(value);
        else
            SetItemText(f.edit, value);
    }
}

// Only swaps the controls and refreshes the two buttons; texts typed so far are not reloaded.
void PhoneLogCallDlg::UpdatePage() { ShowLinked(IsLinked()); }

bool PhoneLogCallDlg::ValidatePage()
{
    PhoneLogRec& call = Call();
    const bool bLinked = IsLinked();
    // Only a typed title is learnt; a linked contact's title comes from a label, not from the
    // combo box.
    if (!bLinked)
        LearnIntoList(m_title);
    // Reads from the set of controls in use, so a linked call keeps its own copy of the contact's
    // texts. The last branch takes the edit to be a QLineEdit; a new row with another kind of
    // control needs a branch of its own, as the title has.
    for (const TextField& f : kTextFields) {
        QString value;
        if (bLinked)
            value = LabelText(this, f.text);
        else if (f.edit == kIdTitle)
            value = m_title.GetEditText();
        else
            value = qobject_cast<QLineEdit*>(Item(f.edit))->text();
        if (call.SetString(f.field, value) != kDbOk)
            return false;
    }
    // If the date cannot be stored, the time is not tried and the page reports failure.
    return call.SetDate(FID_PHONELOG_DATE, m_date.GetDate()) == kDbOk
        && call.SetTime(FID_PHONELOG_TIME, m_time.GetTime()) == kDbOk;
}

void PhoneLogCallDlg::ViewContact()
{
    // The button is off without a contact, but the link is tested here again before its UID and
    // file are used.
    if (!IsLinked()) {
        WarningBox(kNoLinkedContactId);
        return;
    }
    QWidget* parent = Owner().parentWidget();
    if (parent)
        parent->setEnabled(false);
    (void)OpenLinkedRecord(Call().GetLong(FID_PHONELOG_CONTACT_UID), 0, Call().GetContactFile(), nullptr,
                           kLinkOpenRecord);
    if (parent)
        parent->setEnabled(true);
}

void PhoneLogCallDlg::ContactHistory()
{
    // A uid of 0 means no contact has been set through SetContact or built here before. The link
    // is then put together from the record and kept for the next time.
    if (m_contact.uid == 0) {
        if (!IsLinked()) {
            WarningBox(kNoLinkedContactId);
            return;
        }
        (void)ValidatePage();
        // The page's values were written just before, so the summary is made from the texts now
        // shown and not from older ones.
        PhoneLogRec& call = Call();
        m_contact.uid = call.GetLong(FID_PHONELOG_CONTACT_UID);
        m_contact.viewType = 0;
        m_contact.tableFile = call.GetContactFile();
        m_contact.description = call.GetContactSummary();
    }
    QWidget* parent = Owner().parentWidget();
    if (parent)
        parent->setEnabled(false);
    (void)RunShowLinksDlg(&Owner(), m_contact, true, nullptr);
    if (parent)
        parent->setEnabled(true);
}

void PhoneLogCallDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // Changes in the edits need no case here, because ValidatePage reads the controls when the
    // call is stored.
    switch (command.id) {
    case kIdViewContact: ViewContact(); break;
    case kIdHistory: ContactHistory(); break;
    case kIdSelectContact: SelectContact(); break;
    default: break;
    }
}
