// The Week and Year views offscreen on a fixture calendar: the week's days
// from the settings, its steps and its move when the clock's date changes;
// the year's months on the chosen day and its picks across years; and a
// printed week and day read back from their PDF.
#include "CalendarFixture.h"
#include "PdfReadBack.h"

#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPrinting.h"
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/DayPage.h"
#include "modules/calendar/views/MiniMonth.h"
#include "modules/calendar/views/WeekView.h"
#include "modules/calendar/views/PrintMetrics.h"
#include "modules/calendar/views/YearView.h"
#include "framework/mdi/ViewTitleBar.h"
#include "support/GuiDriver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WeekYearViewTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        SetCalendarInt(kCalShowCallBacks, 0);
    }
    std::unique_ptr<CalendarWnd> Make(CalendarViewKind kind, const Date& date)
    {
        auto view = CreateCalendarSubView(kind, &m_parent, date, &Agenda());
        if (view)
            view->resize(1000, 700);
        return view;
    }
    static std::vector<Date> PaneDates(const CalendarWnd& view)
    {
        const auto& week = dynamic_cast<const WeekView&>(view);
        std::vector<Date> dates;
        for (int i = 0; i < week.PaneCount(); ++i)
            dates.push_back(week.Pane(i)->GetDate());
        return dates;
    }
    QWidget m_parent;
};

TEST_F(WeekYearViewTest, TheWeeksDaysFollowTheSettings)
{
    const Date sunday(3, 17, 2024);
    struct Case {
        int days, firstWeekday;
        Date first;
        Date next;   // the print loop's next period
    };
    const Case cases[] = {
        {7, 2, Date(3, 11, 2024), Date(3, 18, 2024)},   // Monday: the Sunday is the seventh pane
        {5, 2, Date(3, 11, 2024), Date(3, 18, 2024)},   // five days: the Sunday not shown
        {3, 0, sunday, sunday + 3},                     // the current day: by the pane count
    };
    for (const Case& c : cases) {
        SetCalendarInt(kCalNumberOfWeekDays, c.days);
        SetCalendarInt(kCalFirstDayOfWeek, c.firstWeekday);
        auto view = Make(CalendarViewKind::Week, sunday);
        ASSERT_NE(view, nullptr);
        const std::vector<Date> dates = PaneDates(*view);
        ASSERT_EQ(static_cast<int>(dates.size()), c.days);
        EXPECT_EQ(dates.front(), c.first);
        EXPECT_EQ(dates.back(), c.first + (c.days - 1));
        EXPECT_EQ(view->GetNextPeriodDate(), c.next);
        view->GoNext();
        EXPECT_EQ(view->GetFirstDate(), c.first + (c.firstWeekday ? 7 : 1)) << c.days;
    }
}

TEST_F(WeekYearViewTest, TheWeekGrowsAndShrinksOnItsDates)
{
    SetCalendarInt(kCalNumberOfWeekDays, 7);
    SetCalendarInt(kCalFirstDayOfWeek, 2);
    auto view = Make(CalendarViewKind::Week, Date(3, 13, 2024));
    auto& week = dynamic_cast<WeekView&>(*view);
    EXPECT_FALSE(week.SetWeekDays(7));
    EXPECT_FALSE(week.SetWeekDays(1));
    EXPECT_FALSE(week.SetWeekDays(8));
    ASSERT_TRUE(week.SetWeekDays(5));
    EXPECT_EQ(week.PaneCount(), 5);
    EXPECT_EQ(week.Pane(5), nullptr);
    ASSERT_TRUE(week.SetWeekDays(7));
    EXPECT_EQ(week.Pane(6)->GetDate(), Date(3, 17, 2024));
    // Seven days: the sixth and seventh share the last column, one above the other.
    EXPECT_EQ(week.Pane(5)->geometry().left(), week.Pane(6)->geometry().left());
    EXPECT_LT(week.Pane(5)->geometry().top(), week.Pane(6)->geometry().top());
    view.reset();
    EXPECT_EQ(GetCalendarInt(kCalNumberOfWeekDays), 7);   // kept for the next Week view
}

TEST_F(WeekYearViewTest, ALineDividesTheTwoDaysOfTheLastColumn)
{
    SetCalendarInt(kCalFirstDayOfWeek, 2);
    SetCalendarInt(kCalNumberOfWeekDays, 7);
    auto view = Make(CalendarViewKind::Week, Date(3, 13, 2024));
    ASSERT_NE(view, nullptr);
    auto& week = dynamic_cast<WeekView&>(*view);
    // Whether the last pane's title bar, as the view paints it, starts with a black line.
    const auto lineAboveLast = [&] {
        const QImage image = view->grab().toImage();
        ViewTitleBar& bar = week.Pane(week.PaneCount() - 1)->TitleBar();
        const QPoint top = bar.mapTo(view.get(), QPoint(bar.width() / 2, 0));
        return image.pixelColor(top * image.devicePixelRatio()) == QColor(Qt::black);
    };
    const struct { int days; bool bLine; } steps[] = {{7, true}, {6, false}, {5, false}, {7, true}};
    for (const auto& step : steps) {
        (void)week.SetWeekDays(step.days);
        ASSERT_EQ(week.PaneCount(), step.days);
        EXPECT_EQ(lineAboveLast(), step.bLine) << step.days;
        for (int i = 0; i + 1 < week.PaneCount(); ++i)
            EXPECT_FALSE(week.Pane(i)->TitleBar().HasTopLine()) << step.days << " " << i;
    }
}

