// Activities on the AGENDA table, each figure beside its baseline in the same run:
//   BM_ActivitySeries10y  a daily activity with a reminder over ten years: the    | BM_EngineInsertSeries
//                         first saved with its reminder, then its 3,652 further
//                         occurrences with their reminder rows and links through
//                         the Activity dialog's save path, without windows
//   BM_AgendaDayRead/N    one day's 30 activities of a calendar of N, read whole  | BM_LimitDayRead/N
//                         through the module's day read
//   BM_DeleteSeries10y    that series deleted whole ("All Related"): 3,653        | BM_EngineDeleteRange
//                         activities with their reminder rows and links
// BM_EngineDeleteRange deletes the same activities and reminder rows by plain
// deletes of the table layer in one transaction.
//   BM_DayPageOpen/N      the Day view of a day with 30 activities and 10        | BM_AgendaPageRead/N
//                         untimed ones on a calendar of N: made in a window       |  + BM_DayPaintFloor
//                         shown once per run (ViewHost.h), shown, painted once
//                         on the offscreen platform, destroyed
//   BM_DayGridDrag        an activity dragged across 20 rows of the day grid,     | BM_DayPaintFloor
//                         each step placed again and repainted (a step's time)
// BM_AgendaPageRead reads the page's 40 rows through the module's day read;
// BM_DayPaintFloor paints what the page shows (the title bar, the untimed
// rows in their frame, the splitter band, the grid's rows, labels and boxes,
// both scroll bars and the three small months) with plain QPainter calls from
// a vector in memory onto an image of the page's size.
// BM_EngineInsertSeries writes the same activities and reminder rows by plain
// inserts of the table layer in one transaction; BM_LimitDayRead reads the
// same rows by plain C against SQLite on the engine's own file and index.
#include "LimitSqlite.h"
#include "ViewHost.h"
#include "browser/links/LinksVol.h"
#include "db/Volume.h"
#include "framework/mdi/ApplicationStyle.h"
#include "modules/calendar/ActivityReminders.h"
#include "modules/calendar/ActivitySeries.h"
#include "modules/calendar/AgendaDays.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/DayPage.h"
#include "modules/calendar/views/DayPlan.h"
#include "framework/mdi/ViewTitleBar.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTimes.h"
#include "platform/dbengine/DbSession.h"
#include "platform/profile/IniProfileBackend.h"
#include "platform/profile/IniReadTurns.h"
#include "util/Directories.h"
#include "util/OwnEventLoop.h"
#include "util/Profile.h"

#include <QApplication>
#include <QStyle>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

constexpr int kPerDay = 30;
constexpr int kTenYears = 31;   // span code "Ten Years"

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString DataPath(const QString& name) { return QDir(GetDataDir()).filePath(name); }

// A day well ahead of any clock the benchmark runs on: no reminder has passed.
const Date kFirstDay(1, 4, 2100);

void FillActivity(Record& rec, const Date& day, int i)
{
    rec.Clear();
    Must(rec.SetDate(FID_AGENDA_START_DATE, day));
    Must(rec.SetDate(FID_AGENDA_END_DATE, day));
    Must(rec.SetTime(FID_AGENDA_START_TIME, Time(static_cast<std::uint32_t>(8 * 3600 + (i % kPerDay) * 900))));
    Must(rec.SetTime(FID_AGENDA_END_TIME, Time(static_cast<std::uint32_t>(8 * 3600 + (i % kPerDay) * 900 + 1800))));
    Must(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Activity %1 of the calendar").arg(i)));
    Must(rec.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType));
}

void FillReminder(AlertsRec& row, const AgendaRec& activity, const QString& file)
{
    row.Clear();
    if (!FillOwnedRow(row, activity.GetString(FID_AGENDA_DESCRIPTION), activity.GetUid(), file, 3))
        std::abort();
    const Date day = activity.GetDate(FID_AGENDA_START_DATE);
    const Time start = activity.GetTime(FID_AGENDA_START_TIME);
    const ReminderMoment due = ComputeReminderTimes(day, start, kLeadMinutes, 15, start);
    Must(row.SetDate(AlertsVol::kAlertDate, day));
    Must(row.SetTime(AlertsVol::kAlertTime, start));
    Must(row.SetDate(AlertsVol::kNotifyDate, due.notifyDate));
    Must(row.SetTime(AlertsVol::kNotifyTime, due.notifyTime));
    Must(row.SetShort(AlertsVol::kLeadTime, 15));
    Must(row.SetShort(AlertsVol::kLeadUnit, kLeadMinutes));
    Must(row.SetShort(AlertsVol::kShowPopup, 1));
}

