/*
 * Carries out the calendar's actions on a single item, which is either an activity in an agenda
 * table or a row of the reminders table standing for a call back, birthday or other reminder. Most
 * functions work on the row their table is currently positioned on, so a lookup such as
 * FindReminder must come before the step that uses it. Contact items are reached through the file
 * name and uid stored in the reminder row. After a successful change the affected windows are
 * notified.
 */
#include "modules/calendar/CalendarItemOps.h"

#include "browser/links/LinkOps.h"
#include "browser/view/BrowseLinkCommands.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/ActivityOperations.h"
#include "modules/calendar/DeleteSeriesChoiceDlg.h"
#include "modules/calendar/ReminderDlg.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactDialogRunner.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactView.h"
#include "db/Blob.h"
#include "notes/RecordNotesDlg.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/ReminderRows.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QFileInfo>

namespace {

constexpr unsigned kLinkToItselfId = 5094;     // "Cannot set a link to itself."
constexpr unsigned kNoReminderId = 5092;       // "Unable to locate reminder %ld."
constexpr unsigned kNoContactId = 5095;        // "Unable to locate contact record %ld."
constexpr unsigned kDeleteBirthdayId = 5097;   // "Delete this birthday?"
constexpr unsigned kDeleteCallBackId = 5098;   // "Delete this call back?"
constexpr unsigned kDeleteReminderId = 5106;   // "Delete this reminder?"
constexpr int kContactViewType = 0;

}   // namespace

// A uid of 0 means no reminder and fails without a message, while a uid that is not found is
// reported. On success the shared reminders table is left positioned on the row, which
// DeleteReminderItem depends on.
bool FindReminder(std::int32_t uid, std::optional<AlertsRec>& rec)
{
    AlertsVol* alerts = uid != 0 ? GetAlertsVol() : nullptr;
    if (!alerts)
        return false;
    if (alerts->FindUid(uid) != 0) {
        WarningBox(kNoReminderId, static_cast<long>(uid));
        return false;
    }
    rec.emplace(*alerts);
    return rec->Read() == kDbOk;
}

std::optional<QString> ResolveReminderContactFile(const QString& stored)
{
    const QString path = ResolveLinkFile(kContactViewType, stored);
    // The name comes from a stored row, so it must resolve to an existing file in a permitted
    // place before a table is opened on it.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !IsAllowedLinkPath(path))
        return std::nullopt;
    return path;
}

// A reminderUid of 0 means the row the shared reminders table already stands on. On success the
// caller's contact table is open and positioned on the contact; link may be null when only the
// table is wanted.
bool FindReminderContact(std::int32_t reminderUid, std::optional<ContactVol>& contact, LinkInfo* link)
{
    AlertsVol* alerts = GetAlertsVol();
    if (!alerts)
        return false;
    std::optional<AlertsRec> reminder;
    if (reminderUid == 0) {
        reminder.emplace(*alerts);
        if (reminder->Read() != kDbOk)
            return false;
    } else if (!FindReminder(reminderUid, reminder)) {
        return false;
    }
    const std::optional<QString> file = ResolveReminderContactFile(reminder->GetString(AlertsVol::kFileName));
    if (!file)
        return false;
    contact.emplace(*file);
    if (!contact->Open())
        return false;
    const std::int32_t contactUid = reminder->GetLong(AlertsVol::kObjectUid);
    if (contact->FindUid(contactUid) != 0) {
        WarningBox(kNoContactId, static_cast<long>(contactUid));
        return false;
    }
    // Filled in while the contact is still current, because a caller such as GetAgendaItemLinkInfo
    // keeps the link and lets the table go.
    if (link) {
        ContactRec rec(*contact);
        if (rec.Read() != kDbOk)
            return false;
        *link = rec.GetLinkInfo();
    }
    return true;
}

// The record matters only when no hook is set. With one set, the call clears it, even if it
// belongs to another record.
void ToggleHook(const LinkInfo& record)
{
    if (AnyCurrentHook())
        ClearCurrentHook();
    else
        SetCurrentHook(record);
    UpdateHookStatus();
}

void LinkToCurrentHook(const LinkInfo& record)
{
    if (!AnyCurrentHook())
        return;
    if (record.IsSame(GetCurrentHook())) {
        ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(), LoadResString(kLinkToItselfId));
        return;
    }
    (void)CreateLinkToHook(record, true);
}

bool GetAgendaItemLinkInfo(LinkInfo& out, AgendaVol& agenda, bool bReminder)
{
    // For a reminder item the link is that of its contact, not of the reminder row, and the agenda
    // table is not used.
    if (bReminder) {
        std::optional<ContactVol> contact;
        return FindReminderContact(0, contact, &out);
    }
    AgendaRec activity(agenda);
    if (activity.Read() != kDbOk)
        return false;
    out = activity.GetLinkInfo();
    return true;
}

namespace {

constexpr int kNotesLimit = 32000;

// One reminder item can show up in contact, reminder and calendar windows, so all three are told.
void NotifyReminderItemChanged()
{
    NotifyContactsChanged(0);
    NotifyAlertsChanged();
    NotifyAgendaChanged(nullptr);
}

}   // namespace

