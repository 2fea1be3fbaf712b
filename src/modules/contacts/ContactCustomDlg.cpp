/*
 * Shows and stores the user-defined fields of a contact: check boxes, lists, two dates, a number,
 * an amount and two texts. InitControls binds the controls and sets their captions, LoadPage fills
 * them from the dialog's record, and ValidatePage writes them back. The captions come from the
 * folder's user labels, and the Setup button lets the user change them, after which this page, the
 * dialog and the address pages are relabelled. Controls, captions and fields are matched by
 * consecutive numbers, so their order must stay the same everywhere.
 */
#include "modules/contacts/ContactCustomDlg.h"

#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "folders/FolderVol.h"
#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactLabelsDlg.h"
#include "modules/contacts/ContactRec.h"

#include <QApplication>

namespace {

using Page = ContactCustomDlg;

constexpr unsigned Check(int n) { return Page::kIdFirstCheck + static_cast<unsigned>(n); }
constexpr unsigned List(int n) { return Page::kIdFirstList + static_cast<unsigned>(n); }
constexpr unsigned Caption(int n) { return Page::kIdFirstCaption + static_cast<unsigned>(n); }

// Captions 1956-1967 name user labels 6-17, the fields below them in that order.
constexpr CtrlSpec kControls[] = {
    {.id = Check(0), .kind = CtrlKind::CheckBox, .row = 0, .col = 0},
    {.id = Check(1), .kind = CtrlKind::CheckBox, .row = 1, .col = 0},
    {.id = Check(2), .kind = CtrlKind::CheckBox, .row = 2, .col = 0},
    {.id = Check(3), .kind = CtrlKind::CheckBox, .row = 0, .col = 1},
    {.id = Check(4), .kind = CtrlKind::CheckBox, .row = 1, .col = 1},
    {.id = Check(5), .kind = CtrlKind::CheckBox, .row = 2, .col = 1},
    {.id = Caption(0), .kind = CtrlKind::Label, .row = 3, .col = 0},
    {.id = List(0), .kind = CtrlKind::Combo, .limit = 25, .row = 3, .col = 1},
    {.id = Caption(1), .kind = CtrlKind::Label, .row = 4, .col = 0},
    {.id = List(1), .kind = CtrlKind::Combo, .limit = 25, .row = 4, .col = 1},
    {.id = Caption(2), .kind = CtrlKind::Label, .row = 5, .col = 0},
    {.id = List(2), .kind = CtrlKind::Combo, .limit = 25, .row = 5, .col = 1},
    {.id = Caption(3), .kind = CtrlKind::Label, .row = 3, .col = 2},
    {.id = List(3), .kind = CtrlKind::Combo, .limit = 25, .row = 3, .col = 3},
    {.id = Caption(4), .kind = CtrlKind::Label, .row = 4, .col = 2},
    {.id = List(4), .kind = CtrlKind::Combo, .limit = 25, .row = 4, .col = 3},
    {.id = Caption(5), .kind = CtrlKind::Label, .row = 5, .col = 2},
    {.id = List(5), .kind = CtrlKind::Combo, .limit = 25, .row = 5, .col = 3},
    {.id = Caption(6), .kind = CtrlKind::Label, .row = 6, .col = 0},
    {.id = Page::kIdDate1, .kind = CtrlKind::Combo, .row = 6, .col = 1},
    {.id = Caption(7), .kind = CtrlKind::Label, .row = 6, .col = 2},
    {.id = Page::kIdDate2, .kind = CtrlKind::Combo, .row = 6, .col = 3},
    {.id = Caption(8), .kind = CtrlKind::Label, .row = 7, .col = 0},
    {.id = Page::kIdNumber, .kind = CtrlKind::Edit, .limit = 11, .row = 7, .col = 1},
    {.id = Caption(9), .kind = CtrlKind::Label, .row = 7, .col = 2},
    {.id = Page::kIdCurrency, .kind = CtrlKind::Edit, .row = 7, .col = 3},
    {.id = Caption(10), .kind = CtrlKind::Label, .row = 8, .col = 0},
    {.id = Page::kIdText1, .kind = CtrlKind::Edit, .limit = 25, .row = 8, .col = 1},
    {.id = Caption(11), .kind = CtrlKind::Label, .row = 8, .col = 2},
    {.id = Page::kIdText2, .kind = CtrlKind::Edit, .limit = 25, .row = 8, .col = 3},
    {.id = Page::kIdSetup, .kind = CtrlKind::Button, .caption = "S&etup...", .row = 9, .col = 0},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

// User labels 0-5 belong to the check boxes; the twelve captions start at 6, so list 2 has label 8
// and the last text has label 17.
constexpr int kLabelFirstList = 6;
constexpr int kLabelCompany = 22;
// The largest signed 32-bit value. It is used with both signs, so the range given to the edits is
// symmetrical and leaves out -2147483648.
constexpr std::int32_t kNumberLimit = 2147483647;

// Works only for runs of fields with consecutive numbers: n = 0 gives the first field itself, n =
// 2 the one two numbers higher.
std::uint16_t Field(std::uint16_t first, int n) { return static_cast<std::uint16_t>(first + n); }

}  // namespace

ContactCustomDlg::ContactCustomDlg() : ContactPageDlg(kTemplate) {}

unsigned ContactCustomDlg::InitControls()
{
    for (int n = 0; n < kChecks; ++n)
        m_checks[static_cast<std::size_t>(n)].Attach(this, Check(n));
    // Each list is attached under its current user label, which is why a changed label later needs
    // RenameUserList as well as a new caption.
    for (int n = 0; n < kLists; ++n)
        m_lists[static_cast<std::size_t>(n)].Attach(this, List(n), UserLabel(kLabelFirstList + n));
    m_date1.Attach(this, kIdDate1);
    m_date2.Attach(this, kIdDate2);
    m_number.Attach(this, kIdNumber, 10, -kNumberLimit, kNumberLimit);
    m_currency.Attach(this, kIdCurrency, 10, 2, -kNumberLimit, kNumberLimit);
    m_text1.Attach(this, kIdText1, 25);
    m_text2.Attach(this, kIdText2, 25);
    ShowLabels(false);
    return 0;
}

void ContactCustomDlg::LoadPage(bool bFill)
{
    if (!bFill)
        return;
    const ContactRec& rec = Contact();
    for (int n = 0; n < kChecks; ++n)
        m_checks[static_cast<std::size_t>(n)].SetTriState(true, rec.GetShort(Field(FID_CONTACT_USER_CHECKBOX1, n)) != 0);
    for (int n = 0; n < kLists; ++n)
        m_lists[static_cast<std::size_t>(n)].Combo()->setEditText(rec.GetString(Field(FID_CONTACT_USER_LIST1, n)));
    // A blank date reads as today: it is shown empty instead.
    const auto dateOf = [&rec](std::uint16_t field) {
        return rec.IsBlank(field) ? Date(Date::kNullDayNumber) : rec.GetDate(field);
    };
    m_date1.SetDate(dateOf(FID_CONTACT_USER_DATE1));
    m_date2.SetDate(dateOf(FID_CONTACT_USER_DATE2));
    // A blank number is shown as an empty edit and not as 0, so that ValidatePage can store it as
    // blank again and a real 0 stays distinct.
    if (rec.IsBlank(FID_CONTACT_USER_NUMBER))
        m_number.SetText(QString());
    else
        m_number.SetValue(rec.GetLong(FID_CONTACT_USER_NUMBER), false);
    if (rec.IsBlank(FID_CONTACT_USER_CURRENCY))
        m_currency.SetText(QString());
    else
        m_currency.SetValue(rec.GetDouble(FID_CONTACT_USER_CURRENCY), false);
    m_text1.SetText(rec.GetString(FID_CONTACT_USER_TEXT1));
    m_text2.SetText(rec.GetString(FID_CONTACT_USER_TEXT2));
}

bool ContactCustomDlg::ValidatePage()
{
    // Both numeric edits are checked before anything is written, so a refused entry leaves the
    // record untouched by this page. Empty or all-space text passes, because it stands for a blank
    // field; any other text must be valid. The first bad edit is the one shown to the user.
    for (ControlEdit* edit : {static_cast<ControlEdit*>(&m_number), static_cast<ControlEdit*>(&m_currency)}) {
        if (!edit->GetText().trimmed().isEmpty() && !edit->IsValid()) {
            ShowRefused(edit->Widget());
            QApplication::beep();
            return false;
        }
    }
    ContactRec& rec = Contact();
    const auto ok = [](DbResult r) { return r == kDbOk; };
    if (!ok(rec.SetString(FID_CONTACT_USER_TEXT1, m_text1.GetText()))
        || !ok(rec.SetString(FID_CONTACT_USER_TEXT2, m_text2.GetText())))
        return false;
    // What was typed into a list is offered to it as a new entry before the text goes into the
    // record. From here on a failed write ends the page at once, and fields written earlier keep
    // their new values in the record.
    for (int n = 0; n < kLists; ++n) {
        ComboBox& list = m_lists[static_cast<std::size_t>(n)];
        LearnIntoList(list);
        if (!ok(rec.SetString(Field(FID_CONTACT_USER_LIST1, n), list.GetEditText())))
            return false;
    }
    if (!ok(rec.SetDate(FID_CONTACT_USER_DATE1, m_date1.GetDate()))
        || !ok(rec.SetDate(FID_CONTACT_USER_DATE2, m_date2.GetDate())))
        return false;
    for (int n = 0; n < kChecks; ++n)
        if (!ok(rec.SetShort(Field(FID_CONTACT_USER_CHECKBOX1, n), m_checks[static_cast<std::size_t>(n)].Box()->isChecked() ? 1 : 0)))
            return false;
    // The same trimmed test as in the check above decides between blank and value: "  " clears the
    // field, "0" stores 0. GetValue is therefore reached only with text that has passed IsValid.
    const DbResult number = m_number.GetText().trimmed().isEmpty() ? rec.SetBlank(FID_CONTACT_USER_NUMBER)
                                                                    : rec.SetLong(FID_CONTACT_USER_NUMBER, m_number.GetValue());
    const DbResult amount = m_currency.GetText().trimmed().isEmpty()
                                ? rec.SetBlank(FID_CONTACT_USER_CURRENCY)
                                : rec.SetDouble(FID_CONTACT_USER_CURRENCY, m_currency.GetValue());
    return ok(number) && ok(amount);
}

void ContactCustomDlg::ShowLabels(bool bRelist)
{
    for (int n = 0; n < kChecks; ++n)
        SetItemText(Check(n), UserLabel(n));
    // Twelve captions cover the six lists, the two dates, the number, the amount and the two
    // texts, so label 12 names the first date and label 14 the number.
    for (int n = 0; n < 12; ++n)
        SetItemText(Caption(n), UserLabel(kLabelFirstList + n));
    // Done only after a label change. During InitControls the lists have just been attached under
    // the current labels, so there is nothing to rename.
    if (bRelist)
        for (int n = 0; n < kLists; ++n)
            m_lists[static_cast<std::size_t>(n)].RenameUserList(UserLabel(kLabelFirstList + n));
    AddContactDlg& owner = Owner();
    // The company caption sits on the dialog itself, not on this page, but its text is a user
    // label too and has to be set through the owner.
    owner.SetItemText(AddContactDlg::kIdCompanyCaption, UserLabel(kLabelCompany));
    if (bRelist)
        owner.ShowAddressLabels();
}

void ContactCustomDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdSetup)
        RunSetup();
}

void ContactCustomDlg::RunSetup()
{
    // The labels are kept by the folder, so Setup does nothing when the dialog's table is not a
    // FolderVol.
    auto* folder = dynamic_cast<FolderVol*>(&Owner().GetVolume());
    if (!folder)
        return;
    // A dialog opened on a table has no view, and then the setup runs without a document template.
    BrowseView* view = Owner().GetView();
    ContactLabelsDlg setup(*folder, view ? view->GetDocument().GetDocTemplate() : nullptr, this);
    (void)setup.Execute();
    // Only OK relabels; passing true also renames the lists and refreshes the address pages, whose
    // state and zip code captions are user labels 18 and 19.
    if (setup.IsOK())
        ShowLabels(true);
}