void EmptyAll(AgendaVol& agenda, AlertsVol& alerts)
{
    Must(agenda.EmptyTable());
    Must(alerts.EmptyTable());
    // LINKS stays open for the run (its two shared cursors): the links of
    // earlier rounds stay too; new occurrences' links are appended unsearched.
}

// The series' rows written by plain table calls, each table in one
// transaction: an activity and its reminder row a day.
void InsertPlainSeries(AgendaVol& agenda, AlertsVol& alerts, const std::vector<Date>& days)
{
    Must(agenda.BeginTransaction());
    Must(alerts.BeginTransaction());
    AgendaRec activity(agenda);
    AlertsRec row(alerts);
    int i = 0;
    for (const Date& day : days) {
        FillActivity(activity, day, i++);
        if (activity.Insert(false) != 0)
            std::abort();
        FillReminder(row, activity, agenda.GetName());
        if (row.Insert(false) != 0)
            std::abort();
    }
    Must(alerts.CommitTransaction());
    Must(agenda.CommitTransaction());
}

void BM_EngineInsertSeries(benchmark::State& state)
{
    AgendaVol agenda(DataPath(QStringLiteral("PLAIN.DB")));
    AlertsVol alerts(DataPath(QStringLiteral("PLAINALR.DB")));
    if (!agenda.Open() || !alerts.Open())
        std::abort();
    const std::vector<Date> days = ExpandSeries(kFirstDay, kRecurDaily, 1, kTenYears);
    for (auto _ : state) {
        state.PauseTiming();
        EmptyAll(agenda, alerts);
        state.ResumeTiming();
        InsertPlainSeries(agenda, alerts, days);
    }
    state.counters["activities"] = static_cast<double>(days.size());
    Must(agenda.Close());
    Must(alerts.Close());
}

void BM_ActivitySeries10y(benchmark::State& state)
{
    AgendaVol agenda(GetAgendaTableName());
    if (!agenda.Open() || !GetAlertsVol())
        std::abort();
    AlertsVol& alerts = *GetAlertsVol();
    std::size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyAll(agenda, alerts);
        state.ResumeTiming();
        AgendaRec first(agenda);
        FillActivity(first, kFirstDay, 0);
        if (first.Insert(true) != 0)
            std::abort();
        if (!SetActivityReminder(alerts, first, 15, kLeadMinutes, true, QString(), false, Time(), 0, QString()))
            std::abort();
        if (!SaveActivitySeries(first, kRecurDaily, kTenYears, 1, &alerts, nullptr))
            std::abort();
        state.PauseTiming();
        made = static_cast<std::size_t>(agenda.GetRecordCount());
        state.ResumeTiming();
    }
    state.counters["activities"] = static_cast<double>(made);
    Must(agenda.Close());
}

void BM_EngineDeleteRange(benchmark::State& state)
{
    AgendaVol agenda(DataPath(QStringLiteral("PLAIN.DB")));
    AlertsVol alerts(DataPath(QStringLiteral("PLAINALR.DB")));
    if (!agenda.Open() || !alerts.Open())
        std::abort();
    const std::vector<Date> days = ExpandSeries(kFirstDay, kRecurDaily, 1, kTenYears);
    std::size_t deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyAll(agenda, alerts);
        InsertPlainSeries(agenda, alerts, days);
        state.ResumeTiming();
        Must(agenda.BeginTransaction());
        Must(alerts.BeginTransaction());
        deleted = 0;
        // Each deletion stands on the next row; a table's last row leaves the
        // blank row every table keeps, so the count of rows written bounds it.
        for (Volume* table : {static_cast<Volume*>(&agenda), static_cast<Volume*>(&alerts)}) {
            Must(table->First());
            for (std::size_t n = 0; n < days.size(); ++n) {
                Must(table->Volume::DeleteRecord());
                ++deleted;
            }
        }
        Must(alerts.CommitTransaction());
        Must(agenda.CommitTransaction());
    }
    state.counters["rows"] = static_cast<double>(deleted);
    Must(agenda.Close());
    Must(alerts.Close());
}

