/*
 * Edits a contact in a dialog with name, title, company and call back above five tabbed pages.
 * RecordToControls fills the upper controls from m_record, ControlsToRecord checks them and writes
 * them back, and AfterSave brings the call back reminder and the speed-dial list into line with
 * the saved record. m_loadedCallBack and m_loadedSpeedDial hold the state before the user's
 * changes, which AfterSave passes on for comparison. The two static functions run the dialog and
 * answer whether anything was changed.
 */
#include "modules/contacts/AddContactDlg.h"

#include "browser/view/BrowseView.h"
#include "browser/dialog/NotesTabDlg.h"
#include "folders/FolderVol.h"
#include "modules/contacts/ContactCustomDlg.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactHomeDlg.h"
#include "modules/contacts/ContactPageDlg.h"
#include "modules/contacts/ContactPhonesDlg.h"
#include "modules/contacts/ContactReminders.h"
#include "modules/reminders/ReminderDialogRunner.h"
#include "modules/contacts/ContactVol.h"
#include "modules/contacts/ContactWorkDlg.h"
#include "modules/contacts/ContactSettings.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

namespace {

using Dlg = AddContactDlg;

// The last part is zero so that the line number can be or-ed in where an error is reported.
constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 141, 0);

// Dialling and the call-back reminder's own dialog come later: their buttons
// keep their places, disabled.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Last Name:", .row = 0, .col = 0},
    {.id = Dlg::kIdLastName, .kind = CtrlKind::Edit, .limit = 35, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&First Name:", .row = 0, .col = 2},
    {.id = Dlg::kIdFirstName, .kind = CtrlKind::Edit, .limit = 35, .row = 0, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Title:", .row = 1, .col = 0},
    {.id = Dlg::kIdTitle, .kind = CtrlKind::Combo, .limit = 25, .row = 1, .col = 1},
    {.id = Dlg::kIdCompanyCaption, .kind = CtrlKind::Label, .caption = "Compan&y:", .row = 1, .col = 2},
    {.id = Dlg::kIdCompany, .kind = CtrlKind::Edit, .limit = 45, .row = 1, .col = 3},
    {.id = Dlg::kIdCallBack, .kind = CtrlKind::CheckBox, .caption = "Schedule Call &Back For:", .row = 2, .col = 0},
    {.id = Dlg::kIdCallBackDate, .kind = CtrlKind::Combo, .row = 2, .col = 1},
    {.id = Dlg::kIdReminder, .kind = CtrlKind::Button, .caption = "&Reminder...", .style = kCtlDisabled, .row = 2, .col = 2},
    {.id = Dlg::kIdDial, .kind = CtrlKind::Button, .caption = "&Dial", .style = kCtlDisabled, .row = 2, .col = 3},
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 3, .col = 0, .colSpan = 5},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 4, .col = 0, .colSpan = 5},
    {.id = DbDialog::kIdTagBox, .kind = CtrlKind::CheckBox, .caption = "&Tag this Contact for frequent access", .row = 5, .col = 0, .colSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = DbDialog::kIdClose, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = DbDialog::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add", .row = 6, .col = 0},
    {.id = DbDialog::kIdDuplicate, .kind = CtrlKind::Button, .caption = "D&uplicate", .row = 6, .col = 1},
    {.id = DbDialog::kIdDelete, .kind = CtrlKind::Button, .caption = "Delete", .row = 6, .col = 2},
    {.id = DbDialog::kIdHistory, .kind = CtrlKind::Button, .caption = "&History...", .row = 6, .col = 3},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 6, .col = 4},
    {.id = DbDialog::kIdFirst, .kind = CtrlKind::Button, .caption = "|<", .row = 7, .col = 0},
    {.id = DbDialog::kIdPrevious, .kind = CtrlKind::Button, .caption = "&<", .row = 7, .col = 1},
    {.id = DbDialog::kIdNext, .kind = CtrlKind::Button, .caption = "&>", .row = 7, .col = 2},
    {.id = DbDialog::kIdLast, .kind = CtrlKind::Button, .caption = ">|", .row = 7, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Contact", .controls = kControls};

constexpr CtrlSpec kNotesControls[] = {
    {.id = NotesTabDlg::kIdNotesEdit, .kind = CtrlKind::MultiEdit, .style = kCtlWantReturn, .row = 0, .col = 0, .colSpan = 2},
    {.id = NotesTabDlg::kIdZoom, .kind = CtrlKind::Button, .caption = "&Zoom Notepad...", .row = 1, .col = 0},
    {.id = NotesTabDlg::kIdInsertDateTime, .kind = CtrlKind::Button, .caption = "&Insert Date and Time", .row = 1, .col = 1},
};
constexpr unsigned kNotesTemplateId = 4741;
constexpr DialogTemplate kNotesTemplate{.id = kNotesTemplateId, .controls = kNotesControls};

const QString kPhoneBookSection = QStringLiteral("Phone Book");
const QString kTitleList = QStringLiteral("__Contact Title__");
// The number UserLabel takes for the company field's caption.
constexpr int kLabelCompany = 22;

// A count and not a flag, so that closing one of several open dialogs does not report all of them
// closed.
int s_openDialogs = 0;

// The dialog works on contact records only, so a view over another kind of table is an internal
// error.
ContactVol& ContactTableOf(BrowseView& view)
{
    auto* table = dynamic_cast<ContactVol*>(&view.GetVolume());
    if (!table)
        ReportError(kSite | __LINE__, "poVol->IsKindOf(RUNTIME_CLASS(ContactVol))");
    return *table;
}

// Not the same as a default Date, which is the current day.
Date NullDate() { return Date(Date::kNullDayNumber); }

}  // namespace

