// To-dos: the status shown against today, the table's formatters (a
// priority out of range), deleting and copying with reminders (a copy never
// names the source's row), deleting the completed ones, the reminders' owner
// bookkeeping of to-dos, the dialog's defaults and its reminder, the view's
// reload when the date changes and its commands; and two processes on one
// to-do list: one holding a to-do, the other refused, then seeing the change.
#include "CalendarFixture.h"

#include "browser/layout/LayoutVol.h"
#include "browser/view/TableGrid.h"
#include "folders/MDIFolderBrowser.h"
#include "modules/todos/TodosModule.h"
#include "db/FieldDesc.h"
#include "db/formatters/FieldFmtr.h"
#include "framework/base/CommandAction.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/ReminderCtls.h"
#include "modules/reminders/ReminderOwners.h"
#include "modules/reminders/ReminderOwnersByKind.h"
#include "modules/reminders/ReminderTimes.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/Profile.h"
#include "modules/todos/AddTodosDlg.h"
#include "modules/todos/TodoReminderOwners.h"
#include "modules/todos/TodoStatus.h"
#include "modules/todos/TodosDoc.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosPages.h"
#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosSettings.h"
#include "modules/todos/TodosView.h"
#include "modules/todos/TodosVol.h"
#include "db/RecordLock.h"
#include "platform/dbengine/DbSession.h"
#include "platform/grid/GridModel.h"
#include "support/GuiDriver.h"
#include "support/HoldRecordLock.h"
#include "support/RecordingMessageBoxes.h"
#include "util/ChildProcess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <iostream>
#include <string>

namespace {

struct Todo {
    QString text = QStringLiteral("Send the offer");
    Date due = Date(3, 20, 2024);
    std::int16_t priority = kTodoPriorityMedium;
    std::int16_t status = kTodoPending;
};

// Keeps one to-do table open for each test on top of the calendar fixture. The base is set up
// first and torn down last, because the table and the reminder rows need the database it provides.
class TodosTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        m_todos.emplace(GetTodosTableName());
        ASSERT_TRUE(m_todos->Open());
    }
    void TearDown() override
    {
        if (m_todos) {
            // Closed by hand before the reset, so that the result of Close can be checked.
            EXPECT_EQ(m_todos->Close(), kDbOk);
        }
        m_todos.reset();
        CalendarFixture::TearDown();
    }
    TodosVol& Todos() { return *m_todos; }

    std::int32_t AddTodo(const Todo& t)
    {
        TodosRec rec(Todos());
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_TODOS_DESCRIPTION, t.text), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_TODOS_DUE_DATE, t.due), kDbOk);
        EXPECT_EQ(rec.SetShort(FID_TODOS_PRIORITY, t.priority), kDbOk);
        EXPECT_EQ(rec.SetShort(FID_TODOS_STATUS, t.status), kDbOk);
        // The uid is taken from the record after Insert, so these two steps must keep their order.
        // Insert reports success as 0.
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
    // Moves the table to the row before reading it, and skips the read if the row is not found.
    // The table stays on that row afterwards; tests rely on this when they call DeleteRecord right
    // after it.
    bool ReadTodo(std::int32_t uid, TodosRec& rec) { return Todos().FindUid(uid) == 0 && rec.Read() == kDbOk; }
    // Gives a stored to-do a reminder and returns the uid of the reminder's row, 0 if the to-do
    // names none.
    std::int32_t WithReminder(std::int32_t uid)
    {
        TodosRec rec(Todos());
        EXPECT_TRUE(ReadTodo(uid, rec));
        EXPECT_TRUE(SetTodoReminder(Alerts(), rec, rec.GetLinkInfo(), 1, kLeadDays, true, QString(), false,
                                    Date(3, 20, 2024), TimeOf(9), 0, QString()));
        // Read a second time, so that the uid returned is the one stored with the to-do and not
        // one merely left in memory.
        EXPECT_TRUE(ReadTodo(uid, rec));
        return rec.GetLong(FID_TODOS_REMINDER);
    }
    // Walks the whole table and returns the uids in table order. Rows with an empty description
    // are passed over, so a test can compare the list directly with the to-dos it added.
    std::vector<std::int32_t> TodoUids()
    {
        std::vector<std::int32_t> uids;
        TodosRec rec(Todos());
        (void)Todos().Refresh();
        for (DbResult r = Todos().First(); r == kDbOk; r = Todos().Next())
            if (rec.Read() == kDbOk && !rec.GetString(FID_TODOS_DESCRIPTION).isEmpty())
                uids.push_back(rec.GetUid());
        return uids;
    }
    // Gives the text a user would see for a field, by way of the field's active formatter, which
    // may differ from the stored value: a stored kTodoPending due on 14 March reads "Overdue" on
    // 15 March.
    QString Shown(std::int32_t uid, std::uint16_t field)
    {
        TodosRec rec(Todos());
        EXPECT_TRUE(ReadTodo(uid, rec));
        return Todos().GetField(field)->GetActiveFmtr().GetText(rec, field);
    }

    // Optional because the table's name is given at construction: SetUp makes it late, and the
    // view tests replace it with one on the list their window shows.
    std::optional<TodosVol> m_todos;
    // Answers message boxes from its answers list and keeps the boxes shown, so that tests can
    // count them by their text.
    RecordingMessageBoxes m_boxes;
};

