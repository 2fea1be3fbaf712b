// The Calendar window in the running program, offscreen on a temporary home:
// View Calendar opens it with the user's calendars as tabs, a tab shows its
// calendar, the kinds switch (Goto Today from the Year view opens the Day
// view), hiding the tabs gives the sub-view the whole window, and a change
// made through one window of a calendar reaches another window of it.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "app/TempHome.h"
#include "browser/find/FilterStore.h"
#include "browser/find/SelectFilterDlg.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIChild.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/CustomAgendaView.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include "../periodviews/PdfReadBack.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the whole program for each test and checks the Calendar window through its public calls and
// command ids. The fixture starts the program on a temporary home and hands out the window that
// View Calendar opens, and the tests then send it commands or tab messages. Some tests write rows
// straight into the calendar's table, so the window must be told or refreshed before it can be
// expected to show them. Where a command opens a modal dialog, a zero timer is queued first,
// because the command returns only after the dialog has closed.
constexpr unsigned kViewCalendar = 4779;

// The members are built in the order they are declared and destroyed in reverse, so the program
// goes first, while its home, message boxes and runtime directory still exist. TearDown runs even
// when SetUp fails an assertion, so ExitInstance also follows a failed start.
class CalendarWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The home must be in place before InitInstance, so that the program starts on the
        // temporary files.
        home.Install();
        ASSERT_TRUE(App().InitInstance()) << boxes.LastText().toStdString();
    }
    void TearDown() override { App().ExitInstance(); }
    MainApp& App() { return program.App(); }
    MainFrame& Frame() { return *App().GetFrame(); }

    // Adds a row of the calendar view type to the folder pool and returns its uid, which the tests
    // use to look up the calendar's tab. The checks are EXPECT because a fatal ASSERT returns
    // without a value and does not compile in a function that returns one.
    std::int32_t AddCalendar(const QString& name, const QString& file)
    {
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FolderPoolVol::kName, name), kDbOk);
        EXPECT_EQ(rec.SetShort(FolderPoolVol::kViewType, AgendaVol::kViewType), kDbOk);
        EXPECT_EQ(rec.SetString(FolderPoolVol::kFileName, file), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        (void)pool.Close();
        return rec.GetUid();
    }
    // Routes the command through the main frame and takes the view of the child that is active
    // afterwards. Gives null if the command is not handled, no child is active, or the active view
    // is of another type, so callers assert on the result.
    CustomAgendaView* OpenCalendarWindow()
    {
        if (!RouteCommand(CommandRecord{kViewCalendar, 0, nullptr}, &Frame()))
            return nullptr;
        MDIChild* child = Frame().ActiveChild();
        return child ? dynamic_cast<CustomAgendaView*>(child->GetActiveView()) : nullptr;
    }
    // Hands the command straight to the view, without the frame's routing, so the result tells
    // whether this view handled it.
    bool Run(CustomAgendaView& view, unsigned id) { return view.OnCommand(CommandRecord{id, 0, nullptr}); }

    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    Program program;
};

TEST_F(CalendarWindowTest, TheTabsShowTheCalendarsAndSwitchThem)
{
    // Both calendars are added before the window opens, so that its tabs include them. This local
    // uid hides the fixture's member of the same name.
    const std::int32_t home = AddCalendar(QStringLiteral("Home"), QStringLiteral("HOME.DB"));
    const std::int32_t work = AddCalendar(QStringLiteral("Work"), QStringLiteral("WORK.DB"));
    CustomAgendaView* view = OpenCalendarWindow();
    ASSERT_NE(view, nullptr);
    view->resize(640, 480);
    CalendarTabs& tabs = view->GetTabs();
    ASSERT_GE(tabs.GetTabCount(), 2);
    const int workTab = tabs.FindFolderTab(work, false);
    const int homeTab = tabs.FindFolderTab(home, false);
    ASSERT_GE(workTab, 0);
    ASSERT_GE(homeTab, 0);
    (void)SendWinMessage(view, WorkbookWin::kMsgTabSelected, static_cast<std::uintptr_t>(workTab));
    EXPECT_EQ(tabs.GetCurTab(), workTab);
    // Only the end of the table's name is compared, since the rest depends on the temporary home.
    EXPECT_TRUE(view->GetAgendaVolume()->GetName().endsWith(QStringLiteral("WORK.DB"), Qt::CaseInsensitive));
    // The calendar switched to is the one the next window opens on, either way.
    EXPECT_EQ(GetCalendarLastFolder(), work);
    (void)SendWinMessage(view, WorkbookWin::kMsgTabSelected, static_cast<std::uintptr_t>(homeTab));
    EXPECT_TRUE(view->GetAgendaVolume()->GetName().endsWith(QStringLiteral("HOME.DB"), Qt::CaseInsensitive));
    EXPECT_EQ(GetCalendarLastFolder(), home);
    (void)SendWinMessage(view, WorkbookWin::kMsgTabSelected, static_cast<std::uintptr_t>(workTab));

    // Hiding the tabs gives the sub-view the whole window.
    EXPECT_LT(view->GetSubView()->height(), view->height());
    ASSERT_TRUE(Run(*view, 4912));
    EXPECT_FALSE(view->AreTabsShown());
    EXPECT_EQ(view->GetSubView()->geometry(), view->rect());
    ASSERT_TRUE(Run(*view, 4912));
    // The sub-view overlaps the tab bar by one pixel: in a view 480 high with a bar of 20 it is
    // 461 high, not 460.
    EXPECT_EQ(view->GetSubView()->height(), view->height() - tabs.GetBarHeight() + 1);
}

