/*
 * Sets up, recognizes and creates to-do tables, and copies and deletes their rows together with
 * their reminders. A to-do holds the uid of its reminder row, which lives in the alerts table and
 * names the to-do in return, so both sides must be kept in step. The field formatters are shared
 * by the open volumes and counted by user. DeleteCompleted works through DeleteRecord, so a bulk
 * deletion takes the reminder rows too.
 */
#include "modules/todos/TodosVol.h"

#include "browser/links/LinkOps.h"
#include "db/DbProgress.h"
#include "db/FieldDesc.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/ReminderFldFmtr.h"
#include "modules/todos/TodosFormatters.h"
#include "modules/todos/TodosRec.h"
#include "platform/dbengine/DbSession.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

#include <memory>
#include <vector>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 205, 0);

// One set of formatters for all to-do volumes. The fields are given plain pointers to them, so the
// set has to last as long as a volume uses it.
struct SharedTodosObjects {
    int users = 0;
    std::unique_ptr<TodosPriorityFmtr> priority;
    std::unique_ptr<TodosStatusFmtr> status;
    std::unique_ptr<ReminderFldFmtr> reminder;
};

SharedTodosObjects& Shared()
{
    static SharedTodosObjects shared;
    return shared;
}

QString StripCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char(':'));
    return text;
}

}  // namespace

QString GetTodosTableName() { return QStringLiteral("TODOS"); }

TodosVol::TodosVol() { AcquireFormatters(); }

TodosVol::TodosVol(const QString& name)
    : FolderVol(name.isEmpty() ? GetTodosTableName() : name, FID_TODOS_UID, FID_TODOS_NOTES)
{
    AcquireFormatters();
}

// Gives back the share taken in the constructor; the last volume to go frees the formatters, and a
// later one makes them anew.
TodosVol::~TodosVol()
{
    SharedTodosObjects& shared = Shared();
    if (--shared.users == 0) {
        shared.priority.reset();
        shared.status.reset();
        shared.reminder.reset();
    }
}

void TodosVol::AcquireFormatters()
{
    SharedTodosObjects& shared = Shared();
    // Each constructor must come through here exactly once, as the destructor always takes one off
    // the count.
    if (shared.users++ == 0) {
        shared.priority = std::make_unique<TodosPriorityFmtr>();
        shared.status = std::make_unique<TodosStatusFmtr>();
        shared.reminder = std::make_unique<ReminderFldFmtr>(FID_TODOS_REMINDER, kReminderBitmapId);
    }
}

void TodosVol::SetupFields(bool bOpened)
{
    if (bOpened) {
        const SharedTodosObjects& shared = Shared();
        GetField(FID_TODOS_STATUS)->SetFmtr(shared.status.get());
        GetField(FID_TODOS_PRIORITY)->SetFmtr(shared.priority.get());
        GetField(FID_TODOS_REMINDER)->SetFmtr(shared.reminder.get());
    }
    FolderVol::SetupFields(bOpened);
    // Captions are left alone while bOpeningFolder is set. Otherwise the choice of default
    // captions in force at opening is kept beside them.
    if (bOpened && !bOpeningFolder) {
        SetFieldCaptions();
        bOpenedWithDefaultCaptions = bUseDefaultLabels;
    }
}

void TodosVol::SetFieldCaptions()
{
    if (!IsOpen())
        return;
    for (int n = 0; n < TodosRec::USER_LABELS_COUNT; ++n) {
        // The folder's own caption wins unless the defaults are asked for or it is empty; then the
        // INI or built-in caption serves.
        const QString own = bUseDefaultLabels ? QString() : GetCustomLabel(n);
        const QString text = own.isEmpty() ? TodosRec::GetUserLabel(n) : own;
        // Label n belongs to the field n places after the first check box, so the ten user fields
        // must stay consecutive and in caption order: label 2, "UserText 1:", goes to the third.
        GetField(static_cast<std::uint16_t>(FID_TODOS_USER_CHECKBOX1 + n))->SetLabel(StripCaption(text));
    }
}

QString TodosVol::GetDefaultUserLabel(int nLabel)
{
    if (nLabel < 0 || nLabel >= TodosRec::USER_LABELS_COUNT) {
        ReportError(kSite | __LINE__, "nLabel < TodosRec::USER_LABELS_COUNT");
        return QString();
    }
    return TodosRec::GetUserLabel(nLabel);
}

bool TodosVol::IsValidTable() { return IsValidSchemaTable(kTodosSchema); }

bool TodosVol::IsTodosTable(Volume& volume)
{
    return volume.NumFields() == TODOS_FIELD_COUNT
           && volume.GetField(FID_TODOS_UID)->GetName() == QLatin1String(kTodosSchemaFields[FID_TODOS_UID - 1].name);
}

