/*
 * Runs the contact dialog's personal page, adding spouse and birthday to what the address base
 * class handles. LoadPage fills the controls and remembers the birthday as loaded, and
 * ValidatePage puts the entries into the record. SavePage follows once the contact is written, and
 * passes the check box with the old and new dates to SaveContactBirthday. The Reminder button may
 * save the contact first, so that there is a series to open.
 */
#include "modules/contacts/ContactHomeDlg.h"

#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactReminders.h"
#include "modules/reminders/ReminderDialogRunner.h"
#include "util/MessageBox.h"

namespace {

using Page = ContactHomeDlg;

// Reminder starts disabled; LoadPage and clicks on the check box then set its state.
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
    {.id = 0, .kind = CtrlKind::Label, .caption = "Personal Ph&one:", .row = 4, .col = 0},
    {.id = Page::kIdPhone, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Spouse:", .row = 5, .col = 0},
    {.id = Page::kIdSpouse, .kind = CtrlKind::Edit, .limit = 25, .row = 5, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "B&irthday:", .row = 6, .col = 0},
    {.id = Page::kIdBirthday, .kind = CtrlKind::Combo, .row = 6, .col = 1},
    {.id = Page::kIdDisplayOnCalendar, .kind = CtrlKind::CheckBox, .caption = "Display on Calendar", .row = 6, .col = 2},
    {.id = Page::kIdReminder, .kind = CtrlKind::Button, .caption = "Re&minder...", .style = kCtlDisabled, .row = 6, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

}  // namespace

ContactHomeDlg::ContactHomeDlg() : ContactAddressDlg(kTemplate, kPersonal) {}

unsigned ContactHomeDlg::InitControls()
{
    m_spouse.Attach(this, kIdSpouse, 25);
    m_birthday.Attach(this, kIdBirthday);
    m_displayOnCalendar.Attach(this, kIdDisplayOnCalendar);
    return ContactAddressDlg::InitControls();
}

void ContactHomeDlg::LoadPage(bool bFill)
{
    ContactAddressDlg::LoadPage(bFill);
    // Always: a duplicate shows the record's cleared spouse, birthday and series.
    const ContactRec& rec = Contact();
    m_spouse.SetText(rec.GetString(FID_CONTACT_SPOUSE));
    // A blank field is kept as the null day number, and this same value serves the control and the
    // later test for a moved birthday.
    m_loadedBirthday = rec.IsBlank(FID_CONTACT_BIRTHDAY) ? Date(Date::kNullDayNumber) : rec.GetDate(FID_CONTACT_BIRTHDAY);
    m_birthday.SetDate(m_loadedBirthday);
    // The field holds a reminder uid, so just a positive value ticks the box.
    m_displayOnCalendar.SetTriState(true, rec.GetLong(FID_CONTACT_DISPLAY_BIRTHDAY) > 0);
    EnableItem(kIdReminder, m_displayOnCalendar.Box()->isChecked());
}

void ContactHomeDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdDisplayOnCalendar) {
        EnableItem(kIdReminder, m_displayOnCalendar.Box()->isChecked());
        return;
    }
    if (command.id == kIdReminder) {
        OpenBirthdayReminder();
        return;
    }
    // Ids not handled above must reach the base class, or the address controls would lose their
    // commands.
    ContactAddressDlg::OnUnhandledCommand(command);
}

void ContactHomeDlg::OpenBirthdayReminder()
{
    // The reminder edited is the series' first row: the contact is written
    // first when it has no series yet or its birthday moved.
    const Date birthday = m_birthday.GetDate();
    // Zero means no series yet. A negative value with an unmoved birthday skips the save, and the
    // uid test below then opens nothing.
    if (Contact().GetLong(FID_CONTACT_DISPLAY_BIRTHDAY) == 0 || birthday != m_loadedBirthday) {
        if (!Owner().SaveRecord(true))
            return;
        // Updated after the save, because SavePage uses this field as the old date; setting it
        // earlier would hide the move. A second press then finds no difference in the dates.
        m_loadedBirthday = birthday;
    }
    // Read again here because the save may have just given the contact its series.
    const std::int32_t uid = Contact().GetLong(FID_CONTACT_DISPLAY_BIRTHDAY);
    if (uid > 0)
        (void)Seam<ReminderDialogRunner>::Get().Run(this, uid);
}

bool ContactHomeDlg::ValidatePage()
{
    if (!ContactAddressDlg::ValidatePage())
        return false;
    ContactRec& rec = Contact();
    if (rec.SetString(FID_CONTACT_SPOUSE, m_spouse.GetText()) != kDbOk)
        return false;
    const Date birthday = m_birthday.GetDate();
    // A calendar entry needs a date, so a ticked box without one is refused. The spouse is already
    // in the record by then, but the birthday field is not touched.
    if (m_displayOnCalendar.Box()->isChecked() && birthday.IsNull()) {
        ShowRefused(m_birthday.Widget());
        WarningBox(kBirthdayFirstId);
        return false;
    }
    return rec.SetDate(FID_CONTACT_BIRTHDAY, birthday) == kDbOk;
}

bool ContactHomeDlg::SavePage()
{
    const BirthdayChoice choice{.bEnabled = Item(kIdDisplayOnCalendar)->isEnabled(),
                                .bChecked = m_displayOnCalendar.Box()->isChecked(),
                                .birthday = m_birthday.GetDate(),
                                .loadedBirthday = m_loadedBirthday};
    bool bChanged = false;
    const bool bDone = SaveContactBirthday(Contact(), choice, bChanged);
    // Tested before the result is returned, so the owner learns of a change even when the birthday
    // step reports failure.
    if (bChanged)
        Owner().SetBirthdayChanged();
    return bDone;
}