// Today is passed in, so this needs neither a clock nor a table. A stored 2 stays completed
// whatever the date; the other stored values tried, even 7 and -1, go by the due date alone.
TEST(TodoStatus, FollowsTheStoredStatusTheDueDateAndToday)
{
    const Date today(3, 15, 2024);
    // A to-do without a due date can't be late, so the null day must not be compared as if it were
    // a very early one.
    const Date none(Date::kNullDayNumber);
    struct Case {
        std::int16_t stored;
        Date due;
        std::int16_t shown;
    };
    // The boundary is the due day itself: due on 15 March is still pending on 15 March, and due on
    // 14 March is overdue.
    const Case cases[] = {
        {0, today - 1, kTodoOverdue}, {0, today, kTodoPending},    {0, today + 1, kTodoPending},
        {1, today - 1, kTodoOverdue}, {1, today, kTodoPending},    {1, none, kTodoPending},
        {2, today - 1, kTodoCompleted}, {2, today, kTodoCompleted}, {2, none, kTodoCompleted},
        {7, today - 30, kTodoOverdue}, {-1, today + 3, kTodoPending},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownTodoStatus(c.stored, c.due, today), c.shown) << c.stored << " " << c.due.GetDayNumber();
}

// The stored numbers stay as they are and the formatters choose the words. A priority past the
// last choice, here 9, is shown as the last one, "Low".
TEST_F(TodosTest, TheTableHasItsSchemaAndShowsStatusAndPriority)
{
    EXPECT_EQ(Todos().NumFields(), TODOS_FIELD_COUNT);
    EXPECT_TRUE(TodosVol::IsTodosTable(Todos()));
    const std::int32_t late = AddTodo({.due = Date(3, 14, 2024), .priority = kTodoPriorityHigh});
    const std::int32_t today = AddTodo({.text = "Today", .due = Date(3, 15, 2024), .priority = 9});
    // Due two weeks ago but completed, so the date must not turn it into "Overdue".
    const std::int32_t done = AddTodo({.text = "Done", .due = Date(3, 1, 2024), .priority = -3, .status = kTodoCompleted});
    EXPECT_EQ(Shown(late, FID_TODOS_STATUS), QStringLiteral("Overdue"));
    EXPECT_EQ(Shown(today, FID_TODOS_STATUS), QStringLiteral("Pending"));
    EXPECT_EQ(Shown(done, FID_TODOS_STATUS), QStringLiteral("Completed"));
    EXPECT_EQ(Shown(late, FID_TODOS_PRIORITY), QStringLiteral("High"));
    EXPECT_EQ(Shown(today, FID_TODOS_PRIORITY), QStringLiteral("Low"));
    // A negative priority is no choice: never an index before the texts.
    EXPECT_EQ(Shown(done, FID_TODOS_PRIORITY), QStringLiteral("Unknown"));
    // The day turns: Pending becomes Overdue without a write.
    m_clock.Advance(14 * 3600 * 1000);
    // The row was due on 15 March and the clock now stands on 16 March. Its stored status is still
    // kTodoPending, so the formatter has to work the word out when it is asked.
    EXPECT_EQ(Shown(today, FID_TODOS_STATUS), QStringLiteral("Overdue"));
}

