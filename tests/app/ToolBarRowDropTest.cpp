// Record rows dropped on the main window's module buttons, in the program as
// main() composes it: a contact dropped on the Phone Book button becomes a
// new contact linked to it, in the phone book chosen; buttons of modules the
// program lacks refuse the rows; several rows where one is asked for are
// refused; the calendar's buttons hand the rows to the calendar's own hook;
// a to-do dropped on a reminder button opens its dialog at the Reminder page;
// and the drop itself (enter, move, drop at a button) reaches all of this.
#include "TempHome.h"

#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/ModuleToolBar.h"
#include "app/Program.h"
#include "browser/grid/GridRowsMime.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableGrid.h"
#include "folders/FolderBrowserPanes.h"
#include "framework/mdi/MDIChild.h"
#include "browser/base/BrowserSettings.h"
#include "browser/base/RecordRowsMime.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "db/Record.h"
#include "framework/bars/StatusObj.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/todos/AddTodosDlg.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosVol.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Once the Contact dialog runs: the last name typed, then OK.
void AddOnContactDialog(const char* last, bool& bShown)
{
    // A timer of 0 ms fires at the next turn of whichever event loop runs, here the dialog's own
    // modal loop. The text is held as a pointer and the flag as a reference, so the caller has to
    // keep both alive until the dialog is closed.
    QTimer::singleShot(0, [last, &bShown] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // While no dialog is up, or its controls are not built yet, the function arms itself again
        // and gives the event loop another turn.
        if (!dialog || !dialog->AreControlsReady()) {
            AddOnContactDialog(last, bShown);
            return;
        }
        Watchdog(dialog);
        // The outcome is noted rather than asserted, since this runs inside the event loop; the
        // test checks the flag after the wait.
        bShown = dialog->GetTemplateId() == AddContactDlg::kTemplateId;
        FindControlAs<QLineEdit>(dialog, AddContactDlg::kIdLastName)->setText(QString::fromUtf8(last));
        FindControlAs<QAbstractButton>(dialog, IDOK)->click();
    });
}

// Runs the event loop until the condition holds or the deadline passes.
template <class Condition>
bool WaitUntil(Condition condition)
{
    // Waits 20 seconds at most, in passes limited to 50 ms. The condition is asked once more at
    // the end, so one that came true during the last pass still counts.
    QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

// Each test calls Start() itself, not SetUp(), so that it can replace a module or fake the clock
// before the program initialises.
class ToolBarRowDropTest : public ::testing::Test {
protected:
    // Building the application has set the real program's path. SetUp() runs after all members are
    // built, so the path in the temporary bin folder is the one that stays.
    void SetUp() override { home.Install(); }
    void Start()
    {
        // A failed ASSERT here returns from Start() only; the test body goes on after it.
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        SetCreateLinks(1);
    }
    void TearDown() override
    {
        // The shared links volume is closed while the application is still up. Both steps run
        // before the members are destroyed, so the temporary home still exists.
        LinksVol::CloseShared();
        app.ExitInstance();
    }
    // A contact in the default phone book, as a grid's drag names it.
    RecordRows AddContact(const char* last)
    {
        // The record is written through a table of its own, which is closed again before the
        // program is asked to work with it. The checks are EXPECTs because a fatal one cannot be
        // used in a function that returns a value.
        ContactVol table(GetContactTableName());
        EXPECT_TRUE(table.Open());
        Record& rec = table.GetRecord();
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QString::fromUtf8(last)), kDbOk);
        EXPECT_EQ(rec.Insert(), kDbOk);
        // Taken while the table is still open. The one new uid is both the whole selection and the
        // active row.
        RecordRows rows{table.GetName(), ContactVol::kViewType, {rec.GetUid()}, rec.GetUid()};
        EXPECT_EQ(table.Close(), kDbOk);
        return rows;
    }
    static QString LastNameIn(const QString& tableFile, std::int32_t uid)
    {
        // A link names its table in a stored form, which ResolveLinkFile() turns into a file that
        // can be opened. FindUid() then moves to the record, with 0 for found, and Read() has to
        // follow before a field can be fetched.
        ContactVol table(ResolveLinkFile(ContactVol::kViewType, tableFile));
        EXPECT_TRUE(table.Open());
        EXPECT_EQ(table.FindUid(uid), 0);
        Record& rec = table.GetRecord();
        EXPECT_EQ(rec.Read(), kDbOk);
        return rec.GetString(FID_CONTACT_LAST_NAME);
    }
    static LinkInfo LinkOf(const RecordRows& rows)
    {
        // A link describes one record, so the active row alone is used and other selected uids are
        // ignored.
        LinkInfo info;
        info.tableFile = rows.tablePath;
        info.viewType = static_cast<std::int16_t>(rows.viewType);
        info.uid = rows.activeUid;
        return info;
    }

    // The order matters: the runtime directory, the temporary home and the message recorder stand
    // before the program, which is built inside them and destroyed before them. The reference to
    // the application comes last, as it is taken from the finished program.
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    Program program;
    MainApp& app = program.App();
};

}  // namespace

