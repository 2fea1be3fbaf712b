// The README's picture of the Month view: the program offscreen on a
// temporary home with a month of invented activities, a calendar window in
// its main window showing the Month view, saved as PNG. It runs
// only when asked for, with the file to write in TESSARY_SCREENSHOT:
//   TESSARY_SCREENSHOT=docs/month-view.png test_calendar_app
//     --gtest_filter='*Screenshot*' --gtest_also_run_disabled_tests
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "app/TempHome.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/DayPage.h"
#include "modules/calendar/views/DayWindowView.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/FakeClock.h"
#include "support/RecordingMessageBoxes.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

struct SampleActivity {
    int day;
    int hour;     // -1: no time
    int minute;
    const char* text;
};

// An invented month of a small firm's diary.
constexpr SampleActivity kSamples[] = {
    {1, 9, 0, "Staff meeting"},       {2, 14, 30, "Dentist"},          {4, -1, 0, "Quarterly report due"},
    {5, 10, 0, "Call supplier"},      {5, 15, 0, "Budget review"},     {8, 9, 0, "Staff meeting"},
    {9, 12, 0, "Lunch with Clara"},   {11, -1, 0, "Trade fair"},       {12, -1, 0, "Trade fair"},
    {12, 16, 0, "Press interview"},   {15, 9, 0, "Staff meeting"},     {16, 11, 0, "Bank appointment"},
    {18, 8, 30, "Flight to Denver"},  {19, 10, 0, "Client visit"},     {19, 13, 0, "Site tour"},
    {22, 9, 0, "Staff meeting"},      {23, 17, 30, "Choir practice"},  {25, 10, 0, "Interview: sales"},
    {26, -1, 0, "Inventory"},         {29, 9, 0, "Staff meeting"},     {29, 14, 0, "Board meeting"},
    {30, 18, 0, "Team dinner"},
};

}  // namespace

TEST(MonthViewScreenshot, DISABLED_SavesTheCalendarWindowWithTheMonthView)
{
    const QString target = qEnvironmentVariable("TESSARY_SCREENSHOT");
    if (target.isEmpty())
        GTEST_SKIP() << "TESSARY_SCREENSHOT names the PNG file to write";
    FakeClock clock(QDateTime(QDate(2026, 4, 14), QTime(9, 30)));
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    Program program;
    home.Install();
    ASSERT_TRUE(program.App().InitInstance()) << boxes.LastText().toStdString();
    MainFrame* frame = program.App().GetFrame();
    ASSERT_NE(frame, nullptr);
    frame->resize(1024, 700);
    {
        AgendaVol table(GetAgendaTableName());
        ASSERT_TRUE(table.Open());
        AgendaRec rec(table);
        for (const SampleActivity& s : kSamples) {
            rec.Clear();
            const Date day(4, s.day, 2026);
            Time start(0u), end(0u);
            if (s.hour < 0) {
                start.SetNull();
                end.SetNull();
            } else {
                start.Set(static_cast<unsigned>(s.hour), static_cast<unsigned>(s.minute), 0);
                end.Set(static_cast<unsigned>(s.hour + 1), static_cast<unsigned>(s.minute), 0);
            }
            ASSERT_EQ(rec.SetString(FID_AGENDA_DESCRIPTION, QString::fromUtf8(s.text)), kDbOk);
            ASSERT_EQ(rec.SetDate(FID_AGENDA_START_DATE, day), kDbOk);
            ASSERT_EQ(rec.SetDate(FID_AGENDA_END_DATE, day), kDbOk);
            ASSERT_EQ(rec.SetTime(FID_AGENDA_START_TIME, start), kDbOk);
            ASSERT_EQ(rec.SetTime(FID_AGENDA_END_TIME, end), kDbOk);
            ASSERT_EQ(rec.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType), kDbOk);
            ASSERT_EQ(rec.Insert(false), 0);
        }
        ASSERT_EQ(table.Close(), kDbOk);
    }

    ASSERT_NE(program.App().GetDocTemplate(3), nullptr);
    frame->show();
    // The calendar's own window (the View Calendar command opens it once its
    // template has the Calendar menu): an MDI child of the main window
    // holding the calendar window of the default calendar.
    auto made = std::make_unique<MDIChild>();
    ASSERT_TRUE(made->LoadFrame(nullptr, std::make_unique<AgendaDoc>(), MakeDayWindowView));
    made->setWindowTitle(QStringLiteral("Calendar"));
    MDIFrame::GetMDIFrame()->AddChild(std::move(made));
    QApplication::processEvents();
    ASSERT_FALSE(MDIFrame::GetMDIFrame()->Children().empty());
    MDIChild* child = MDIFrame::GetMDIFrame()->Children().back();
    ASSERT_NE(child, nullptr);
    auto* window = dynamic_cast<DayWindowView*>(child->GetActiveView());
    ASSERT_NE(window, nullptr);
    auto* day = dynamic_cast<DayPage*>(window->SubView());
    ASSERT_NE(day, nullptr);
    child->showMaximized();
    QApplication::processEvents();
    // The window's sub-view of the Month kind, made by the builder the
    // Calendar window switches kinds with, in the day's place.
    std::unique_ptr<CalendarWnd> month =
        CreateCalendarSubView(CalendarViewKind::Month, window, Date(4, 14, 2026), day->Plan().GetVolume());
    ASSERT_NE(month, nullptr);
    day->hide();
    month->setGeometry(window->rect());
    month->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    const QImage image = frame->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(target, "PNG")) << target.toStdString();
    month.reset();
}