TEST_F(CalendarWindowTest, KindsSwitchAndTodayFromTheYearOpensTheDay)
{
    CustomAgendaView* view = OpenCalendarWindow();
    ASSERT_NE(view, nullptr);
    // Week, Day, Month, Day, Year: each kind's view replaces the one before.
    for (const auto& [command, kind] : {std::pair {4887u, CalendarViewKind::Week}, std::pair {4886u, CalendarViewKind::Day},
                                        std::pair {4888u, CalendarViewKind::Month}, std::pair {4886u, CalendarViewKind::Day},
                                        std::pair {4889u, CalendarViewKind::Year}}) {
        CommandUI ui;
        ui.id = command;
        ASSERT_TRUE(view->OnUpdateCommand(ui));
        EXPECT_TRUE(ui.enabled) << command;
        ASSERT_TRUE(Run(*view, command));
        EXPECT_EQ(view->GetKind(), kind);
        EXPECT_EQ(view->GetSubView()->GetViewKind(), kind);
    }
    ASSERT_TRUE(Run(*view, 4898));   // Goto Previous stays in the Year view
    EXPECT_EQ(view->GetKind(), CalendarViewKind::Year);
    ASSERT_TRUE(Run(*view, 4896));   // Goto Today
    EXPECT_EQ(view->GetKind(), CalendarViewKind::Day);
    // The date is checked as well as the kind, since Goto Previous ran just before.
    EXPECT_EQ(view->GetSubView()->GetDate(), GetToday());
}

TEST_F(CalendarWindowTest, AChangeThroughOneWindowReachesTheOtherWindowOfTheCalendar)
{
    CustomAgendaView* first = OpenCalendarWindow();
    ASSERT_NE(first, nullptr);
    const std::int32_t folder = first->GetTabs().GetTabFolderId(-1);
    first->OpenCalendar(folder, true);   // a second window of the same calendar
    MDIChild* child = Frame().ActiveChild();
    ASSERT_NE(child, nullptr);
    auto* second = dynamic_cast<CustomAgendaView*>(child->GetActiveView());
    ASSERT_NE(second, nullptr);
    // Without this the test could pass on a single window, if the active child were still the
    // first one.
    ASSERT_NE(second, first);

    // A Find in the second window finds what the first one wrote, and the
    // first one's notice has reloaded the second's day.
    AgendaVol* table = first->GetAgendaVolume();
    AgendaRec rec(*table);
    rec.Clear();
    ASSERT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Board meeting")), kDbOk);
    // The date comes from the second window's sub-view, so the new row falls on the day that
    // window is showing.
    ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, second->GetSubView()->GetDate()), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_START_TIME, Time(9, 0, 0)), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_END_TIME, Time(10, 0, 0)), kDbOk);
    ASSERT_EQ(rec.SetDate(FID_AGENDA_END_DATE, second->GetSubView()->GetDate()), kDbOk);
    ASSERT_EQ(rec.Insert(false), 0);
    NotifyAgendaChanged(first);
    EXPECT_TRUE(second->SelectActivity(second->GetSubView()->GetDate(), static_cast<std::uint32_t>(rec.GetUid())));
}