TEST_F(ToolBarRowDropTest, ButtonsTakeTheRowsTheirModulesCanTake)
{
    Start();
    RecordRows one = AddContact("Adams");
    RecordRows two = one;
    // The second uid belongs to no record. That is enough here, as the expected answers turn on
    // the number of rows and their view type.
    two.uids.push_back(one.uids.front() + 1);
    RecordRows activity = one;
    // View type 3 is the calendar's. The rows still name the contact's table, so only the type
    // makes them activities.
    activity.viewType = 3;
    const struct {
        unsigned button;
        // Held by reference, so the three row sets above have to stay alive and unchanged while
        // the table is used.
        const RecordRows& rows;
        bool bAccepted;
        const char* why;
    } cases[] = {
        {4781, one, true, "Phone Book: a linked contact"},
        {4784, one, true, "Document Manager: a linked document"},
        {4781, two, false, "Phone Book takes one row only"},
        {4782, one, true, "To-Do List: a linked to-do"},
        {4783, one, true, "Reminders: a linked reminder"},
        {4789, one, true, "Create a reminder"},
        {4783, activity, true, "activities on the reminders: the calendar's reminder step"},
        {4782, two, false, "To-Do List takes one row only"},
        {4779, one, true, "Calendar: a new activity made from the rows"},
        {4780, activity, false, "activities never go to the calendar"},
        {4786, one, false, "not a button that makes records"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModuleToolBar::CanDropRecordRows(c.button, c.rows), c.bAccepted) << c.why;
}

TEST_F(ToolBarRowDropTest, AButtonOfAModuleTheProgramLacksRefusesTheRows)
{
    // An empty module takes the place of the to-do list, before Start() so that the program
    // initialises without it.
    app.RegisterViewModule(1, ViewModule{});   // a program without the to-do list
    Start();
    const RecordRows one = AddContact("Adams");
    EXPECT_FALSE(ModuleToolBar::CanDropRecordRows(4782, one));
    // The drop refuses by itself as well and does not count on the caller having asked
    // CanDropRecordRows() first.
    EXPECT_FALSE(ModuleToolBar::DropRecordRows(4782, one, nullptr));
    EXPECT_TRUE(ModuleToolBar::CanDropRecordRows(4784, one));
}

TEST_F(ToolBarRowDropTest, AContactDroppedOnThePhoneBookButtonAddsALinkedContact)
{
    Start();
    // The Phone Book window makes the first phone book's folder.
    ASSERT_TRUE(RouteCommand(CommandRecord{4781, 0, nullptr}, app.GetFrame()));
    const RecordRows adams = AddContact("Adams");
    auto* bar = static_cast<ModuleToolBar*>(app.GetFrame()->GetToolBar());
    ShowActive(app.GetFrame());
    const unsigned pos = bar->FindObj(4781);
    ASSERT_NE(pos, SuperBar::kNoObj);
    // In the bar's own coordinates, as the events below are sent to the bar directly.
    const QPoint at = bar->GetObj(pos)->GetRect().center();

    QMimeData mime;
    RecordRowsMime::Put(mime, adams);
    // Enter, move and drop follow in the order of a real drag, but are sent by hand, so neither a
    // mouse nor a drag loop is needed.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    EXPECT_TRUE(move.isAccepted());

    bool bShown = false;
    // Armed before the drop: once the dialog runs its own loop, this function cannot go on to
    // operate it.
    AddOnContactDialog("Carter", bShown);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The dialog opens once the drag has ended.
    ASSERT_TRUE(WaitUntil([&] { return !LinksOfRecord(LinkOf(adams)).empty(); })) << boxes.LastText().toStdString();
    EXPECT_TRUE(bShown);
    // A new contact, in the phone book chosen, linked to the one dropped.
    const std::vector<LinkRow> links = LinksOfRecord(LinkOf(adams));
    // Exactly one link, seen from the dropped contact; its "other" end is the new record. The
    // checks below make sure that it is a contact, that it is not the dropped one linked to
    // itself, and that it carries the name typed.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].other.viewType, ContactVol::kViewType);
    EXPECT_FALSE(links[0].other.IsSame(LinkOf(adams)));
    EXPECT_EQ(LastNameIn(links[0].other.tableFile, links[0].other.uid), QStringLiteral("Carter"));

    // Away from every button nothing takes the rows.
    QDragMoveEvent outside(QPoint(bar->width() - 2, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The point lies two pixels from the bar's right edge and near its top. The same data was
    // accepted over the button, so the refusal comes from the place alone.
    QApplication::sendEvent(bar, &outside);
    EXPECT_FALSE(outside.isAccepted());
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
}

TEST_F(ToolBarRowDropTest, AContactDroppedOnTheCalendarButtonMakesALinkedActivityInTheCalendar)
{
    // Half past eleven at night: one hour from now is tomorrow.
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(23, 30)));
    Start();
    // The Calendar window makes the first calendar's folder.
    ASSERT_TRUE(RouteCommand(CommandRecord{4779, 0, nullptr}, app.GetFrame()));
    const RecordRows adams = AddContact("Adams");
    // With one calendar the folder choice takes it without asking.
    EXPECT_TRUE(ModuleToolBar::DropRecordRows(4779, adams, app.GetFrame())) << boxes.LastText().toStdString();
    // Read at once, without waiting: called directly, the drop has made the activity and its link
    // by the time it returns, unlike the dialog opened after the drag in the test above.
    const std::vector<LinkRow> links = LinksOfRecord(LinkOf(adams));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].other.viewType, 3);
    // The activity starts on the day the hour falls on, not at 0:30 of a day gone by.
    AgendaVol agenda(ResolveLinkFile(3, links[0].other.tableFile));
    ASSERT_TRUE(agenda.Open());
    ASSERT_EQ(agenda.FindUid(links[0].other.uid), 0);
    Record& activity = agenda.GetRecord();
    ASSERT_EQ(activity.Read(), kDbOk);
    // 23:30 on 15 March plus one hour is 0:30 on 16 March, so the date has to move on together
    // with the time.
    EXPECT_EQ(activity.GetDate(FID_AGENDA_START_DATE), Date(3, 16, 2024));
    EXPECT_EQ(activity.GetTime(FID_AGENDA_START_TIME), Time(0, 30, 0));
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
}