// Copies a to-do with a reminder into a second table, then deletes the copy and the source in
// turn, checking after each step which reminder rows are left.
TEST_F(TodosTest, DeletingATodoTakesItsReminderAndACopyHasItsOwn)
{
    const std::int32_t source = AddTodo({});
    const std::int32_t sourceRow = WithReminder(source);
    ASSERT_NE(sourceRow, 0);
    TodosVol other(QStringLiteral("WORK"));
    ASSERT_TRUE(other.Open());
    TodosRec rec(Todos());
    ASSERT_TRUE(ReadTodo(source, rec));
    ASSERT_EQ(other.CopyRecord(rec), 0);
    TodosRec copy(other);
    ASSERT_EQ(other.Refresh(), kDbOk);
    // Stops with the copy still loaded in the record. WORK holds a single to-do with text, so the
    // first row with a description is the one just copied.
    for (DbResult r = other.First(); r == kDbOk; r = other.Next())
        if (copy.Read() == kDbOk && !copy.GetString(FID_TODOS_DESCRIPTION).isEmpty())
            break;
    const std::int32_t copyRow = copy.GetLong(FID_TODOS_REMINDER);
    EXPECT_NE(copyRow, 0);
    EXPECT_NE(copyRow, sourceRow);
    // One row for each to-do. Were the row shared, there would be one, and deleting the copy would
    // take the source's reminder away.
    EXPECT_EQ(OwnedRows().size(), 2u);
    // Deleting the copy takes only its own row.
    ASSERT_EQ(other.FindUid(copy.GetUid()), 0);
    // DeleteRecord takes no uid but deletes the row the table stands on, which is why a find comes
    // before it.
    ASSERT_EQ(other.DeleteRecord(), kDbOk);
    EXPECT_EQ(OwnedRows(), std::vector<std::int32_t>{sourceRow});
    ASSERT_TRUE(ReadTodo(source, rec));
    ASSERT_EQ(Todos().DeleteRecord(), kDbOk);
    EXPECT_TRUE(OwnedRows().empty());
    // The fixture closes only its own table, so the test closes the second one.
    EXPECT_EQ(other.Close(), kDbOk);
}

// The source still names a reminder row that no longer exists. The copy must end with 0, and not
// with the dead uid.
TEST_F(TodosTest, ACopyWhoseReminderIsGoneNamesNone)
{
    const std::int32_t source = AddTodo({});
    const std::int32_t sourceRow = WithReminder(source);
    ASSERT_EQ(Alerts().FindUid(sourceRow), 0);
    // Naming the base class bypasses any override in the reminder table, so just the row goes and
    // the to-do keeps its uid. That makes the dangling reference this test needs.
    ASSERT_EQ(Alerts().Volume::DeleteRecord(), kDbOk);
    TodosVol other(QStringLiteral("WORK"));
    ASSERT_TRUE(other.Open());
    TodosRec rec(Todos());
    ASSERT_TRUE(ReadTodo(source, rec));
    ASSERT_EQ(other.CopyRecord(rec), 0);
    TodosRec copy(other);
    ASSERT_EQ(other.Refresh(), kDbOk);
    for (DbResult r = other.First(); r == kDbOk; r = other.Next())
        if (copy.Read() == kDbOk && !copy.GetString(FID_TODOS_DESCRIPTION).isEmpty())
            break;
    // Makes sure the loop stopped on the copy; a record from a blank row could hold 0 as well and
    // pass the next check for the wrong reason.
    ASSERT_EQ(copy.GetString(FID_TODOS_DESCRIPTION), QStringLiteral("Send the offer"));
    EXPECT_EQ(copy.GetLong(FID_TODOS_REMINDER), 0);
    EXPECT_EQ(other.Close(), kDbOk);
}