bool IsContactDlgOpen() { return s_openDialogs > 0; }

// NO_START_TAB leaves the page remembered for the Phone Book in place.
AddContactDlg::AddContactDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, QWidget* parent)
    : DbDialog(parent, view, bNew, kTemplate, linkHook, true, kPhoneBookSection),
      m_record(ContactTableOf(view)),
      m_startPage(NO_START_TAB),
      m_loadedCallBack(NullDate())
{
    ++s_openDialogs;
    AddPages();
}

// Works straight on a table, without a view. A startPage from 0 up to but not including
// NO_START_TAB opens that page; other values keep the remembered one.
AddContactDlg::AddContactDlg(ContactVol& table, bool bNew, const LinkInfo* linkHook, int startPage, QWidget* parent)
    : DbDialog(parent, table, bNew, kTemplate, linkHook, true, kPhoneBookSection),
      m_record(table),
      m_startPage(startPage),
      m_loadedCallBack(NullDate())
{
    ++s_openDialogs;
    AddPages();
}

AddContactDlg::~AddContactDlg() { --s_openDialogs; }

namespace {

bool RunToChange(AddContactDlg& dlg)
{
    (void)dlg.Execute();   // Cancel may follow saves of other records: the changed flag tells
    return dlg.IsChanged();
}

}  // namespace

bool AddContactDlg::AddContactDlgFromView(BrowseView& view, bool bNew, const LinkInfo* linkHook)
{
    AddContactDlg dlg(view, bNew, linkHook, &view);
    return RunToChange(dlg);
}

bool AddContactDlg::AddContactDlgFromTable(ContactVol& table, bool bNew, const LinkInfo* linkHook, int startPage,
                                           QWidget* parent)
{
    AddContactDlg dlg(table, bNew, linkHook, startPage, parent);
    return RunToChange(dlg);
}

// The order must match the tab constants: GetPage is called with WORK_TAB, PERSONAL_TAB and
// PHONES_TAB, and the result is cast to the page class expected there.
void AddContactDlg::AddPages()
{
    AddPage(std::make_unique<ContactWorkDlg>());
    AddPage(std::make_unique<ContactHomeDlg>());
    AddPage(std::make_unique<ContactPhonesDlg>());
    AddPage(std::make_unique<ContactCustomDlg>());
    AddPage(std::make_unique<NotesTabDlg>(kNotesTemplate));
}

ContactPhonesDlg* AddContactDlg::GetPhonesPage() const
{
    auto* page = qobject_cast<ContactPhonesDlg*>(GetPage(PHONES_TAB));
    if (!page)
        ReportError(kSite | __LINE__, "GetPage(PHONES_TAB)->IsKindOf(RUNTIME_CLASS(ContactPhonesDlg))");
    return page;
}

LinkInfo AddContactDlg::GetLinkInfo() { return m_record.GetLinkInfo(); }

// A folder table can carry labels of its own, which go before the general ones of ContactRec.
QString AddContactDlg::UserLabel(int n)
{
    if (auto* folder = dynamic_cast<FolderVol*>(&GetVolume()))
        return folder->GetUserLabel(n);
    return ContactRec::GetUserLabel(n);
}

// Passes over pages that are not active or not address pages.
void AddContactDlg::ShowAddressLabels()
{
    for (int index : {WORK_TAB, PERSONAL_TAB})
        if (auto* page = qobject_cast<ContactPageDlg*>(GetPage(index)); page && page->IsActive())
            page->ShowLabels(true);
}