TEST_F(ToolBarRowDropTest, TheCalendarsButtonsHandTheRowsToItsHook)
{
    std::vector<std::pair<unsigned, RecordRows>> received;
    // A copy of the registered module with only its hook replaced, so everything else about the
    // calendar stays as the program set it up.
    ViewModule calendar = app.GetViewModule(3);
    calendar.dropRecordRows = [&](unsigned button, const RecordRows& rows, QWidget*) {
        received.emplace_back(button, rows);
        return true;
    };
    app.RegisterViewModule(3, calendar);
    Start();
    RecordRows rows = AddContact("Adams");
    // The same uid twice makes two rows. The comparison further down shows that they reach the
    // hook unchanged, the duplicate included.
    rows.uids.push_back(rows.uids.front());
    EXPECT_TRUE(ModuleToolBar::DropRecordRows(4779, rows, nullptr));
    RecordRows activities = rows;
    activities.viewType = 3;
    // Refused before the hook is asked; otherwise three calls would be recorded below and not two.
    EXPECT_FALSE(ModuleToolBar::DropRecordRows(4780, activities, nullptr));
    // Activities dropped on a reminder button are the calendar's again.
    activities.uids.resize(1);
    // Cut back to one row, the activities go to the same hook, which can tell the cases apart by
    // the button number it is given.
    EXPECT_TRUE(ModuleToolBar::DropRecordRows(4789, activities, nullptr));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].first, 4779u);
    EXPECT_EQ(received[0].second, rows);
    EXPECT_EQ(received[1].first, 4789u);
    EXPECT_EQ(received[1].second, activities);
}