bool TodosVol::IsTodosTable(const std::vector<DbFieldDesc>& fields)
{
    // The size is tested first so that the index below stays within the list. Field ids count from
    // 1 and the list from 0, hence the subtraction.
    return fields.size() == TODOS_FIELD_COUNT
           && fields[FID_TODOS_UID - 1].name == QLatin1String(kTodosSchemaFields[FID_TODOS_UID - 1].name);
}

QString TodosVol::GetDefaultName() { return GetTodosTableName(); }

bool TodosVol::Create() { return CreateFromSchema(kTodosSchema); }

bool TodosVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kTodosSchema, bOnlyMissing); }

DbResult TodosVol::DeleteRecord()
{
    // The record is read before the deletion because its reminder uid is needed afterwards, when
    // the row can no longer be read.
    TodosRec todo(*this);
    if (const DbResult r = todo.Read(); r != kDbOk)
        return r;
    // The to-do goes first, taking its links: one that cannot go (another
    // user holds it) keeps its reminder row. Then the plain delete of the row:
    // its owner is gone.
    const DbResult r = Volume::DeleteRecord();
    if (r == kDbOk)
        AlertsVol::DeleteRowOfDeletedOwner(todo.GetLong(FID_TODOS_REMINDER));
    // Sets the last result to that of the to-do itself, whatever the work on the reminder row left
    // there.
    GnLastDbResult = r;
    return r;
}

int TodosVol::CopyRecord(Record& source)
{
    // The copy is made without the source's reminder: were the reminder's
    // copy to fail, the copy would name the source's row (and delete it
    // with itself).
    Record scratch;
    // The reminder is cleared in a scratch buffer, so the source record keeps its own.
    scratch.Assign(source);
    if (scratch.SetLong(FID_TODOS_REMINDER, 0) != kDbOk)
        return GnLastDbResult;
    const int copied = FolderVol::CopyRecord(scratch);
    if (copied != 0)
        return copied;
    const std::int32_t reminder = source.GetLong(FID_TODOS_REMINDER);
    // Zero or less means the source has no reminder, and the plain copy is complete.
    if (reminder <= 0)
        return 0;
    TodosRec copy(*this);
    copy.Assign(GetRecord());
    AlertsVol alerts;
    if (!alerts.Open())
        return 0;   // the copy stands without a reminder
    // The to-do copy already exists at this point, so an error from here on concerns only its
    // reminder.
    int result = alerts.FindUid(reminder);
    if (result == 0) {
        AlertsRec row(alerts);
        result = row.Read();
        // The source's reminder is read into a buffer, pointed at the new to-do by uid and table
        // name, and inserted as a row of its own. If the source names row 57 and the insert yields
        // 80, the copy stores 80 and row 57 still serves the source.
        if (result == kDbOk)
            result = row.SetLong(AlertsVol::kObjectUid, copy.GetUid());
        if (result == kDbOk)
            result = row.SetFileName(GetName());
        if (result == kDbOk)
            result = row.Insert(false);
        if (result == kDbOk) {
            // The new uid is known only after the insert, so the copy is modified second, and the
            // link is made last, once both rows name each other.
            result = copy.SetLong(FID_TODOS_REMINDER, row.GetUid());
            if (result == kDbOk)
                result = copy.Modify();
            if (result == kDbOk)
                result = CreateLink(copy.GetLinkInfo(), row.GetLinkInfo(), true);
        }
    } else {
        result = 0;   // the source's reminder is gone: the copy has none
    }
    (void)alerts.Close();   // a short-lived cursor; a failure is reported inside
    // Announced only when a new reminder may be in place; the earlier returns skip it.
    if (result == 0) {
        NotifyAgendaChanged(nullptr);
        NotifyAlertsChanged();
    }
    return result;
}

int TodosVol::DeleteCompleted()
{
    // The completed to-dos are found first, then deleted by uid: a deletion
    // moves the cursor, so the walk and the deletions do not share it.
    std::vector<std::int32_t> completed;
    TodosRec todo(*this);
    // A row that cannot be read is passed over and the walk goes on.
    for (DbResult r = First(); r == kDbOk; r = Next())
        if (todo.Read() == kDbOk && todo.GetShort(FID_TODOS_STATUS) == kTodoCompleted)
            completed.push_back(todo.GetUid());
    if (completed.empty())
        return 0;
    const auto busy = Seam<DbProgress>::Get().BeginBusy(QStringLiteral("Deleting %ld completed To-Do item(s)."));
    int deleted = 0;
    for (std::int32_t uid : completed) {
        if (busy->IsCancelled())
            break;
        // DeleteRecord works on the current row, so FindUid must come first. The first failure
        // ends the run: with three found and the second held by another user, one is deleted and 1
        // is returned.
        if (FindUid(uid) != 0 || DeleteRecord() != kDbOk)
            break;
        ++deleted;
        busy->Step();
    }
    return deleted;
}