// Each day's grid is one widget with its bar: shown, the rows end where it
// starts; switched off, the rows take the pane's width. Either way the wheel
// scrolls the rows, and a pane makes no other widget until the user edits.
TEST_F(WeekYearViewTest, AWeekPanesGridScrollsByTheWheelWithOrWithoutItsBar)
{
    SetCalendarInt(kCalFirstDayOfWeek, 2);
    SetCalendarInt(kCalNumberOfWeekDays, 7);
    for (const bool bBars : {true, false}) {
        SetCalendarInt(kCalWeekScrollBars, bBars ? 1 : 0);
        m_parent.resize(1000, 700);
        m_parent.show();
        auto view = Make(CalendarViewKind::Week, Date(3, 13, 2024));
        ASSERT_NE(view, nullptr);
        view->show();
        QApplication::processEvents();
        auto& week = dynamic_cast<WeekView&>(*view);
        for (int i = 0; i < week.PaneCount(); ++i) {
            DayGrid& grid = *week.Pane(i)->GetDayGrid();
            const QList<QScrollBar*> bars = grid.findChildren<QScrollBar*>();
            ASSERT_EQ(bars.size(), 1) << bBars << " " << i;
            EXPECT_EQ(bars.front()->isVisible(), bBars) << i;
            EXPECT_EQ(grid.Geometry().width, bBars ? bars.front()->geometry().left() : grid.width()) << bBars << " " << i;
            EXPECT_EQ(grid.findChildren<QWidget*>().size(), 1) << bBars << " " << i;
            grid.SetTopRow(0);
            QWheelEvent wheel(QPointF(grid.Geometry().width / 2.0, 10.0), grid.mapToGlobal(QPointF(10.0, 10.0)),
                              QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&grid, &wheel);
            EXPECT_EQ(grid.TopRow(), std::min(QApplication::wheelScrollLines(), grid.Geometry().MaxTopRow()))
                << bBars << " " << i;
        }
    }
}