unsigned AddContactDlg::InitControls()
{
    m_lastName.Attach(this, kIdLastName, 35);
    m_firstName.Attach(this, kIdFirstName, 35);
    m_title.Attach(this, kIdTitle, kTitleList);
    m_company.Attach(this, kIdCompany, 45);
    m_callBack.Attach(this, kIdCallBack);
    m_callBackDate.Attach(this, kIdCallBackDate);
    // The label set for this table replaces the caption in the template.
    SetItemText(kIdCompanyCaption, UserLabel(kLabelCompany));
    const ContactDialHook& dialler = Seam<ContactDialHook>::Get();
    // The template starts the button disabled; it opens only when the dialler can dial and no call
    // is in progress.
    EnableItem(kIdDial, dialler.CanDial() && !dialler.IsCallOpen());
    (void)DbDialog::InitControls();
    // A caller's page replaces the one remembered for the Phone Book.
    if (m_startPage >= 0 && m_startPage < NO_START_TAB)
        (void)GetTabControl().SetCurSel(m_startPage);
    return kIdLastName;
}

// Fills the controls for a stored, a new or a duplicated record. A duplicate keeps the names,
// title and company already on the controls, and drops from the record what belongs to the first
// contact alone.
void AddContactDlg::RecordToControls(std::int16_t state)
{
    // Outside of a save a failed write is shown by the table layer; the
    // controls then show the buffer as it stands.
    const auto write = [](DbResult) {};
    // The call back field holds the uid of a reminder row. Left in place, the copy would point at
    // the first contact's reminder.
    if (state == kStateDuplicate) {
        for (int n = 0; n < PHONE_SETUP_COUNT; ++n)
            write(m_record.SetSpeedDial(n, false));
        m_lastName.SelectAll();
        write(m_record.SetLong(FID_CONTACT_DISPLAY_BIRTHDAY, 0));
        write(m_record.SetLong(FID_CONTACT_CALL_BACK_SCHEDULED, 0));
        write(m_record.SetString(FID_CONTACT_SPOUSE, QString()));
    }
    // New and duplicated records both start without a birthday or a call back day.
    if (state != kStateStored) {
        write(m_record.SetDate(FID_CONTACT_BIRTHDAY, NullDate()));
        write(m_record.SetDate(FID_CONTACT_CALL_BACK_DATE, NullDate()));
    }
    // Read after the clearing above, so a duplicate always comes out as not scheduled.
    const bool bScheduled = m_record.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED) != 0;
    const Date stored = m_record.IsBlank(FID_CONTACT_CALL_BACK_DATE) ? NullDate()
                                                                     : m_record.GetDate(FID_CONTACT_CALL_BACK_DATE);
    // With no call back scheduled, today is kept as the day to offer: the date box stays empty
    // until the check box is ticked and then shows today.
    m_loadedCallBack = stored.IsNull() || !bScheduled ? Date() : stored;
    m_callBack.SetTriState(true, bScheduled);
    if (state != kStateDuplicate) {
        m_lastName.SetText(m_record.GetString(FID_CONTACT_LAST_NAME));
        m_firstName.SetText(m_record.GetString(FID_CONTACT_FIRST_NAME));
        m_company.SetText(m_record.GetString(FID_CONTACT_COMPANY));
        // Only a new record takes the default title; a stored one shows its own, even if blank.
        m_title.Combo()->setEditText(state == kStateNew ? GetDefaultTitle() : m_record.GetString(FID_CONTACT_TITLE));
    }
    UpdateCallBackControls();
    // Taken after a duplicate's flags were cleared, so its starting state has no speed dials.
    for (int n = 0; n < PHONE_SETUP_COUNT; ++n)
        m_loadedSpeedDial[static_cast<std::size_t>(n)] = m_record.IsSpeedDial(n);
    m_lastName.Widget()->setFocus();
}

// Unticking empties the date, and ticking again brings back the loaded day, not one typed in
// between. A disabled check box disables the date and the reminder button as well.
void AddContactDlg::UpdateCallBackControls()
{
    const bool bChecked = m_callBack.Box()->isChecked();
    m_callBackDate.SetDate(bChecked ? m_loadedCallBack : NullDate());
    EnableItem(kIdCallBackDate, bChecked && Item(kIdCallBack)->isEnabled());
    EnableItem(kIdReminder, bChecked && Item(kIdCallBack)->isEnabled());
}