// The result is the number of to-dos deleted: 0 for an empty table, then 2 of the three added. One
// completed to-do has a reminder and the other has none, so both kinds pass through.
TEST_F(TodosTest, DeleteCompletedTakesOnlyTheCompletedOnes)
{
    EXPECT_EQ(Todos().DeleteCompleted(), 0);
    const std::int32_t open = AddTodo({.text = "Open"});
    const std::int32_t done = AddTodo({.text = "Done", .status = kTodoCompleted});
    (void)WithReminder(done);
    (void)AddTodo({.text = "Also done", .status = kTodoCompleted});
    EXPECT_EQ(Todos().DeleteCompleted(), 2);
    EXPECT_EQ(TodoUids(), std::vector<std::int32_t>{open});
    // The reminder of the completed to-do went with it, and the open one never had any.
    EXPECT_TRUE(OwnedRows().empty());
}

// Here the change starts from the reminder: a new date on its row moves the to-do's due date, and
// deleting the row clears the to-do's reference to it.
TEST_F(TodosTest, ATodosReminderRowDeletedOrMovedTakesTheTodoAlong)
{
    TodoReminderOwners todos;
    ReminderOwnersByKind owners(nullptr, &todos, nullptr);
    // Puts these owners in place for the length of the test, with to-dos as the one kind handled.
    // The scope is declared last and so ends first, before the objects it refers to are destroyed.
    SeamScope<ReminderOwners> scope(owners);
    const std::int32_t uid = AddTodo({});
    const std::int32_t rowUid = WithReminder(uid);
    AlertsRec row(Alerts());
    ASSERT_TRUE(ReadRow(rowUid, row));
    // The new date is set in the record only; the call below takes it from there and carries it to
    // the to-do, from 20 March to 2 April.
    ASSERT_EQ(row.SetDate(AlertsVol::kAlertDate, Date(4, 2, 2024)), kDbOk);
    EXPECT_EQ(UpdateOwnerOfReminder(row, false, true), kDbOk);
    TodosRec rec(Todos());
    ASSERT_EQ(Todos().Refresh(), kDbOk);
    ASSERT_TRUE(ReadTodo(uid, rec));
    EXPECT_EQ(rec.GetDate(FID_TODOS_DUE_DATE), Date(4, 2, 2024));
    // Brings the reminder table back to the row, since the deletion that follows acts on the
    // current one.
    ASSERT_TRUE(ReadRow(rowUid, row));
    ASSERT_EQ(Alerts().DeleteRecord(), kDbOk);
    ASSERT_EQ(Todos().Refresh(), kDbOk);
    ASSERT_TRUE(ReadTodo(uid, rec));
    EXPECT_EQ(rec.GetLong(FID_TODOS_REMINDER), 0);
}

TEST_F(TodosTest, TheUserLabelsComeFromTheSettingsOrTheBuiltInCaptions)
{
    EXPECT_EQ(TodosRec::GetUserLabel(0), QStringLiteral("UserCheckbox 1"));
    // One numbering runs through the checkboxes and the lists, so index 4 is already the first
    // list.
    EXPECT_EQ(TodosRec::GetUserLabel(4), QStringLiteral("UserList 1:"));
    ASSERT_TRUE(TodosRec::SetUserLabel(4, QStringLiteral("Project:")));
    // The settings key is "UserList 1" without the colon that the built-in caption ends in, while
    // the label is stored exactly as given.
    EXPECT_EQ(GetIniString(QStringLiteral("To-Do List"), QStringLiteral("UserList 1")), QStringLiteral("Project:"));
    EXPECT_EQ(TodosRec::GetUserLabel(4), QStringLiteral("Project:"));
    // With nothing in the settings, new to-dos get no automatic reminder.
    EXPECT_EQ(GetReminderForNewTodos(), 0);
}

// --- The dialog and the view -------------------------------------------