void EditReminderContact(std::int32_t reminderUid, int kind, QWidget* parent)
{
    // A birthday opens the contact on the page that holds it; a call back
    // keeps the page the user last chose.
    constexpr int kPersonalPage = 1;
    constexpr int kNoPresetPage = 5;
    std::optional<ContactVol> contact;
    if (!FindReminderContact(reminderUid, contact, nullptr))
        return;
    // Kind 1 is a birthday and opens page 1; any other kind passes 5, which presets no page.
    const int page = kind == 1 ? kPersonalPage : kNoPresetPage;
    if (Seam<ContactDialogRunner>::Get().RunContactTableDialog(*contact, false, nullptr, page, parent))
        NotifyReminderItemChanged();
}

void DialReminderContact(std::int32_t reminderUid, QWidget* parent)
{
    std::optional<ContactVol> contact;
    if (!FindReminderContact(reminderUid, contact, nullptr))
        return;
    ContactRec rec(*contact);
    if (rec.Read() == kDbOk)
        (void)DialContact(parent, rec);
}

void EditActivityNotes(AgendaVol& agenda, const QString& title, QWidget* parent)
{
    AgendaRec activity(agenda);
    // A table without a notes field has nothing to edit, so the call ends quietly.
    if (activity.Read() != kDbOk || !agenda.HasBlob())
        return;
    Blob notes(activity, agenda.BlobField());
    if (RecordNotesDlg::Run(parent, notes, title, kNotesLimit, false))
        NotifyAgendaChanged(nullptr);
}

bool EditReminderItem(AlertsVol& alerts, QWidget* parent)
{
    AlertsRec row(alerts);
    if (row.Read() != kDbOk)
        return false;
    // The dialog finds its row by uid, so the current row is read first to learn it.
    ReminderDlg dialog(parent, alerts, row.GetUid());
    if (!dialog.Execute())
        return false;
    NotifyReminderItemChanged();
    return true;
}

bool EditActivityReminder(AgendaVol& agenda, bool bReminder, bool bQuick, QWidget* parent)
{
    if (bReminder) {
        AlertsVol* alerts = GetAlertsVol();
        return alerts && EditReminderItem(*alerts, parent);
    }
    AgendaRec activity(agenda);
    if (activity.Read() != kDbOk)
        return false;
    // The quick way only adds a reminder where there is none. With bQuick set, a Reminder field of
    // 0 gets the default reminder at once, while a field of 12 opens the dialog on the existing
    // one.
    if (!bQuick || activity.GetLong(FID_AGENDA_REMINDER) != 0)
        return ActivityOperations::EditActivityAtReminderPage(activity);
    if (!AddDefaultActivityReminder(activity, true))
        return false;
    NotifyAlertsChanged();
    NotifyAgendaChanged(nullptr);
    return true;
}

bool DeleteReminderItem(std::int32_t reminderUid, int kind, QWidget* parent)
{
    (void)kind;   // the row's type chooses the question
    std::optional<AlertsRec> row;
    // Positions the shared table on the row; the deletion below reads the current row of that same
    // table, so this must come first.
    if (!FindReminder(reminderUid, row))
        return false;
    AlertsVol* alerts = GetAlertsVol();
    // With no deferred flag passed, a confirmed single row is deleted inside the call, so false
    // means cancelled or failed.
    if (!alerts || !DeleteReminderRowWithConfirm(*alerts, nullptr, parent))
        return false;
    NotifyReminderItemChanged();
    return true;
}

// Returns true once the deletion is done here. False with *pbDeferred set means the user agreed
// but the caller must delete the current row; false with it clear means cancelled or unreadable.
bool DeleteReminderRowWithConfirm(AlertsVol& table, bool* pbDeferred, QWidget* parent)
{
    AlertsRec row(table);
    if (row.Read() != kDbOk)
        return false;
    if (pbDeferred)
        *pbDeferred = false;
    const std::int32_t series = row.GetRecurringUid();
    bool bDeleteThis = false;
    // The choice is offered only when the row is marked recurring and also names a series; a row
    // with series uid 0 gets the plain question.
    if (row.GetShort(AlertsVol::kRecurring) != 0 && series != 0) {
        DeleteSeriesChoiceDlg choice(parent, row.GetType() == kReminderBirthday
                                                 ? DeleteSeriesChoiceDlg::kBirthdaysTemplateId
                                                 : DeleteSeriesChoiceDlg::kRemindersTemplateId);
        if (!choice.Execute())
            return false;
        // Only this branch leaves the current row to be deleted below. The other choices remove
        // rows by series uid, then refresh the table because its rows have changed under it.
        if (choice.GetChoice() == DeleteSeriesChoiceDlg::kCurrentOnly) {
            bDeleteThis = true;
        } else {
            // The series goes by its uid, whether or not its first row is still there.
            (void)DeleteRecurringReminders(series, choice.GetChoice() == DeleteSeriesChoiceDlg::kAllUpcoming);
            (void)table.Refresh();
        }
    } else {
        const unsigned question = row.GetType() == kReminderPhoneCall  ? kDeleteCallBackId
                                  : row.GetType() == kReminderBirthday ? kDeleteBirthdayId
                                                                       : kDeleteReminderId;
        // No is the default button, so pressing Enter by habit deletes nothing.
        if (ShowMessageBox(MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION, AppIdentity::Title(),
                           LoadResString(question))
            != IDYES)
            return false;
        bDeleteThis = true;
    }
    // The series has been dealt with above, so deleting the current row as well would hit a row
    // outside the user's choice.
    if (!bDeleteThis)
        return true;
    // A caller that passes the flag does the deletion itself, so the row is left untouched here.
    if (pbDeferred) {
        *pbDeferred = true;
        return false;
    }
    return table.DeleteRecord() == kDbOk;
}