void AddContactDlg::OpenCallBackReminder()
{
    // The reminder edited is the call back's row: the contact is written
    // first when no call back is scheduled yet or its day moved.
    const Date date = m_callBackDate.GetDate();
    if (m_record.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED) == 0 || date != m_loadedCallBack) {
        if (!SaveRecord(true))
            return;
        // Brought up to the saved day, so that opening the reminder again without a change does
        // not save again.
        m_loadedCallBack = date;
    }
    // Read after the save, which may just have stored the uid. Without a positive uid there is no
    // row to edit, and no dialog opens.
    const std::int32_t uid = m_record.GetLong(FID_CONTACT_CALL_BACK_SCHEDULED);
    if (uid > 0)
        (void)Seam<ReminderDialogRunner>::Get().Run(this, uid);
}

// Checks the call back day before it writes any field, so a refused save leaves the record buffer
// untouched. A false answer means the day is missing or a field could not be written.
bool AddContactDlg::ControlsToRecord(bool)
{
    Date callBack = NullDate();
    // A disabled check box means the call back is not up for editing here, and the record's day is
    // left as it is.
    const bool bCallBackShown = Item(kIdCallBack)->isEnabled();
    if (bCallBackShown && m_callBack.Box()->isChecked()) {
        callBack = m_callBackDate.GetDate();
        // A call back without a day would be scheduled at the end of time.
        if (callBack.IsNull()) {
            WarningBox(kCallBackDateFirstId);
            m_callBackDate.Widget()->setFocus();
            return false;
        }
    }
    LearnIntoList(m_title);
    const std::pair<std::uint16_t, QString> values[] = {
        {FID_CONTACT_LAST_NAME, m_lastName.GetText()},
        {FID_CONTACT_FIRST_NAME, m_firstName.GetText()},
        {FID_CONTACT_TITLE, m_title.GetEditText()},
        {FID_CONTACT_COMPANY, m_company.GetText()},
    };
    // Stops at the first field that fails; those written before it keep their new text in the
    // buffer.
    for (const auto& [field, text] : values)
        if (m_record.SetString(field, text) != kDbOk)
            return false;
    // When the box is enabled but unticked, callBack is still null, and writing it clears the
    // stored day.
    return !bCallBackShown || m_record.SetDate(FID_CONTACT_CALL_BACK_DATE, callBack) == kDbOk;
}

// Brings the call back up to date first and the speed dials second; a failure in either gives
// false, and a failed call back leaves the speed dials alone.
bool AddContactDlg::AfterSave()
{
    const CallBackChoice choice{.bEnabled = Item(kIdCallBack)->isEnabled(),
                                .bChecked = m_callBack.Box()->isChecked(),
                                .date = m_callBackDate.GetDate(),
                                .loadedDate = m_loadedCallBack};
    bool bChanged = false;
    const bool bDone = SaveContactCallBack(m_record, choice, bChanged);
    // Merged before the result is checked, so a change made before a failure still counts. Once
    // set, the flag stays set through later saves.
    m_bCallBackChanged = m_bCallBackChanged || bChanged;
    if (!bDone)
        return false;
    // The speed-dial list follows the boxes; new entries set their flags in
    // the record, which is then written again.
    ContactPhonesDlg* phones = qobject_cast<ContactPhonesDlg*>(GetPage(PHONES_TAB));
    // An inactive phones page counts as having no changed captions.
    const bool bCaptionsChanged = phones && phones->IsActive() && phones->AreCaptionsChanged();
    bool bWrite = false;
    if (!Seam<ContactDialHook>::Get().SyncSpeedDial(m_record, m_loadedSpeedDial, bCaptionsChanged, bWrite))
        return false;
    // The record is written a second time only when SyncSpeedDial asked for it through bWrite.
    if (bWrite && m_record.Modify() != kDbOk)
        return false;
    // The dialog can save more than once, so the next save must compare with the flags as they are
    // now and not as they were first loaded.
    for (int n = 0; n < PHONE_SETUP_COUNT; ++n)
        m_loadedSpeedDial[static_cast<std::size_t>(n)] = m_record.IsSpeedDial(n);
    return true;
}

// Handles the dialog's own three controls and leaves every other command to DbDialog.
void AddContactDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdCallBack) {
        UpdateCallBackControls();
        return;
    }
    if (command.id == kIdReminder) {
        OpenCallBackReminder();
        return;
    }
    if (command.id == kIdDial) {
        // The contact is saved first, so the dialler gets the numbers as edited; a failed save
        // means no call.
        if (SaveRecord(false))
            (void)DialContact(this, m_record);
        return;
    }
    DbDialog::OnUnhandledCommand(command);
}