void BM_DeleteSeries10y(benchmark::State& state)
{
    AgendaVol agenda(GetAgendaTableName());
    if (!agenda.Open() || !GetAlertsVol())
        std::abort();
    AlertsVol& alerts = *GetAlertsVol();
    std::size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyAll(agenda, alerts);
        AgendaRec first(agenda);
        FillActivity(first, kFirstDay, 0);
        if (first.Insert(true) != 0)
            std::abort();
        if (!SetActivityReminder(alerts, first, 15, kLeadMinutes, true, QString(), false, Time(), 0, QString()))
            std::abort();
        if (!SaveActivitySeries(first, kRecurDaily, kTenYears, 1, &alerts, nullptr))
            std::abort();
        const std::int32_t series = first.GetUid();
        state.ResumeTiming();
        if (DeleteRecurringActivities(agenda, series, false) <= 0)
            std::abort();
        state.PauseTiming();
        (void)agenda.Refresh();
        left = static_cast<std::size_t>(agenda.GetRecordCount());
        state.ResumeTiming();
    }
    state.counters["left"] = static_cast<double>(left);
    Must(agenda.Close());
}

// Calendars of N activities, kPerDay a day from the first day on, made once each.
QString CalendarOf(int n)
{
    static std::map<int, QString> made;
    if (const auto it = made.find(n); it != made.end())
        return it->second;
    const QString path = DataPath(QStringLiteral("CAL%1.DB").arg(n));
    AgendaVol table(path);
    if (!table.Open())
        std::abort();
    Must(table.BeginTransaction());
    AgendaRec rec(table);
    for (int i = 0; i < n; ++i) {
        FillActivity(rec, kFirstDay + i / kPerDay, i);
        if (rec.Insert(false) != 0)
            std::abort();
    }
    Must(table.CommitTransaction());
    Must(table.Close());
    made[n] = path;
    return path;
}

// The day in the middle of the calendar.
Date MiddleDay(int n) { return kFirstDay + n / kPerDay / 2; }

constexpr int kUntimed = 10;

// The day the Day view shows: the one after the middle, given ten untimed
// activities besides its thirty (added once per calendar).
Date PageDay(int n) { return MiddleDay(n) + 1; }

QString PageCalendarOf(int n)
{
    static std::map<int, bool> added;
    const QString path = CalendarOf(n);
    if (added[n])
        return path;
    AgendaVol table(path);
    if (!table.Open())
        std::abort();
    AgendaRec rec(table);
    Time none;
    none.SetNull();
    for (int i = 0; i < kUntimed; ++i) {
        FillActivity(rec, PageDay(n), i);
        Must(rec.SetTime(FID_AGENDA_START_TIME, none));
        Must(rec.SetTime(FID_AGENDA_END_TIME, none));
        Must(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Untimed item %1 of the day").arg(i)));
        if (rec.Insert(false) != 0)
            std::abort();
    }
    Must(table.Close());
    added[n] = true;
    return path;
}

const QSize kPageSize(800, 600);

void BM_AgendaDayRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AgendaVol table(CalendarOf(n));
    if (!table.Open())
        std::abort();
    const Date day = MiddleDay(n);
    std::int64_t sum = 0;
    for (auto _ : state) {
        const int read = ForEachActivityOfDays(table, day, day, [&sum](AgendaRec& rec) {
            sum += rec.GetString(FID_AGENDA_DESCRIPTION).size() + rec.GetTime(FID_AGENDA_START_TIME).GetSeconds()
                   + rec.GetTime(FID_AGENDA_END_TIME).GetSeconds() + rec.GetLong(FID_AGENDA_REMINDER);
        });
        if (read != kPerDay)
            std::abort();
    }
    benchmark::DoNotOptimize(sum);
    Must(table.Close());
}