class TodosDialogTest : public TodosTest {
protected:
    void SetUp() override
    {
        TodosTest::SetUp();
        // The layout table is given its name before it is opened, and it has to be open before a
        // test makes a window.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    void TearDown() override
    {
        // The window goes first, while the layout table and the database its view works with are
        // still open.
        m_window.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        TodosTest::TearDown();
    }
    // The window as the template makes it; the to-do view inside.
    TodosView* Open()
    {
        m_window = std::make_unique<MDIFolderBrowser>();
        m_window->resize(800, 500);
        // A frame that can't be loaded gives a null view, as does a view of another type in the
        // cast below, so callers check the pointer before they use it.
        if (!m_window->LoadFrame(nullptr, std::make_unique<TodosDoc>(), RegisterTodosModule().makeView))
            return nullptr;
        m_window->show();
        return dynamic_cast<TodosView*>(m_window->GetBrowseView());
    }
    // Owns the window and with it the view that Open returns; that pointer is good only until this
    // is reset or Open is called again.
    std::unique_ptr<MDIFolderBrowser> m_window;
};

TEST_F(TodosDialogTest, ANewTodoStartsHighDueTodayAndGetsItsAutomaticReminder)
{
    // Set before the dialog is made, so that the new to-do starts with the automatic reminder.
    ASSERT_TRUE(SetReminderForNewTodos(1));
    // The second argument asks for a new to-do; the tests that edit an existing one pass false.
    AddTodosDlg dlg(Todos(), true, nullptr, false);
    dlg.Create();
    auto* priority = qobject_cast<QComboBox*>(dlg.Item(AddTodosDlg::kIdPriority));
    ASSERT_NE(priority, nullptr);
    EXPECT_EQ(priority->currentText(), QStringLiteral("High"));
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(dlg.Item(AddTodosDlg::kIdCompleted))->isChecked());
    PageTabDlg* dates = dlg.GetPage(AddTodosDlg::DATES_TAB);
    ASSERT_TRUE(dates->IsActive());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dates->Item(TodosDatesDlg::kIdDueOn))->isChecked());
    EXPECT_EQ(qobject_cast<QLabel*>(dates->Item(TodosDatesDlg::kIdEntered))->text(), Date(3, 15, 2024).Format());
    qobject_cast<QComboBox*>(dlg.Item(AddTodosDlg::kIdDescription))->setEditText(QStringLiteral("Call Ann"));
    // Saved without the Reminder page ever shown.
    ASSERT_TRUE(dlg.SaveRecord(true));
    const std::vector<std::int32_t> uids = TodoUids();
    ASSERT_EQ(uids.size(), 1u);
    TodosRec rec(Todos());
    ASSERT_TRUE(ReadTodo(uids[0], rec));
    EXPECT_EQ(rec.GetDate(FID_TODOS_DUE_DATE), Date(3, 15, 2024));
    EXPECT_EQ(rec.GetDate(FID_TODOS_ENTERED_DATE), Date(3, 15, 2024));
    EXPECT_EQ(rec.GetShort(FID_TODOS_STATUS), kTodoPending);
    const std::int32_t row = rec.GetLong(FID_TODOS_REMINDER);
    // The reminder comes from the setting alone, so saving must create its row even though nobody
    // visited the page for it.
    ASSERT_NE(row, 0);
    AlertsRec alert(Alerts());
    ASSERT_TRUE(ReadRow(row, alert));
    EXPECT_EQ(alert.GetOwnerType(), kOwnerTodo);
    // The text typed in the dialog becomes the reminder's message, so the row has to be filled
    // from the description as it is at saving.
    EXPECT_EQ(alert.GetString(AlertsVol::kMessage), QStringLiteral("Call Ann"));
    dlg.close();
}

