/*
 * Finds a contact's fax number or pager by looking through its labelled phones, and turns to the
 * user when there is none. The Find functions only read the contact, the Ask functions only run a
 * dialog, and the GetContact functions join the two. False travels up from CancelRest alone, so
 * callers can take it as the order to stop the whole run.
 */
#include "modules/outside/ContactNumbers.h"

#include "framework/dialogs/MsgBox.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/dial/DialString.h"
#include "modules/outside/FaxNumberQuestion.h"
#include "modules/outside/NumberDlg.h"
#include "modules/outside/OutsideTexts.h"

namespace {

constexpr int kLabelledPhones = 4;
// Label n belongs to phone n + 2, so labels 0 to 3 cover phones 2 to 5 and the last label meets
// kLastPhone.
constexpr int kFirstLabelledPhone = 2;   // labelled phone 0 is phone 2
constexpr int kLastPhone = 5;

QString CaptionOf(const ContactRec& contact, int label) { return StripCaption(contact.GetPhoneLabel(label)); }

// Whether the user answers Yes to the question of cancelling the rest.
bool CancelRest(QWidget* parent, unsigned questionId)
{
    // No is the default button, so a hasty Enter does not cancel the rest.
    return WndMsgBox(parent, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, 0, questionId) == IDYES;
}

}  // namespace

QString FindContactFaxNumber(const ContactRec& contact, std::uint16_t* dialFormat)
{
    for (int label = 0; label < kLabelledPhones; ++label) {
        if (!CaptionOf(contact, label).toUpper().contains(QLatin1String("FAX")))
            continue;
        const QString number = contact.GetPhone(kFirstLabelledPhone + label, true);
        // A fax caption without a number does not end the search: when labels 1 and 3 both name a
        // fax and phone 3 is empty, phone 5 is returned.
        if (!number.isEmpty()) {
            if (dialFormat)
                *dialFormat = static_cast<std::uint16_t>(contact.GetPhoneSetup(kFirstLabelledPhone + label));
            return number;
        }
    }
    return {};
}

bool AskFaxNumber(QWidget* parent, const QString& nameAtCompany, QString& number, std::uint16_t& dialFormat)
{
    if (const auto answer = Seam<FaxNumberQuestion>::Get().Ask(parent, nameAtCompany)) {
        number = answer->number;
        dialFormat = answer->dialFormat;
        return true;
    }
    // Cancel followed by No passes over this contact only: the number is empty but the result is
    // true.
    number.clear();
    return !CancelRest(parent, kIdsCancelFaxMerge);
}

bool AskPagerNumber(QWidget* parent, const QString& nameAtCompany, PagerNumber& pager)
{
    NumberDlg dialog(parent, NumberDlg::kPagerOfContact, nameAtCompany);
    if (dialog.Execute()) {
        pager = {dialog.Service(), dialog.Number()};
        return true;
    }
    return !CancelRest(parent, kIdsCancelPaging);
}

bool GetContactFaxNumber(QWidget* parent, const ContactRec& contact, QString& number, bool bAsk,
                         std::uint16_t* dialFormat)
{
    std::uint16_t format = 0;
    number = FindContactFaxNumber(contact, &format);
    if (number.isEmpty() && bAsk && !AskFaxNumber(parent, contact.GetNameAtCompany(), number, format))
        return false;
    // A caller that takes no format would lose it, so it is worked into the number here; an empty
    // number stays empty.
    if (dialFormat)
        *dialFormat = format;
    else if (!number.isEmpty())
        number = BuildDialString(number, format);
    return true;
}

PagerNumber FindContactPager(const ContactRec& contact)
{
    for (int label = 0; label < kLabelledPhones; ++label) {
        const QString caption = CaptionOf(contact, label).toUpper();
        if (!caption.contains(QLatin1String("PAGER")))
            continue;
        const QString pin = contact.GetPhone(kFirstLabelledPhone + label, true);
        if (!pin.isEmpty())
            return {caption, pin};
    }
    // Label 3 and phone 5 are the same slot. The PIN may still be empty, which is what
    // GetContactPagerNumber tests before asking.
    return {CaptionOf(contact, kLabelledPhones - 1), contact.GetPhone(kLastPhone, true)};
}

bool GetContactPagerNumber(QWidget* parent, const ContactRec& contact, PagerNumber& pager, bool bAsk)
{
    pager = FindContactPager(contact);
    return !pager.pin.isEmpty() || !bAsk || AskPagerNumber(parent, contact.GetNameAtCompany(), pager);
}