TEST_F(WeekYearViewTest, PrintMetricsKeepTheirFaceWhateverTheDesktopsFont)
{
    const QFont desktop = QGuiApplication::font();
    QImage page(2550, 3300, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);   // 300 dpi
    page.setDotsPerMeterY(11811);
    const auto measure = [&](const QFont& appFont) {
        QGuiApplication::setFont(appFont);
        PreparePrintMetrics(page);
        return GetPrintCharSize();
    };
    const QSize sans = measure(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QSize mono = measure(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
    QGuiApplication::setFont(desktop);
    EXPECT_EQ(sans, mono);
    ResetPrintMetrics();
}

TEST_F(WeekYearViewTest, TheWeekMovesOnWhenTheClocksDateChanged)
{
    SetCalendarInt(kCalNumberOfWeekDays, 3);
    SetCalendarInt(kCalFirstDayOfWeek, 0);
    auto view = Make(CalendarViewKind::Week, Date(3, 15, 2024));   // the fixture's today
    auto& week = dynamic_cast<WeekView&>(*view);
    week.CheckDate();
    EXPECT_EQ(week.GetFirstDate(), Date(3, 15, 2024));   // no change: stays
    // Not at a tick on 00:00: three days later, as after a suspend.
    m_clock.SetNow(QDateTime(QDate(2024, 3, 18), QTime(7, 42)));
    week.CheckDate();
    EXPECT_EQ(week.GetFirstDate(), Date(3, 18, 2024));
    // A clock set back moves it back.
    m_clock.SetNow(QDateTime(QDate(2024, 3, 17), QTime(23, 59)));
    week.CheckDate();
    EXPECT_EQ(week.GetFirstDate(), Date(3, 17, 2024));
    // A fixed first weekday stays on its week and reads the days again.
    SetCalendarInt(kCalFirstDayOfWeek, 2);
    ASSERT_TRUE(week.ApplySettings());
    EXPECT_EQ(week.GetFirstDate(), Date(3, 11, 2024));
    Add({.text = QStringLiteral("Added meanwhile"), .date = Date(3, 12, 2024)});
    m_clock.SetNow(QDateTime(QDate(2024, 3, 18), QTime(0, 1)));
    week.CheckDate();
    EXPECT_EQ(week.GetFirstDate(), Date(3, 11, 2024));
    EXPECT_TRUE(week.Pane(1)->Plan().HasAny());
}

TEST_F(WeekYearViewTest, TheYearKeepsTheChosenDayInEveryMonth)
{
    auto view = Make(CalendarViewKind::Year, Date(5, 31, 2024));
    ASSERT_NE(view, nullptr);
    auto& year = dynamic_cast<YearView&>(*view);
    EXPECT_EQ(year.CurrentMonth(), 4);
    EXPECT_EQ(view->GetDate(), Date(5, 31, 2024));
    EXPECT_EQ(year.Month(0)->GetDate(), Date(1, 31, 2024));
    EXPECT_EQ(year.Month(1)->GetDate(), Date(2, 29, 2024));
    EXPECT_EQ(year.Month(2)->GetDate(), Date(3, 31, 2024));
    EXPECT_EQ(year.Month(3)->GetDate(), Date(4, 30, 2024));
    view->GoNext();   // Page Down: a year on, the current month kept
    EXPECT_EQ(view->GetDate(), Date(5, 31, 2025));
    EXPECT_EQ(year.Month(1)->GetDate(), Date(2, 28, 2025));
    EXPECT_EQ(view->GetFirstDate(), Date(1, 1, 2025));
    EXPECT_EQ(view->GetPeriodEnd(Date(3, 3, 2026), Date(1, 1, 2025)), Date(12, 31, 2026));
}

TEST_F(WeekYearViewTest, APickInTheLeadingDaysOfJanuaryGoesBackAYear)
{
    auto view = Make(CalendarViewKind::Year, Date(5, 10, 2024));
    auto& year = dynamic_cast<YearView&>(*view);
    const Date december(12, 31, 2023);
    // January's month tells the view of its pick.
    year.OnDatePicked(YearView::kControlId + 1, december);
    EXPECT_EQ(year.Year(), 2023);
    EXPECT_EQ(year.CurrentMonth(), 11);
    EXPECT_EQ(view->GetDate(), december);
}

TEST_F(WeekYearViewTest, APrintedWeekAndDayReadBack)
{
    SetCalendarInt(kCalNumberOfWeekDays, 5);
    SetCalendarInt(kCalFirstDayOfWeek, 2);
    Add({.text = QStringLiteral("Board meeting"), .date = Date(3, 12, 2024), .start = TimeOf(9),
         .end = TimeOf(10, 30)});
    Add({.text = QStringLiteral("Friday lunch"), .date = Date(3, 15, 2024), .start = TimeOf(12), .end = TimeOf(13)});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("week.pdf"));
    auto week = Make(CalendarViewKind::Week, Date(3, 13, 2024));
    ASSERT_TRUE(PrintCalendarRange(*week, Date(3, 11, 2024), Date(3, 22, 2024), {.pdfPath = path}));
    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    // A day's column is narrow: the texts wrap beside their times.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Board")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("meeting")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("9:00a-10:30a")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("lunch")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Board")));
    // The Day view: one page, the small months beside the day.
    auto day = Make(CalendarViewKind::Day, Date(3, 12, 2024));
    ASSERT_TRUE(PrintCalendarPeriod(*day, {.pdfPath = path}));
    const QStringList dayPages = PdfPages(path);
    ASSERT_EQ(dayPages.size(), 1);
    EXPECT_TRUE(dayPages[0].contains(QStringLiteral("Board meeting")));
    EXPECT_TRUE(dayPages[0].contains(QStringLiteral("March 2024")));
    // Blank forms leave the items out.
    ASSERT_TRUE(PrintCalendarPeriod(*day, {.bBlankForms = true, .pdfPath = path}));
    EXPECT_FALSE(PdfPages(path).value(0).contains(QStringLiteral("Board meeting")));
}

} // namespace

namespace {

// One window switching kinds as the Calendar window does: each sub-view made
// on the one before's date, the old one destroyed, the window last.
TEST_F(WeekYearViewTest, SwitchingKindsInOneWindowLeavesNoChildBehind)
{
    auto window = std::make_unique<QWidget>();
    window->resize(900, 700);
    window->show();
    const CalendarViewKind kinds[] = {CalendarViewKind::Week, CalendarViewKind::Day, CalendarViewKind::Month,
                                      CalendarViewKind::Day, CalendarViewKind::Year, CalendarViewKind::Week,
                                      CalendarViewKind::Month};
    std::unique_ptr<CalendarWnd> view;
    Date date(3, 13, 2024);
    for (CalendarViewKind kind : kinds) {
        std::unique_ptr<CalendarWnd> next = CreateCalendarSubView(kind, window.get(), date, &Agenda());
        ASSERT_NE(next, nullptr);
        next->show();
        QApplication::processEvents();
        date = next->GetDate();
        view = std::move(next);
        EXPECT_EQ(window->findChildren<CalendarWnd*>(Qt::FindDirectChildrenOnly).size(), 1);
    }
    view.reset();
    EXPECT_TRUE(window->findChildren<CalendarWnd*>().isEmpty());
    window.reset();
}

} // namespace