TEST_F(TodosDialogTest, NoDueDateStoresTheNullDateAndDueOnResetsToToday)
{
    const std::int32_t uid = AddTodo({.due = Date(5, 1, 2024)});
    // The dialog edits the row the table stands on, so the to-do is found before the dialog is
    // made.
    ASSERT_EQ(Todos().FindUid(uid), 0);
    AddTodosDlg dlg(Todos(), false, nullptr, false);
    dlg.Create();
    PageTabDlg* dates = dlg.GetPage(AddTodosDlg::DATES_TAB);
    qobject_cast<QAbstractButton*>(dates->Item(TodosDatesDlg::kIdNoDueDate))->click();
    // The click sets the button, and the command is then handed to the page directly, so the test
    // does not depend on how a click travels to it.
    dates->OnCommand(CommandRecord{.id = TodosDatesDlg::kIdNoDueDate});
    ASSERT_TRUE(dlg.SaveRecord(true));
    TodosRec rec(Todos());
    ASSERT_TRUE(ReadTodo(uid, rec));
    EXPECT_TRUE(rec.GetDate(FID_TODOS_DUE_DATE).IsNull());
    EXPECT_EQ(Shown(uid, FID_TODOS_DUE_DATE), QStringLiteral("N/A"));
    qobject_cast<QAbstractButton*>(dates->Item(TodosDatesDlg::kIdDueOn))->click();
    dates->OnCommand(CommandRecord{.id = TodosDatesDlg::kIdDueOn});
    ASSERT_TRUE(dlg.SaveRecord(true));
    ASSERT_TRUE(ReadTodo(uid, rec));
    // Choosing a due date again starts from today, 15 March; the 1 May that the to-do had at first
    // is not brought back.
    EXPECT_EQ(rec.GetDate(FID_TODOS_DUE_DATE), Date(3, 15, 2024));
    dlg.close();
}

// OnDateTick compares the date with the one it last saw and answers true when they differ, which
// is when the rows have to be read again because Pending may have become Overdue.
TEST_F(TodosDialogTest, TheViewReadsItsRowsAgainWhenTheDateChanged)
{
    (void)AddTodo({});
    TodosView* opened = Open();
    ASSERT_NE(opened, nullptr);
    TodosView& view = *opened;
    EXPECT_FALSE(view.OnDateTick());   // the same day: nothing
    // The machine slept past midnight: no tick landed on 00:00, the date changed anyway.
    m_clock.SetNow(QDateTime(QDate(2024, 3, 17), QTime(7, 12)));
    EXPECT_TRUE(view.OnDateTick());
    // The call before has taken over 17 March as the date seen, so the same day does not cause a
    // second reload.
    EXPECT_FALSE(view.OnDateTick());
    // The clock set back a day is a change too.
    m_clock.SetNow(QDateTime(QDate(2024, 3, 16), QTime(7, 12)));
    EXPECT_TRUE(view.OnDateTick());
}

// Runs two commands on a selection of all rows, then deletes the completed ones, first refused and
// then confirmed in the message box.
TEST_F(TodosDialogTest, MarkCompletedAndPrioritiesChangeEverySelectedRow)
{
    TodosView* opened = Open();
    ASSERT_NE(opened, nullptr);
    TodosView& view = *opened;
    // The window's own to-do list (the first one it made).
    m_todos.reset();
    // The fixture's table now stands on the list the window shows. Otherwise AddTodo would write
    // to another list and the grid would never show the rows.
    m_todos.emplace(view.GetVolume().GetName());
    ASSERT_TRUE(m_todos->Open());
    const std::int32_t a = AddTodo({.text = "A", .due = Date(3, 1, 2024)});
    const std::int32_t b = AddTodo({.text = "B"});
    // The rows were added through the fixture's own table object, so the view has to read them
    // before they can be selected.
    view.Refresh();
    ASSERT_GE(view.Grid().NumRows(), 2);
    view.Grid().SelectAll();
    // Yes and OK for each of the two commands that follow, in the order the boxes appear.
    m_boxes.answers = {IDYES, IDOK, IDYES, IDOK};
    ASSERT_TRUE(view.OnCommand(CommandRecord{.id = 4815}));
    ASSERT_TRUE(view.OnCommand(CommandRecord{.id = TodosView::kCmdMarkCompleted}));
    (void)Todos().Refresh();
    for (std::int32_t uid : {a, b}) {
        EXPECT_EQ(Shown(uid, FID_TODOS_STATUS), QStringLiteral("Completed"));
        // Both rows began with medium priority and the status pending, so these texts show that
        // each command reached every selected row and not just the current one.
        EXPECT_EQ(Shown(uid, FID_TODOS_PRIORITY), QStringLiteral("Low"));
    }
    m_boxes.answers = {IDNO};
    view.OnDeleteCompleted();
    // Answered with No, so both completed to-dos must still be there.
    EXPECT_EQ(TodoUids().size(), 2u);
    m_boxes.answers = {IDYES};
    view.OnDeleteCompleted();
    EXPECT_TRUE(TodoUids().empty());
}