void BM_LimitDayRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = CalendarOf(n);
    sqlite3* db = LimitOpen(path.toStdString());
    std::string cols = "rowid";
    for (int f = 1; f <= AGENDA_FIELD_COUNT; ++f) {
        const char code = kAgendaSchemaFields[f - 1].code[0];
        const bool bBlob = code == 'M' || code == 'O';
        cols += (bBlob ? ", length(f" : ", f") + std::to_string(f) + (bBlob ? ")" : "");
    }
    sqlite3_stmt* read = LimitPrepare(db, "SELECT " + cols + " FROM records WHERE f1 = ?1 ORDER BY f1, f2, f3, f4");
    const std::int32_t day = MiddleDay(n).GetDayNumber();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sqlite3_bind_int(read, 1, day);
        int rows = 0;
        while (sqlite3_step(read) == SQLITE_ROW) {
            ++rows;
            for (int c = 1; c <= AGENDA_FIELD_COUNT; ++c) {
                if (kAgendaSchemaFields[c - 1].code[0] == 'A') {
                    if (sqlite3_column_type(read, c) != SQLITE_NULL) {
                        sqlite3_column_text(read, c);
                        sum += sqlite3_column_bytes(read, c);
                    }
                } else {
                    sum += sqlite3_column_int(read, c);
                }
            }
        }
        sqlite3_reset(read);
        if (rows != kPerDay)
            std::abort();
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(read);
    sqlite3_close(db);
}

void BM_AgendaPageRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AgendaVol table(PageCalendarOf(n));
    if (!table.Open())
        std::abort();
    const Date day = PageDay(n);
    std::int64_t sum = 0;
    for (auto _ : state) {
        const int read = ForEachActivityOfDays(table, day, day, [&sum](AgendaRec& rec) {
            sum += rec.GetString(FID_AGENDA_DESCRIPTION).size() + rec.GetTime(FID_AGENDA_START_TIME).GetSeconds()
                   + rec.GetTime(FID_AGENDA_END_TIME).GetSeconds() + rec.GetLong(FID_AGENDA_REMINDER);
        });
        if (read != kPerDay + kUntimed)
            std::abort();
    }
    benchmark::DoNotOptimize(sum);
    Must(table.Close());
}

void BM_DayPageOpen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AgendaVol table(PageCalendarOf(n));   // the Calendar document's table, open for the window's life
    if (!table.Open())
        std::abort();
    // The Day view is a child of the Calendar window inside the shown main
    // frame, never a window of its own: the host stands for that window.
    ViewHost host(kPageSize);
    const auto open = [&] {
        // As the Calendar window builds it: the fonts and switches of [Calendar].
        std::unique_ptr<CalendarWnd> view
            = CreateCalendarSubView(CalendarViewKind::Day, &host.Widget(), PageDay(n), &table);
        if (dynamic_cast<DayPage*>(view.get()) == nullptr)
            std::abort();
        view->setGeometry(QRect(QPoint(0, 0), kPageSize));
        view->show();
        return view;
    };
    {
        // Once before the figure: every part of the page is painted by the host's paint.
        std::unique_ptr<CalendarWnd> view = open();
        if (!host.PaintsEvery([](const QWidget&) { return true; }))
            std::abort();
    }
    for (auto _ : state) {
        std::unique_ptr<CalendarWnd> view = open();
        host.Paint();
        auto& page = static_cast<DayPage&>(*view);
        if (page.TitleBar().RepaintCount() == 0)
            std::abort();
        if (page.Plan().Entries().size() != kPerDay || page.Plan().UntimedItems().size() != kUntimed)
            std::abort();
    }
    Must(table.Close());
}

// The page's texts in memory: the title, ten untimed rows, 48 time rows and
// thirty boxes from 8:00 on, every quarter hour.
struct FloorPage {
    QString title;
    std::vector<QString> untimed;
    std::vector<QString> labels;
    std::vector<QString> boxes;
    std::vector<QString> months;     // the three small months' titles
    std::vector<QString> weekdays;   // their weekday letters
};