TEST_F(ToolBarRowDropTest, ATodoDroppedOnAReminderButtonOpensItsDialogAtTheReminderPage)
{
    Start();
    TodosVol todos(GetTodosTableName());
    ASSERT_TRUE(todos.Open());
    TodosRec row(todos);
    row.Clear();
    ASSERT_EQ(row.SetString(FID_TODOS_DESCRIPTION, QStringLiteral("Renew the lease")), kDbOk);
    ASSERT_EQ(row.Insert(false), 0);
    // View type 1 is the to-do list's. The uid is read before the table is closed.
    const RecordRows todo{todos.GetName(), 1, {row.GetUid()}, row.GetUid()};
    ASSERT_EQ(todos.Close(), kDbOk);
    RecordRows two = todo;
    two.uids.push_back(todo.uids.front() + 1);
    RecordRows gone = todo;
    // 100 above the only uid inserted, so no such record exists and the rows look like those of a
    // to-do removed during the drag.
    gone.uids = {todo.activeUid + 100};
    gone.activeUid = gone.uids.front();
    const struct {
        unsigned button;
        const RecordRows& rows;
        // The two flags are separate answers: bAccepted is what CanDropRecordRows() says, bDialog
        // whether the drop then opens a dialog. They part for the missing to-do, since the first
        // check does not look the record up.
        bool bAccepted;
        bool bDialog;
        const char* why;
    } cases[] = {
        {4783, todo, true, true, "Reminders view"},
        {4789, todo, true, true, "Create a reminder"},
        {4789, two, false, false, "one to-do only"},
        {4783, gone, true, false, "a to-do deleted meanwhile shows nothing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModuleToolBar::CanDropRecordRows(c.button, c.rows), c.bAccepted) << c.why;
        struct Seen {
            bool bShown = false;
            int tab = -1;
            QString description;
        };
        // Shared with the timer's slot, so the notes stay valid for as long as either side holds
        // them.
        auto seen = std::make_shared<Seen>();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [seen] {
            auto* dialog = qobject_cast<AddTodosDlg*>(QApplication::activeModalWidget());
            // The timer keeps ticking after Cancel is clicked; the flag stops a later tick from
            // handling the same dialog twice.
            if (seen->bShown || !dialog || !dialog->AreControlsReady())
                return;
            Watchdog(dialog);
            seen->bShown = true;
            seen->tab = dialog->GetTabControl().GetCurSel();
            seen->description = FindControlAs<QComboBox>(dialog, AddTodosDlg::kIdDescription)->currentText();
            FindControlAs<QAbstractButton>(dialog, IDCANCEL)->click();
        });
        // Repeats every 10 ms, since the drop below does not return until the dialog is closed;
        // the ticks arrive inside the dialog's loop.
        watch.start(10);
        // Cancelled: the drop changed nothing.
        EXPECT_FALSE(ModuleToolBar::DropRecordRows(c.button, c.rows, nullptr)) << c.why;
        watch.stop();
        // The drop returns false when refused, when cancelled and when the record is missing, so
        // only what the timer saw tells these cases apart.
        EXPECT_EQ(seen->bShown, c.bDialog) << c.why;
        if (c.bDialog) {
            EXPECT_EQ(seen->tab, static_cast<int>(AddTodosDlg::REMINDER_TAB)) << c.why;
            EXPECT_EQ(seen->description, QStringLiteral("Renew the lease")) << c.why;
        }
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.LastText().toStdString();
}

TEST_F(ToolBarRowDropTest, TheBarsOwnButtonsTakeOnlyRowsOfThisProgramsWindows)
{
    Start();
    ASSERT_TRUE(RouteCommand(CommandRecord{4781, 0, nullptr}, app.GetFrame()));
    MDIChild* child = app.GetFrame()->ActiveChild();
    // Each step passes a null on, so the single assertion below covers a missing window, a view of
    // another kind and panes without a browse view.
    auto* panes = child ? dynamic_cast<FolderBrowserPanes*>(child->GetActiveView()) : nullptr;
    auto* view = panes ? dynamic_cast<BrowseView*>(panes->GetBrowseView()) : nullptr;
    ASSERT_NE(view, nullptr);
    // The test adds no contact of its own, so the phone book has to open with at least one row.
    ASSERT_TRUE(view->Grid().SetActiveRow(0));
    view->Grid().SelectRow(0, GridBase::SelectMode::Replace);
    auto* bar = static_cast<ModuleToolBar*>(app.GetFrame()->GetToolBar());
    ShowActive(app.GetFrame());
    // The grid needs the focus and a selected row before UpdateCommands() works out whether Delete
    // is available.
    view->Grid().setFocus();
    bar->UpdateCommands();
    const unsigned pos = bar->FindObj(BrowseView::kCmdDelete);
    ASSERT_NE(pos, SuperBar::kNoObj);
    // A disabled button might refuse any rows. Asserting that it is enabled ties the refusal below
    // to where the rows come from.
    ASSERT_TRUE(bar->GetObj(pos)->IsEnabled());
    const QPoint at = bar->GetObj(pos)->GetRect().center();

    // Makes sure that the point really hits Delete, so that a refusal cannot come from missing the
    // button.
    ASSERT_EQ(bar->CmdIdFromPoint(bar->mapToGlobal(at)), BrowseView::kCmdDelete);
    const std::unique_ptr<GridRowsMime> ours = view->Grid().NewDragData();
    ASSERT_TRUE(RecordRowsMime::Take(ours.get()));
    ASSERT_EQ(ours->Source(), &view->Grid());
    QMimeData foreign;   // the same rows, from another copy of the program
    // Only the bytes of the rows are copied. The plain QMimeData has no source grid, and that is
    // the whole difference between the two cases.
    foreign.setData(RecordRowsMime::MimeType(), ours->data(RecordRowsMime::MimeType()));
    const struct {
        const QMimeData* data;
        bool bAccepted;
        const char* what;
    } cases[] = {
        {ours.get(), true, "a grid of this program: Delete acts on its window"},
        {&foreign, false, "another program's rows"},
    };
    for (const auto& c : cases) {
        // New events for each case, since an event keeps its accepted state. No drop is sent, so
        // nothing is deleted.
        QDragEnterEvent enter(at, Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        EXPECT_EQ(move.isAccepted(), c.bAccepted) << c.what;
    }
}