// The orders of the children: a table and the uid of the record to hold.
constexpr const char* kChildTodoTableVar = "TESSARY_TODO_TABLE";
// These two variables serve both children: for the one holding a reminder they carry the reminder
// table's name and the uid of a row in it.
constexpr const char* kChildTodoUidVar = "TESSARY_TODO_UID";

// Child: holds the lock of the to-do its orders name, as a to-do dialog's
// save does, until the parent writes a line; then writes its own change
// under that lock and ends.

TEST(TodosChild, DISABLED_EditOneTodo)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        // The table and the lock live in this inner block, so both are gone before the database is
        // closed below.
        TodosVol table(qEnvironmentVariable(kChildTodoTableVar));
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.FindUid(qEnvironmentVariableIntValue(kChildTodoUidVar)), 0);
        // Taken before the parent is told anything and kept to the end of the block, so it covers
        // the wait as well as the read and the write after it.
        RecordLock lock(table, DbLockType::Write);
        // The parent waits for one of these two words, so a failed lock ends its wait too. The
        // flush matters: unflushed text could stay in the buffer while this process blocks on its
        // input.
        std::cout << (lock.IsAcquired() ? "LOCKED" : "FAILED") << std::endl;
        std::string line;
        std::getline(std::cin, line);
        TodosRec rec(table);
        // The record is read after the wait, under the lock, so the change is made to the row as
        // it stands then.
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(FID_TODOS_DESCRIPTION, QStringLiteral("Offer sent by the other")), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
    }
    CloseDatabase();
    // Reached only if no assertion above failed, since a failed ASSERT leaves the test. The parent
    // can take the word as proof of the write.
    std::cout << "SAVED" << std::endl;
}

// Child: holds the lock of the reminder row its orders name until the parent
// writes a line.
TEST(TodosChild, DISABLED_HoldOneReminder)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        AlertsVol table(qEnvironmentVariable(kChildTodoTableVar));
        HoldRecordLockUntilLine(table, qEnvironmentVariableIntValue(kChildTodoUidVar));
    }
    CloseDatabase();
}

// Deletes a reminder row twice, first while a child process holds its lock and then after the
// child has ended. The to-do's reference must follow the row: kept while the deletion is refused,
// cleared once it succeeds.
TEST_F(TodosTest, AReminderRowAnotherProcessHoldsIsNotDeletedAndItsTodoStillNamesIt)
{
    TodoReminderOwners todos;
    ReminderOwnersByKind owners(nullptr, &todos, nullptr);
    SeamScope<ReminderOwners> scope(owners);
    const std::int32_t uid = AddTodo({});
    const std::int32_t row = WithReminder(uid);
    ASSERT_NE(row, 0);
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    // The child gets the name of the reminder table here, not of the to-do list.
    orders.insert(kChildTodoTableVar, Alerts().GetName());
    orders.insert(kChildTodoUidVar, QString::number(row));
    auto child = StartChildTest(QStringLiteral("TodosChild.DISABLED_HoldOneReminder"), orders);
    // Output can arrive in pieces, so it is gathered until one of the words is complete. The loop
    // also ends if the child stops or stays silent for a minute, and the assertion then prints
    // what it wrote.
    QByteArray out;
    while (!out.contains("LOCKED") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("LOCKED")) << out.constData() << child->readAllStandardError().constData();

    ASSERT_EQ(Alerts().FindUid(row), 0);
    EXPECT_EQ(Alerts().DeleteRecord(), kDbErrRecLocked);
    TodosRec rec(Todos());
    ASSERT_EQ(Todos().Refresh(), kDbOk);
    ASSERT_TRUE(ReadTodo(uid, rec));
    // Were the to-do changed before the lock was refused, it would hold 0 here while its reminder
    // row still existed.
    EXPECT_EQ(rec.GetLong(FID_TODOS_REMINDER), row);

    child->write("\n");
    // Waits for the child to end and not merely to get its line, so that its lock is surely
    // released before the second try.
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(Alerts().FindUid(row), 0);
    EXPECT_EQ(Alerts().DeleteRecord(), kDbOk);
    ASSERT_EQ(Todos().Refresh(), kDbOk);
    ASSERT_TRUE(ReadTodo(uid, rec));
    EXPECT_EQ(rec.GetLong(FID_TODOS_REMINDER), 0);
}

