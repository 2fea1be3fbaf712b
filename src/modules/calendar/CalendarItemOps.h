#pragma once
// The operations behind the commands on a calendar item: an activity, or a
// call back or birthday (a reminder row naming a contact by "_Object Uid"
// and the contact table by "_File Name"). The Calendar window, the main
// frame's drops and the reminders lists share them.
//
// A reminder's "_File Name" is outside input (the reminders table is shared):
// it is resolved as a link's table file is, inside the data, private and
// folder directories only; any other name is refused before a table opens.
#include "browser/links/LinkInfo.h"

#include <cstdint>
#include <optional>

#include "modules/contacts/ContactVol.h"
#include "modules/reminders/AlertsRec.h"

class AgendaVol;
class AlertsVol;
class QString;
class QWidget;

// The shared reminders table standing on the uid, the row read into rec.
// False for uid 0, without the table, or when the uid is not there (after
// "Unable to locate reminder %ld.").
bool FindReminder(std::int32_t uid, std::optional<AlertsRec>& rec);
// The contact table a reminder's stored file name names: the resolved path,
// none when the name leads outside the allowed directories or to no file.
std::optional<QString> ResolveReminderContactFile(const QString& stored);
// The contact of the reminder (uid 0: the reminders table's current row):
// contact made on its table and standing on it; link filled when given.
// False when not found ("Unable to locate contact record %ld.") and, with
// no message, when the table is refused or does not open.
bool FindReminderContact(std::int32_t reminderUid, std::optional<ContactVol>& contact, LinkInfo* link);

// Set Hook: clears a set hook, or makes the record the hook; the date bar
// shows it.
void ToggleHook(const LinkInfo& record);
// Link to Hook: nothing without a hook; the hook's own record is refused
// with "Cannot set a link to itself."; else a link from the hook.
void LinkToCurrentHook(const LinkInfo& record);
// The link descriptor of the item: the reminders table's current row's
// contact (bReminder), else the agenda's current activity.
bool GetAgendaItemLinkInfo(LinkInfo& out, AgendaVol& agenda, bool bReminder);

// The contact of a call back (kind 2) or birthday (kind 1) in the contact
// dialog; the contacts, reminders and calendars are told of what it saved.
void EditReminderContact(std::int32_t reminderUid, int kind, QWidget* parent);
// The contact of a call back or birthday dialled on a phone the user picks.
void DialReminderContact(std::int32_t reminderUid, QWidget* parent);
// The notes of the agenda's current activity in the notes editor (32000
// characters); the calendars are told when they changed.
void EditActivityNotes(AgendaVol& agenda, const QString& title, QWidget* parent);
// The reminder of the item: a call back's or birthday's in the Reminder
// dialog (bReminder; the reminders table standing on it), else the agenda's
// current activity at its reminder page, or with bQuick and no reminder
// yet its default reminder. True when something changed.
bool EditActivityReminder(AgendaVol& agenda, bool bReminder, bool bQuick, QWidget* parent);
// A call back's or birthday's reminder: the row the reminders table stands
// on in the Reminder dialog. True when the dialog saved it.
bool EditReminderItem(AlertsVol& alerts, QWidget* parent);
// A call back or birthday deleted from the calendar as the reminders list
// deletes it (DeleteReminderRowWithConfirm): the reminder rows go, the
// contact stays. The kind is the row's own type.
bool DeleteReminderItem(std::int32_t reminderUid, int kind, QWidget* parent);
// The reminders table's current row after its question ("Delete this call
// back?", "... birthday?", "... reminder?"), or for a member of a series after
// the series choice: this row, all of the series or its members still ahead.
// With pbDeferred a deletion of this row alone is left to the caller
// (*pbDeferred set, false answered). True when rows were deleted; nobody is
// told.
bool DeleteReminderRowWithConfirm(AlertsVol& table, bool* pbDeferred, QWidget* parent);