FloorPage MakeFloorPage()
{
    FloorPage page;
    page.title = PageDay(100000).FormatLong();
    for (int i = 0; i < kUntimed; ++i)
        page.untimed.push_back(QStringLiteral("Untimed item %1 of the day").arg(i));
    for (int r = 0; r < 48; ++r)
        page.labels.push_back(r % 2 == 0 ? Time(static_cast<std::uint32_t>(r * 1800)).FormatCompact()
                                         : QStringLiteral(":30"));
    for (int i = 0; i < kPerDay; ++i)
        page.boxes.push_back(QStringLiteral("Activity %1 of the calendar").arg(i));
    for (int m = 0; m < 3; ++m)
        page.months.push_back(QStringLiteral("%1 %2").arg(Date::MonthName(m + 1, true)).arg(2100));
    for (int d = 0; d < 7; ++d)
        page.weekdays.push_back(Date::DayName(d + 1, true).left(1));
    return page;
}

// One-pixel lines filled, as the views draw theirs.
void FloorHLine(QPainter& p, int left, int right, int y, const QColor& colour)
{
    p.fillRect(QRect(left, y, right - left + 1, 1), colour);
}

void FloorVLine(QPainter& p, int x, int top, int bottom, const QColor& colour)
{
    p.fillRect(QRect(x, top, 1, bottom - top + 1), colour);
}

// A raised edge: white top and left, grey bottom and right.
void FloorBevel(QPainter& p, const QRect& r)
{
    FloorHLine(p, r.left(), r.right(), r.top(), Qt::white);
    FloorVLine(p, r.left(), r.top(), r.bottom(), Qt::white);
    FloorHLine(p, r.left(), r.right(), r.bottom(), QColor(128, 128, 128));
    FloorVLine(p, r.right(), r.top(), r.bottom(), QColor(128, 128, 128));
}

// A vertical scroll bar: its groove, two arrow buttons and the slider.
void FloorScrollBar(QPainter& p, const QRect& bar, int sliderTop, int sliderHeight)
{
    const int side = bar.width();
    p.fillRect(bar, QColor(224, 224, 224));
    for (const QRect button : {QRect(bar.left(), bar.top(), side, side), QRect(bar.left(), bar.bottom() + 1 - side, side, side)}) {
        p.fillRect(button, QColor(192, 192, 192));
        FloorBevel(p, button);
        const QPoint c = button.center();
        const int d = button.top() == bar.top() ? -1 : 1;
        const QPoint arrow[] = {QPoint(c.x() - 3, c.y() - d * 2), QPoint(c.x() + 3, c.y() - d * 2), QPoint(c.x(), c.y() + d * 2)};
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(arrow, 3);
    }
    const QRect slider(bar.left(), bar.top() + side + sliderTop, side, sliderHeight);
    p.fillRect(slider, QColor(192, 192, 192));
    FloorBevel(p, slider);
}

