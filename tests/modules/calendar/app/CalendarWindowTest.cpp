// The Calendar window in the running program, offscreen on a temporary home:
// View Calendar opens it with the user's calendars as tabs, a tab shows its
// calendar, the kinds switch (Goto Today from the Year view opens the Day
// view), hiding the tabs gives the sub-view the whole window, and a change
// made through one window of a calendar reaches another window of it.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "app/TempHome.h"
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
#include "modules/calendar/CustomAgendaView.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kViewCalendar = 4779;

class CalendarWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.Install();
        ASSERT_TRUE(App().InitInstance()) << boxes.LastText().toStdString();
    }
    void TearDown() override { App().ExitInstance(); }
    MainApp& App() { return program.App(); }
    MainFrame& Frame() { return *App().GetFrame(); }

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
    CustomAgendaView* OpenCalendarWindow()
    {
        if (!RouteCommand(CommandRecord{kViewCalendar, 0, nullptr}, &Frame()))
            return nullptr;
        MDIChild* child = Frame().ActiveChild();
        return child ? dynamic_cast<CustomAgendaView*>(child->GetActiveView()) : nullptr;
    }
    bool Run(CustomAgendaView& view, unsigned id) { return view.OnCommand(CommandRecord{id, 0, nullptr}); }

    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    Program program;
};

TEST_F(CalendarWindowTest, TheTabsShowTheCalendarsAndSwitchThem)
{
    (void)AddCalendar(QStringLiteral("Home"), QStringLiteral("HOME.DB"));
    const std::int32_t work = AddCalendar(QStringLiteral("Work"), QStringLiteral("WORK.DB"));
    CustomAgendaView* view = OpenCalendarWindow();
    ASSERT_NE(view, nullptr);
    view->resize(640, 480);
    CalendarTabs& tabs = view->GetTabs();
    ASSERT_GE(tabs.GetTabCount(), 2);
    const int workTab = tabs.FindFolderTab(work, false);
    ASSERT_GE(workTab, 0);
    (void)SendWinMessage(view, WorkbookWin::kMsgTabSelected, static_cast<std::uintptr_t>(workTab));
    EXPECT_EQ(tabs.GetCurTab(), workTab);
    EXPECT_TRUE(view->GetAgendaVolume()->GetName().endsWith(QStringLiteral("WORK.DB"), Qt::CaseInsensitive));

    // Hiding the tabs gives the sub-view the whole window.
    EXPECT_LT(view->GetSubView()->height(), view->height());
    ASSERT_TRUE(Run(*view, 4912));
    EXPECT_FALSE(view->AreTabsShown());
    EXPECT_EQ(view->GetSubView()->geometry(), view->rect());
    ASSERT_TRUE(Run(*view, 4912));
    EXPECT_EQ(view->GetSubView()->height(), view->height() - tabs.GetBarHeight() + 1);
}

TEST_F(CalendarWindowTest, KindsSwitchAndTodayFromTheYearOpensTheDay)
{
    CustomAgendaView* view = OpenCalendarWindow();
    ASSERT_NE(view, nullptr);
    for (const auto& [command, kind] : {std::pair {4887u, CalendarViewKind::Week}, std::pair {4888u, CalendarViewKind::Month},
                                        std::pair {4889u, CalendarViewKind::Year}}) {
        CommandUI ui;
        ui.id = command;
        ASSERT_TRUE(view->OnUpdateCommand(ui));
        if (!ui.enabled)
            continue;   // a kind whose view is not built
        ASSERT_TRUE(Run(*view, command));
        EXPECT_EQ(view->GetKind(), kind);
        EXPECT_EQ(view->GetSubView()->GetViewKind(), kind);
    }
    if (view->GetKind() == CalendarViewKind::Year) {
        ASSERT_TRUE(Run(*view, 4898));   // Goto Previous stays in the Year view
        EXPECT_EQ(view->GetKind(), CalendarViewKind::Year);
    }
    ASSERT_TRUE(Run(*view, 4896));   // Goto Today
    EXPECT_EQ(view->GetKind(), CalendarViewKind::Day);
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
    ASSERT_NE(second, first);

    // A Find in the second window finds what the first one wrote, and the
    // first one's notice has reloaded the second's day.
    AgendaVol* table = first->GetAgendaVolume();
    AgendaRec rec(*table);
    rec.Clear();
    ASSERT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Board meeting")), kDbOk);
    ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, second->GetSubView()->GetDate()), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_START_TIME, Time(9, 0, 0)), kDbOk);
    ASSERT_EQ(rec.SetTime(FID_AGENDA_END_TIME, Time(10, 0, 0)), kDbOk);
    ASSERT_EQ(rec.SetDate(FID_AGENDA_END_DATE, second->GetSubView()->GetDate()), kDbOk);
    ASSERT_EQ(rec.Insert(false), 0);
    NotifyAgendaChanged(first);
    EXPECT_TRUE(second->SelectActivity(second->GetSubView()->GetDate(), static_cast<std::uint32_t>(rec.GetUid())));
}

}  // namespace