TEST_F(CalendarWindowTest, PrintPreviewShowsThePeriodAsItPrints)
{
    CustomAgendaView* view = OpenCalendarWindow();
    ASSERT_NE(view, nullptr);
    const Date day = view->GetSubView()->GetDate();
    AgendaRec rec(*view->GetAgendaVolume());
    rec.Clear();
    ASSERT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Quarterly review")), kDbOk);
    ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, day), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_START_TIME, Time(9, 0, 0)), kDbOk);
    ASSERT_EQ(rec.SetDate(FID_AGENDA_END_DATE, day), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_END_TIME, Time(10, 0, 0)), kDbOk);
    ASSERT_EQ(rec.Insert(false), 0);
    // The row went straight into the table and no change notice was sent, so the view has to
    // reload before it is printed.
    ASSERT_TRUE(Run(*view, 13908));   // Refresh Window

    CommandUI ui;
    ui.id = 4905;
    ASSERT_TRUE(view->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.enabled);
    // The preview's own Print writes the pages it shows.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    // Stays -1 if no visible preview is found, which fails the page count check below.
    int pages = -1;
    // Queued before the command, so it fires inside the preview's own event loop. The captured
    // locals outlive it because the command returns only once the dialog is closed.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
                pages = preview->pageCount();
                // Format and file name are set on the dialog's own printer before print(), so the
                // preview's pages go to the PDF instead of a device.
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
                preview->print();
            }
            // Closes the dialog even when it holds no preview widget; otherwise the command below
            // would not return.
            dialog->reject();
        }
    });
    ASSERT_TRUE(Run(*view, 4905));
    EXPECT_EQ(pages, 1);
    const QStringList text = PdfPages(pdf);
    ASSERT_EQ(text.size(), 1);
    EXPECT_TRUE(text.front().contains(QStringLiteral("Quarterly review"))) << text.front().toStdString();
    EXPECT_EQ(view->GetSubView()->GetDate(), day);
}

TEST_F(CalendarWindowTest, AFilterOfTheCalendarChoosesTheActivitiesTheViewShows)
{
    CustomAgendaView* view = OpenCalendarWindow();
    ASSERT_NE(view, nullptr);
    AgendaVol& table = *view->GetAgendaVolume();
    const Date day = view->GetSubView()->GetDate();
    // Inserts a one-hour activity on the shown day and returns its uid: add("Lunch", 12) runs from
    // 12:00 to 13:00. The checks are EXPECT because the lambda returns a value.
    const auto add = [&](const char* text, int hour) {
        AgendaRec rec(table);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QString::fromLatin1(text)), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_AGENDA_START_DATE, day), kDbOk);
        EXPECT_EQ(rec.SetTime(FID_AGENDA_START_TIME, Time(hour, 0, 0)), kDbOk);
        EXPECT_EQ(rec.SetDate(FID_AGENDA_END_DATE, day), kDbOk);
        EXPECT_EQ(rec.SetTime(FID_AGENDA_END_TIME, Time(hour + 1, 0, 0)), kDbOk);
        EXPECT_EQ(rec.Insert(false), 0);
        return static_cast<std::uint32_t>(rec.GetUid());
    };
    const std::uint32_t board = add("Board meeting", 9);
    const std::uint32_t lunch = add("Lunch", 12);
    RowFilter boardOnly;
    boardOnly.name = QStringLiteral("Board");
    // The lower-case text has to match "Board meeting", so the test also relies on the comparison
    // ignoring case.
    boardOnly.expressions = {{false, FID_AGENDA_DESCRIPTION, FilterOp::kContains, QStringLiteral("board")}};
    // The filter must be stored before the select command runs, since the dialog offers the
    // table's saved filters.
    ASSERT_TRUE(SaveFilter(table, boardOnly));

    for (unsigned id : {13028u, 13029u, 13030u}) {
        CommandUI ui;
        ui.id = id;
        ASSERT_TRUE(view->OnUpdateCommand(ui));
        EXPECT_TRUE(ui.enabled) << id;
    }
    QTimer::singleShot(0, [] {
        auto* select = dynamic_cast<SelectFilterDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(select, nullptr);
        select->OnOK();   // the table's one filter is selected
    });
    ASSERT_TRUE(Run(*view, 13028));
    ASSERT_NE(view->GetFilter(), nullptr);
    EXPECT_EQ(view->GetFilter()->name, QStringLiteral("Board"));
    EXPECT_TRUE(view->SelectActivity(day, board));
    // The row is still in the table; it cannot be selected because the filter keeps it out of the
    // view.
    EXPECT_FALSE(view->SelectActivity(day, lunch));

    // Show All Records takes the filter off.
    ASSERT_TRUE(Run(*view, 13030));
    EXPECT_EQ(view->GetFilter(), nullptr);
    EXPECT_TRUE(view->SelectActivity(day, lunch));
}

}  // namespace