// What the Day page shows at the page's size with the calendar's fonts, as
// plain painter calls: the title bar, the untimed list in its frame with
// its scroll bar, the splitter band, the grid's rows with their labels and
// boxes and its scroll bar, the line beside the small months and the three
// months (a framed title, the weekday row and six weeks of days, the day
// marked in the middle one). Each area is filled once, as the page's
// widgets fill theirs.
void PaintFloor(QPainter& p, const FloorPage& page, int boxShift)
{
    const QColor face(192, 192, 192);
    const QColor shadow(128, 128, 128);
    const QColor darkBlue(0, 0, 128);
    const QFont font = FontDesc().MakeFont(*p.device());
    QFont bold = font;
    bold.setBold(true);
    // The small months draw in the application's font, their headings bold.
    const QFont monthFont;
    QFont monthBold = monthFont;
    monthBold.setBold(true);
    const QFontMetrics metrics(font);
    const QFontMetrics boldMetrics(monthBold);
    const int rowHeight = std::max(16, metrics.height() + 2);
    const int timeWidth = metrics.horizontalAdvance(QStringLiteral("99:99w")) + metrics.averageCharWidth();
    const int barWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The small months' cells, by the bold font, and where the day column ends.
    const int cellWidth = boldMetrics.horizontalAdvance(QLatin1Char('W')) + 7;
    const int cellHeight = boldMetrics.height() + 3;
    const int monthTitle = boldMetrics.height() + 7;
    const QSize month(7 * cellWidth + 2, monthTitle + 7 * cellHeight + 2);
    const int dayWidth = kPageSize.width() - (month.width() + 30) - 2;
    const int monthLeft = kPageSize.width() - 1 - month.width() - 15;
    const int titleHeight = rowHeight + 5;
    const int listHeight = std::min(kUntimed * rowHeight + 2, (kPageSize.height() - titleHeight) / 4);
    const int bandTop = titleHeight + listHeight;
    const int gridTop = bandTop + 6;

    // The page's own face: the title, the band and the side panel around the months.
    p.fillRect(QRect(0, 0, dayWidth, titleHeight), face);
    p.fillRect(QRect(0, bandTop, dayWidth, 6), face);
    // Under the scroll bars, which paint over it.
    p.fillRect(QRect(dayWidth - 1 - barWidth, titleHeight + 1, barWidth, listHeight - 2), face);
    p.fillRect(QRect(dayWidth - barWidth, gridTop, barWidth, kPageSize.height() - gridTop), face);
    p.fillRect(QRect(dayWidth, 0, monthLeft - dayWidth, kPageSize.height()), face);
    p.fillRect(QRect(monthLeft + month.width(), 0, kPageSize.width() - monthLeft - month.width(), kPageSize.height()), face);
    for (int m = 0; m <= 3; ++m) {
        const int top = m == 0 ? 0 : 14 * m + m * month.height();
        const int bottom = m == 3 ? kPageSize.height() : 14 * (m + 1) + m * month.height();
        p.fillRect(QRect(monthLeft, top, month.width(), bottom - top), face);
    }
    FloorHLine(p, 0, dayWidth - 1, bandTop + 1, Qt::white);
    FloorHLine(p, 0, dayWidth - 1, bandTop + 4, shadow);
    FloorHLine(p, 0, dayWidth - 1, bandTop, Qt::black);
    FloorHLine(p, 0, dayWidth - 1, bandTop + 5, Qt::black);
    FloorVLine(p, dayWidth, 0, kPageSize.height() - 1, Qt::white);
    FloorVLine(p, dayWidth + 1, 0, kPageSize.height() - 1, Qt::black);

    // The title bar: its two lines and the date with a shadow.
    FloorHLine(p, 0, dayWidth - 1, 0, Qt::white);
    FloorHLine(p, 0, dayWidth - 1, titleHeight - 3, shadow);
    p.setFont(bold);
    const QRect titleText(4, 0, dayWidth - 8, titleHeight);
    p.setPen(Qt::white);
    p.drawText(titleText.translated(-1, -1), Qt::AlignVCenter, page.title);
    p.setPen(darkBlue);
    p.drawText(titleText, Qt::AlignVCenter, page.title);

    // The untimed list: a frame, the rows it has room for (the first
    // selected) and its scroll bar.
    const QRect frame(0, titleHeight, dayWidth, listHeight);
    FloorBevel(p, frame);
    const QRect listRows(1, titleHeight + 1, dayWidth - 2 - barWidth, listHeight - 2);
    p.setFont(font);
    for (int i = 0; i < kUntimed && i * rowHeight <= listRows.height(); ++i) {
        const QRect row(listRows.left(), listRows.top() + i * rowHeight, listRows.width(), rowHeight);
        p.fillRect(row, i == 0 ? QColor(48, 140, 198) : QColor(Qt::white));
        p.setPen(i == 0 ? QColor(Qt::white) : darkBlue);
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, page.untimed[static_cast<std::size_t>(i)]);
    }
    FloorScrollBar(p, QRect(listRows.right() + 1, listRows.top(), barWidth, listRows.height()), 0,
                   listRows.height() * 8 / 10 - 2 * barWidth);

    // The grid: each row's last line, its label, its hours' colour or the
    // boxes over it, then the boxes from 8:00 on (two start in each
    // half-hour row, the later over two rows with its conflict marked).
    const int gridWidth = dayWidth - barWidth;
    const int gridHeight = kPageSize.height() - gridTop;
    const int visible = gridHeight / rowHeight + 1;
    const int topRow = 16;   // 8:00 at the top
    const int boxRows = kPerDay / 2;
    for (int r = 0; r < visible && topRow + r < 48; ++r)
        FloorHLine(p, 0, gridWidth - 1, gridTop + r * rowHeight + rowHeight - 1, Qt::white);
    for (int r = 0; r < visible && topRow + r < 48; ++r) {
        const QRect row(0, gridTop + r * rowHeight, gridWidth, rowHeight);
        const QRect label(row.left(), row.top(), timeWidth, rowHeight - 1);
        const bool bSelected = r == 0;
        p.fillRect(label, bSelected ? shadow : face);
        p.setPen(bSelected ? QColor(Qt::white) : topRow + r < 34 ? darkBlue : shadow);
        p.drawText(label.adjusted(0, 0, -(metrics.averageCharWidth() / 2 + 1), 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   page.labels[static_cast<std::size_t>(topRow + r)]);
        FloorVLine(p, label.left(), label.top(), label.bottom(), bSelected ? Qt::black : Qt::white);
        FloorHLine(p, label.left(), label.right(), label.top(), bSelected ? Qt::black : Qt::white);
        FloorVLine(p, label.right(), label.top(), label.bottom(), bSelected ? Qt::white : Qt::black);
        FloorHLine(p, label.left(), label.right(), label.bottom(), bSelected ? Qt::white : Qt::black);
        const QRect text(timeWidth, row.top(), gridWidth - timeWidth, rowHeight - 1);
        if (bSelected)
            p.fillRect(text, QColor(48, 140, 198));
        if (r < boxRows)
            continue;   // under the boxes
        p.fillRect(text, topRow + r < 34 ? QColor(255, 255, 128) : QColor(128, 255, 128));
        FloorHLine(p, text.left(), text.right(), text.bottom() + 1, shadow);
    }
    for (int i = 0; i < kPerDay; ++i) {
        const int r = (i + boxShift) / 2;
        if (r >= visible)
            break;
        const int rows = i % 2 == 0 || r == boxRows - 1 ? 1 : 2;
        const QRect box(timeWidth, gridTop + r * rowHeight, gridWidth - timeWidth, rows * rowHeight - 1);
        p.fillRect(box, Qt::white);
        if (i % 2 == 1)
            p.fillRect(QRect(box.left(), box.top(), box.width(), rowHeight - 1), QColor(0, 255, 255));
        p.setPen(darkBlue);
        p.drawText(box, Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignLeft | Qt::AlignTop, page.boxes[static_cast<std::size_t>(i)]);
        FloorHLine(p, box.left(), box.right(), box.top() - 1, Qt::black);
        FloorHLine(p, box.left(), box.right(), box.bottom(), Qt::black);
    }
    FloorScrollBar(p, QRect(gridWidth, gridTop, barWidth, gridHeight), gridHeight / 3, gridHeight / 2);

    // The three small months.
    const auto cellFrame = [&](const QRect& cell) {
        p.setPen(darkBlue);
        p.setBrush(face);
        p.drawRect(cell);
        FloorHLine(p, cell.left() + 1, cell.right(), cell.top() + 1, Qt::white);
        FloorVLine(p, cell.left() + 1, cell.top() + 1, cell.bottom(), Qt::white);
        FloorHLine(p, cell.left() + 1, cell.right(), cell.bottom(), shadow);
        FloorVLine(p, cell.right(), cell.top() + 1, cell.bottom(), shadow);
    };
    for (int m = 0; m < 3; ++m) {
        const QPoint at(monthLeft, 14 * (m + 1) + m * month.height());
        p.fillRect(QRect(at, month), face);
        const QRect title(at.x() + 1, at.y() + 1, month.width() - 3, monthTitle - 2);
        cellFrame(title);
        p.setFont(monthBold);
        p.setPen(Qt::white);
        p.drawText(title.translated(-1, 0), Qt::AlignCenter, page.months[static_cast<std::size_t>(m)]);
        p.setPen(darkBlue);
        p.drawText(title.translated(0, 1), Qt::AlignCenter, page.months[static_cast<std::size_t>(m)]);
        const QRect weekdays(at.x() + 1, at.y() + 1 + monthTitle, 7 * cellWidth, cellHeight);
        cellFrame(weekdays);
        for (int d = 0; d < 7; ++d) {
            p.setPen(d == 0 || d == 6 ? QColor(128, 0, 0) : darkBlue);
            p.drawText(QRect(weekdays.left() + d * cellWidth, weekdays.top(), cellWidth, cellHeight), Qt::AlignCenter,
                       page.weekdays[static_cast<std::size_t>(d)]);
        }
        const QRect days(weekdays.left(), weekdays.bottom() + 1, 7 * cellWidth, 6 * cellHeight);
        cellFrame(days);
        p.setFont(monthFont);
        for (int i = 0; i < 42; ++i) {
            const QRect cell(days.left() + (i % 7) * cellWidth, days.top() + (i / 7) * cellHeight, cellWidth, cellHeight);
            p.setPen(i % 7 == 0 || i % 7 == 6 ? QColor(128, 0, 0) : darkBlue);
            p.drawText(cell.adjusted(2, 2, -2, -2), Qt::AlignCenter, QString::number(i % 31 + 1));
            if (m == 1 && i == 30) {
                p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                p.fillRect(cell.adjusted(2, 2, -2, -2), Qt::white);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
        }
    }
}

void BM_DayPaintFloor(benchmark::State& state)
{
    const FloorPage page = MakeFloorPage();
    QImage image(kPageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintFloor(painter, page, 0);
    }
    benchmark::DoNotOptimize(image.bits());
}

void BM_DayGridDrag(benchmark::State& state)
{
    const int n = 100000;
    AgendaVol table(PageCalendarOf(n));
    if (!table.Open())
        std::abort();
    DayPage page;
    if (!page.Create(nullptr, 4932, PageDay(n), FontDesc(), FontDesc::Default(), &table, true, false))
        std::abort();
    page.resize(kPageSize);
    page.show();
    QApplication::processEvents();
    DayGrid& grid = *page.GetDayGrid();
    DayPlan& plan = page.Plan();
    const std::uint32_t uid = plan.Entries().front().uid;
    const int firstSlot = plan.Entries().front().startSlot;
    const int size = plan.GetSlotSize();
    QWidget* viewport = grid.viewport();
    constexpr int kSteps = 20;
    for (auto _ : state) {
        for (int step = 1; step <= kSteps; ++step) {
            const int slot = firstSlot + (step % 2 == 0 ? step : kSteps - step) * size;
            const QPoint at = grid.Geometry().RowRect(grid.Geometry().RowOfSlot(std::min(slot, 2350))).center();
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            if (!plan.FindUid(uid))
                std::abort();
            plan.SetStartSlot(std::min(slot, 2350), false);
            grid.Repaint();
        }
    }
    state.counters["steps"] = kSteps;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSteps);
    Must(table.Close());
}

