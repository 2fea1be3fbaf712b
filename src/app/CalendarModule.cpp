/*
 * Builds the ViewModule records through which the application reaches the calendar, the activity
 * list, the reminders and the to-do list. Each function first registers its menus or list module,
 * then fills in factories for document, view and volume, a describer for linked records and a
 * record dialog. The drop handlers behind the calendar and to-do modules take the command id of a
 * button and the dropped rows, and answer false when the drop is not theirs, is cancelled or
 * fails.
 */
#include "app/CalendarModule.h"

#include "browser/base/RecordRowsMime.h"
#include "browser/links/LinkOps.h"
#include "folders/SelectFolderDlg.h"
#include "modules/calendar/ActivityListModule.h"
#include "modules/calendar/ActivityOperations.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CustomAgendaView.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/list/RemindersListModule.h"
#include "modules/todos/TodosModule.h"
#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosSetupDlg.h"
#include "modules/todos/TodosVol.h"
#include "util/ResString.h"

namespace {

// The To-Do List's command of the whole program: its setup dialog.
constexpr CommandRow<MainApp> kTodoListCommands[] = {
    {.id = 4808,   // To-Do List Setup; OK stores the setting itself
     .run = [](MainApp& app) { (void)TodosSetupDlg(app.GetMainWnd()).Execute(); }},
};

// Rows dropped on the module bar's calendar buttons: on Calendar or Activity
// List a new activity of the chosen calendar for today, one hour from now;
// activities on the reminder buttons their reminder step, a missing reminder
// made at once.
bool DropRowsOnCalendarButton(unsigned commandId, const RecordRows& rows, QWidget* parent)
{
    constexpr std::int16_t kCalendarViewType = 3;
    // These two ids ask for a target calendar and accept rows of any view type at this point. A
    // cancelled folder dialog or a table that does not open ends the drop with nothing made.
    if (commandId == 4779 || commandId == 4780) {
        SelectFolderDlg dlg(parent, kCalendarViewType, 4878, LoadResString(4878), LoadResString(4879),
                            QStringLiteral("Calendar"));
        if (!dlg.Execute())
            return false;
        AgendaVol agenda(dlg.GetFileName());
        if (!agenda.Open())
            return false;
        ActivityOperations operations;
        // One hour from now, on the day that hour falls on (after 23:00, tomorrow).
        const ActivityMoment at = NewActivityMoment(0);
        // The result is kept until the agenda has been closed, so the table is closed whether or
        // not the activities were made.
        const bool bMade = operations.DropRecordsOnCalendar(agenda, rows, at.date, at.start, false, false);
        (void)agenda.Close();
        return bMade;
    }
    // Any other command id comes here, and it works on existing activities, so rows of another
    // view type are turned away.
    if (rows.viewType != kCalendarViewType)
        return false;
    // The rows name the table they were dragged from, so no folder is asked for; the path is
    // resolved to the file before the agenda is opened.
    AgendaVol agenda(ResolveLinkFile(kCalendarViewType, rows.tablePath));
    if (!agenda.Open())
        return false;
    ActivityOperations operations;
    const bool bDone = operations.EditSelectedActivityReminders(agenda, rows.uids, true);
    (void)agenda.Close();
    return bDone;
}

}  // namespace

ViewModule CalendarViewModule()
{
    ViewModule module;
    module.makeDocument = [] { return std::make_unique<AgendaDoc>(); };
    RegisterCalendarMenus();
    module.makeView = MakeCalendarView;
    module.makeVolume = [](const QString& tableName) -> std::unique_ptr<Volume> {
        return std::make_unique<AgendaVol>(tableName);
    };
    module.describeRecord = [](Record& record) { return BuildActivityLinkInfo(record); };
    // The table is checked first, and the dialog runs only when it is an agenda table. For any
    // other table the answer is false.
    module.runRecordDialog = [](Volume& table, bool bNew, const LinkInfo* link, QWidget* parent) {
        return AgendaVol::IsAgendaTable(table) && AddAgendaDlg::RunOnTable(table, bNew, link, parent);
    };
    module.dropRecordRows = DropRowsOnCalendarButton;
    return module;
}

ViewModule ActivityListViewModule()
{
    const ActivityListModule list = RegisterActivityListModule();
    // Starts from the calendar's module and replaces only document, view and frame. Volume
    // factory, record describer, record dialog and drop handler stay the calendar's, so a change
    // to those in CalendarViewModule reaches this list too.
    ViewModule module = CalendarViewModule();
    module.makeDocument = list.makeDocument;
    module.makeView = list.makeView;
    module.makeFrame = list.makeFrame;
    return module;
}

ViewModule RemindersViewModule()
{
    const RemindersListModule list = RegisterRemindersListModule();
    ViewModule module;
    module.makeDocument = list.makeDocument;
    module.makeView = list.makeView;
    module.makeVolume = [](const QString& tableName) -> std::unique_ptr<Volume> {
        return std::make_unique<AlertsVol>(tableName);
    };
    module.describeRecord = [](Record& record) {
        // The record arrives as the general type, so its volume is checked before a reminder row
        // is built on it. A record of any other volume gives an empty LinkInfo.
        auto* table = dynamic_cast<AlertsVol*>(record.GetVolume());
        if (!table)
            return LinkInfo();
        // The typed row is made on the same volume and takes over the record's contents, since
        // GetLinkInfo is called on an AlertsRec.
        AlertsRec row(*table);
        row.Assign(record);
        return row.GetLinkInfo();
    };
    module.runRecordDialog = RunReminderRecordDialog;
    return module;
}

namespace {

// To-dos dropped on the Reminders or Create-a-reminder button: the list's
// Reminder command on the active to-do.
bool DropTodosOnReminderButton(unsigned commandId, const RecordRows& rows, QWidget* parent)
{
    // The test for empty uids must stay ahead of the next statement, where front() needs at least
    // one element.
    if ((commandId != 4783 && commandId != 4789) || rows.viewType != 1 || rows.uids.empty())
        return false;
    // The dialog takes one to-do: the active one when its uid is above 0, otherwise the first
    // dropped. With activeUid 0 and uids 12 and 15 it opens for 12.
    return RunTodoReminderDialog(rows.tablePath, rows.activeUid > 0 ? rows.activeUid : rows.uids.front(), parent);
}

}  // namespace

ViewModule TodoListViewModule()
{
    const TodosModule todos = RegisterTodosModule();
    ViewModule module;
    module.makeDocument = todos.makeDocument;
    module.makeView = todos.makeView;
    module.makeFrame = todos.makeFrame;
    module.makeVolume = [](const QString& tableName) -> std::unique_ptr<Volume> {
        return std::make_unique<TodosVol>(tableName);
    };
    module.describeRecord = [](Record& record) { return BuildTodoLinkInfo(record); };
    module.runRecordDialog = RunTodoRecordDialog;
    module.commands = kTodoListCommands;
    module.dropRecordRows = DropTodosOnReminderButton;
    return module;
}