// While a child holds the to-do, a save from the dialog and a deletion are both refused. The child
// then writes its own text, which the open view must pick up without being told which row changed.
TEST_F(TodosDialogTest, ATodoAnotherProcessHoldsIsNeitherSavedNorDeletedAndItsChangeShowsOnReload)
{
    TodosView* opened = Open();
    ASSERT_NE(opened, nullptr);
    TodosView& view = *opened;
    m_todos.reset();
    // Both the child and the view must work on the same list, so the fixture's table is moved to
    // the one the window made.
    m_todos.emplace(view.GetVolume().GetName());
    ASSERT_TRUE(m_todos->Open());
    const std::int32_t uid = AddTodo({});
    const std::int32_t row = WithReminder(uid);
    ASSERT_NE(row, 0);
    view.Refresh();

    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert(kChildTodoTableVar, Todos().GetName());
    orders.insert(kChildTodoUidVar, QString::number(uid));
    auto child = StartChildTest(QStringLiteral("TodosChild.DISABLED_EditOneTodo"), orders);
    QByteArray out;
    while (!out.contains("LOCKED") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("LOCKED")) << out.constData() << child->readAllStandardError().constData();

    // Counts over all boxes recorded so far, so the expected numbers add up: 1 after the refused
    // save, 2 after the refused deletion.
    const auto lockBoxes = [this] {
        return std::count_if(m_boxes.boxes.begin(), m_boxes.boxes.end(), [](const auto& box) {
            return box.text.startsWith(QStringLiteral("Record locked by another user."));
        });
    };
    // An edit saved in the dialog is refused; the dialog stays on the user's text.
    {
        ASSERT_EQ(Todos().FindUid(uid), 0);
        AddTodosDlg dlg(Todos(), false, nullptr, false);
        dlg.Create();
        auto* text = qobject_cast<QComboBox*>(dlg.Item(AddTodosDlg::kIdDescription));
        text->setEditText(QStringLiteral("Mine"));
        EXPECT_FALSE(dlg.SaveRecord(true));
        // The refused text stays in the field, so the user can try again without typing it anew.
        EXPECT_EQ(text->currentText(), QStringLiteral("Mine"));
        dlg.close();
    }
    EXPECT_EQ(lockBoxes(), 1);
    // A deletion is refused, and the to-do keeps its reminder row.
    ASSERT_EQ(Todos().FindUid(uid), 0);
    EXPECT_EQ(Todos().DeleteRecord(), kDbErrRecLocked);
    EXPECT_EQ(lockBoxes(), 2);
    EXPECT_EQ(TodoUids(), std::vector<std::int32_t>{uid});
    TodosRec rec(Todos());
    ASSERT_TRUE(ReadTodo(uid, rec));
    EXPECT_EQ(rec.GetString(FID_TODOS_DESCRIPTION), QStringLiteral("Send the offer"));
    // The refused deletion must leave both halves whole: the to-do still names its reminder, and
    // the row it names can still be read.
    EXPECT_EQ(rec.GetLong(FID_TODOS_REMINDER), row);
    AlertsRec alert(Alerts());
    EXPECT_TRUE(ReadRow(row, alert));

    child->write("\n");
    ASSERT_TRUE(child->waitForFinished(60000));
    // The word shows that the child's write succeeded; without it a missing text in the grid could
    // be blamed on the view.
    ASSERT_TRUE(child->readAllStandardOutput().contains("SAVED")) << child->readAllStandardError().constData();
    // The other's change reaches this window at its next refresh tick.
    view.OnNetworkRefresh();
    GridModel& model = view.Grid().Model();
    // The text of every cell is collected, so the test needs to know neither the column of the
    // description nor the row's place in the sort order.
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            texts << model.data(model.index(r, c), Qt::DisplayRole).toString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Offer sent by the other"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Send the offer")));
}

}  // namespace