BENCHMARK(BM_EngineInsertSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivitySeries10y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDeleteRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSeries10y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitDayRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgendaDayRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgendaPageRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayPaintFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayPageOpen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayGridDrag)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and directories of a throw-away home, never the user's.
    qputenv("XDG_CONFIG_HOME", QDir(Dir().path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(Dir().path()).filePath(QStringLiteral("data")).toUtf8());
    OwnEventLoop ownLoop;   // the loop the program runs
    QApplication app(argc, argv);
    ownLoop.Release();
    ApplicationStyle::Install();   // the program's style, as main sets it up
    IniProfileBackend settings(QDir(Dir().path()).filePath(QStringLiteral("TESSARY.INI")),
                               QDir(Dir().path()).filePath(QStringLiteral("win.ini")));
    SeamScope<ProfileBackend> settingsScope(settings);
    const IniReadTurns turns;   // one look at the settings files a turn, as the program has it
    if (!QDir().mkpath(GetDataDir()) || !QDir().mkpath(GetPrivateDir())
        || !OpenDatabaseWith(DbEngineOptions(), GetDataDir()))
        return 1;
    // The save path as users have it: the duplicate test on.
    SetCheckDuplicates(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LinksVol::CloseShared();
    CloseDatabase();
    return 0;
}
