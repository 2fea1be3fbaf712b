// The Week, Month and Year views and calendar printing, each figure beside
// its floor in the same run:
//   BM_MonthViewOpen/N   a Month view on six weeks holding 1,008 activities    | BM_AgendaRangeRead/N
//                        of a calendar of N: made, shown, first paint,          |  + BM_MonthPaintFloor
//                        destroyed
//                        (BM_MonthReadThenPaintFloor beside: the floor's two parts in one pass;
//                        BM_MonthPaintFloorOfTexts/N: the paint floor with the view's texts at N;
//                        BM_MonthViewOpenBesideFloor/N: open and floor timed pass by pass)
//   BM_WeekViewOpen/N    a Week view of seven days, 30 activities a day         | BM_WeekRangeRead/N
//                                                                               |  + BM_WeekPaintFloor/N
//                        (BM_WeekViewOpenBesideFloor/N: open and floor timed pass by pass)
//   BM_YearViewOpen      a Year view of twelve months: made, shown, painted     | BM_YearPaintFloor
//   BM_PrintMonthsPdf    twelve months printed to one PDF file                  | BM_PdfPaintFloor
// Each view is made in a window shown once per run (ViewHost.h), as the
// Calendar window holds it, and painted as that window's update paints it.
// The range reads are the engine answering the same rows (one selection on
// the AGENDA primary key); the paint floors draw the same cells, lines and
// texts by plain QPainter calls from an in-memory vector onto a QImage (or a
// QPdfWriter) of the same size.
//
// The Week figures are like for like with a user stepping through weeks:
// every activity has a description of its own, and each pass opens the
// next of kWeeks consecutive weeks, more than the view's kept lines hold,
// so that no pass draws a description from lines an earlier pass laid out
// (the figure checks it with the view's counts and aborts otherwise). The
// range read reads the week the view opens, and the paint floor draws that
// week's descriptions, laid out by drawText on every pass.
#include "CalendarSettingScope.h"
#include "PassClock.h"
#include "ViewHost.h"
#include "db/Volume.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPeriods.h"
#include "modules/calendar/views/CalendarPrinting.h"
#include "modules/calendar/views/MonthView.h"
#include "modules/calendar/views/WeekView.h"
#include "modules/calendar/views/YearView.h"
#include "framework/calendar/CellLabels.h"
#include "framework/calendar/MonthCalendar.h"
#include "framework/paint/FontDesc.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "platform/dbengine/DbRowQuery.h"
#include "util/Date.h"
#include "util/Time.h"
#include "util/Directories.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kMonthPerDay = 24;   // 42 days: 1,008 items
constexpr int kWeekPerDay = 30;
const QSize kViewSize(1000, 700);

// A figure that cannot be taken as described stops the run, saying why.
[[noreturn]] void Stop(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

void Must(DbResult result)
{
    if (result != kDbOk)
        std::abort();
}

// Calendars of n activities, perDay a day from a day in 2100 on, made once each.
const Date kFirst(1, 3, 2100);

QString ViewsCalendarOf(int n, int perDay)
{
    static std::map<std::pair<int, int>, QString> made;
    if (const auto it = made.find({n, perDay}); it != made.end())
        return it->second;
    const QString path = QDir(GetDataDir()).filePath(QStringLiteral("VIEWS%1_%2.DB").arg(n).arg(perDay));
    AgendaVol table(path);
    if (!table.Open())
        std::abort();
    Must(table.BeginTransaction());
    AgendaRec rec(table);
    for (int i = 0; i < n; ++i) {
        const Date day = kFirst + i / perDay;
        rec.Clear();
        Must(rec.SetDate(FID_AGENDA_START_DATE, day));
        Must(rec.SetDate(FID_AGENDA_END_DATE, day));
        const auto start = static_cast<std::uint32_t>(7 * 3600 + (i % perDay) * 1200);
        Must(rec.SetTime(FID_AGENDA_START_TIME, Time(start)));
        Must(rec.SetTime(FID_AGENDA_END_TIME, Time(start + 1800)));
        Must(rec.SetString(FID_AGENDA_DESCRIPTION, QStringLiteral("Activity %1 of the calendar").arg(i)));
        Must(rec.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType));
        if (rec.Insert(false) != 0)
            std::abort();
    }
    Must(table.CommitTransaction());
    Must(table.Close());
    made[{n, perDay}] = path;
    return path;
}

// A month in the middle of the calendar whose grid is full of activities.
Date MiddleMonth(int n, int perDay)
{
    Date d = kFirst + n / perDay / 2;
    d.SetDay(15);
    return d;
}

// Each pass of a figure is a function of its own, out of line, so that a
// profiler can count one pass (callgrind's --toggle-collect and --dump-after).
[[gnu::noinline]] void RangeReadOnce(AgendaVol& table, const DbRowQuery& range, std::vector<DbRecord>& rows, int count)
{
    Must(table.SelectRecords(range, rows));
    if (static_cast<int>(rows.size()) != count)
        std::abort();
}

// The selection of the days a view shows on a calendar of n activities:
// from the middle month's grid start (bMonth) or from its 15th.
DbRowQuery DaysRange(int n, int perDay, int days, bool bMonth)
{
    Date first = MiddleMonth(n, perDay);
    if (bMonth) {
        first.SetDay(1);
        first -= first.GetDayOfWeek() - 1;
    }
    return {
        {.field = FID_AGENDA_START_DATE, .match = DbMatch::GreaterEqual, .value = std::int64_t{first.GetDayNumber()}},
        {.field = FID_AGENDA_START_DATE, .match = DbMatch::LessEqual,
         .value = std::int64_t{(first + (days - 1)).GetDayNumber()}},
    };
}

// The engine selecting the rows of the days.
void RangeRead(benchmark::State& state, int perDay, int days, bool bMonth)
{
    const int n = static_cast<int>(state.range(0));
    AgendaVol table(ViewsCalendarOf(n, perDay));
    if (!table.Open())
        std::abort();
    const DbRowQuery range = DaysRange(n, perDay, days, bMonth);
    std::vector<DbRecord> rows;
    for (auto _ : state)
        RangeReadOnce(table, range, rows, perDay * days);
    Must(table.Close());
}

void BM_AgendaRangeRead(benchmark::State& state) { RangeRead(state, kMonthPerDay, 42, true); }

// The weeks the Week figures step through, Monday to Sunday, around the
// middle of a calendar of n activities: the k-th of them (k -1 the week
// before the first, which a figure's first open shows).
constexpr int kWeeks = 40;
constexpr int kMonday = 2;

Date WeekOf(int n, int k)
{
    const Date first = WeekPeriodStart(MiddleMonth(n, kWeekPerDay) - 7 * kWeeks / 2, kMonday);
    return first + 7 * k;
}

DbRowQuery WeekRange(int n, int k)
{
    const Date first = WeekOf(n, k);
    return {
        {.field = FID_AGENDA_START_DATE, .match = DbMatch::GreaterEqual, .value = std::int64_t{first.GetDayNumber()}},
        {.field = FID_AGENDA_START_DATE, .match = DbMatch::LessEqual, .value = std::int64_t{(first + 6).GetDayNumber()}},
    };
}

// The engine selecting the rows of the week each pass of BM_WeekViewOpen opens.
void BM_WeekRangeRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AgendaVol table(ViewsCalendarOf(n, kWeekPerDay));
    if (!table.Open())
        std::abort();
    std::vector<DbRowQuery> weeks;
    for (int k = 0; k < kWeeks; ++k)
        weeks.push_back(WeekRange(n, k));
    std::vector<DbRecord> rows;
    std::size_t pass = 0;
    for (auto _ : state)
        RangeReadOnce(table, weeks[pass++ % weeks.size()], rows, 7 * kWeekPerDay);
    Must(table.Close());
}

// Texts of the lines a floor draws: a time and a description for each item.
struct Line {
    QString time;
    QString text;
};
std::vector<Line> FloorLines(int count)
{
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({QStringLiteral("%1:%2a").arg(7 + i % 12).arg(i % 3 * 20, 2, 10, QChar(u'0')),
                         QStringLiteral("Activity %1 of the calendar").arg(i)});
    return lines;
}

// 42 framed cells with a day number and as many item lines as fit each; on
// screen (bCutLine) the line cut off at a cell's foot is drawn too, as the
// view draws it, on paper it is left for the next page.
void PaintMonthFloor(QPainter& painter, const QRect& area, const std::vector<Line>& lines, int perCell, bool bCutLine)
{
    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    const QFontMetrics fm(font, painter.device());
    const int line = fm.height();
    const int title = 2 * line;
    const int w = (area.width() - 32) / 7, h = (area.height() - title - 28) / 6;
    painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignHCenter, QStringLiteral("May 2100"));
    for (int c = 0; c < 7; ++c)
        painter.drawText(QRect(area.left() + c * (w + 4), area.top() + line, w, line), Qt::AlignHCenter,
                         Date::DayName(c + 1, false));
    std::size_t next = 0;
    for (int i = 0; i < 42; ++i) {
        const QRect cell(area.left() + 4 + (i % 7) * (w + 4), area.top() + title + 4 + (i / 7) * (h + 4), w, h);
        painter.setBrush(Qt::white);
        painter.drawRect(cell);
        painter.drawText(cell.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop, QString::number(i % 31 + 1));
        int y = cell.top() + 4 + line;
        const int lastTop = bCutLine ? cell.bottom() - 1 : cell.bottom() - line;
        painter.save();
        painter.setClipRect(cell);
        for (int k = 0; k < perCell && next < lines.size(); ++k, ++next) {
            if (y <= lastTop) {
                painter.drawText(QRect(cell.left() + 4, y, 40, line), Qt::AlignRight, lines[next].time);
                painter.drawText(QPoint(cell.left() + 48, y + fm.ascent()), lines[next].text);
                y += line;
            }
        }
        painter.restore();
    }
}

[[gnu::noinline]] void MonthPaintFloorOnce(QImage& image, const std::vector<Line>& lines)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::lightGray);
    PaintMonthFloor(painter, image.rect(), lines, kMonthPerDay, true);
}

void BM_MonthPaintFloor(benchmark::State& state)
{
    const std::vector<Line> lines = FloorLines(42 * kMonthPerDay);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        MonthPaintFloorOnce(image, lines);
}

[[gnu::noinline]] void ReadThenPaintOnce(AgendaVol& table, const DbRowQuery& range, std::vector<DbRecord>& rows,
                                         QImage& image, const std::vector<Line>& lines)
{
    RangeReadOnce(table, range, rows, 42 * kMonthPerDay);
    MonthPaintFloorOnce(image, lines);
}

// Beside the floor, not part of it: its two parts one after the other in
// each pass, as an open has them. The rows read (a megabyte and a half of
// records) and the picture painted (2.8 MB) each push out of the
// processor's caches what the other left there, which neither part alone
// meets in its own loop: the share of an open's time no view avoids.
void BM_MonthReadThenPaintFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AgendaVol table(ViewsCalendarOf(n, kMonthPerDay));
    if (!table.Open())
        std::abort();
    const DbRowQuery range = DaysRange(n, kMonthPerDay, 42, true);
    std::vector<DbRecord> rows;
    const std::vector<Line> lines = FloorLines(42 * kMonthPerDay);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    // A pass before the clock starts, as the open's figure has one: the
    // first paint loads the fonts, and a profiler counting one pass of
    // ReadThenPaintOnce counts a pass like the others.
    RangeReadOnce(table, range, rows, 42 * kMonthPerDay);
    MonthPaintFloorOnce(image, lines);
    for (auto _ : state)
        ReadThenPaintOnce(table, range, rows, image, lines);
    Must(table.Close());
}

// The lines the Month view shows on the calendar of n: the times and
// descriptions of its grid's activities, as read from the table.
std::vector<Line> MonthLinesOf(int n)
{
    AgendaVol table(ViewsCalendarOf(n, kMonthPerDay));
    if (!table.Open())
        std::abort();
    std::vector<DbRecord> rows;
    Must(table.SelectRecords(DaysRange(n, kMonthPerDay, 42, true), rows));
    AgendaRec rec(table);
    std::vector<Line> lines;
    for (DbRecord& row : rows) {
        std::swap(rec.GetBuffer(), row);
        lines.push_back({rec.GetTime(FID_AGENDA_START_TIME).FormatCompact(), rec.GetString(FID_AGENDA_DESCRIPTION)});
        std::swap(rec.GetBuffer(), row);
    }
    Must(table.Close());
    return lines;
}

// Beside the floor, not part of it: the floor's drawing with the texts the
// view shows on the calendar of N. The activities' numbers in their
// descriptions grow with N (four digits at 10,000, six at 1,000,000; the
// floor's own lines number 0 to 1,007), and longer texts cost the paint
// more: the share of an open's time, and of its 1M/10k ratio, that is the
// fixture's texts and not the view.
void BM_MonthPaintFloorOfTexts(benchmark::State& state)
{
    const std::vector<Line> lines = MonthLinesOf(static_cast<int>(state.range(0)));
    if (lines.size() != 42 * kMonthPerDay)
        std::abort();
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        MonthPaintFloorOnce(image, lines);
}

// Seven columns, each as a day pane shows it: a title, the rows of the
// grid with their time labels, and 30 boxes whose texts wrap inside them.
[[gnu::noinline]] void WeekPaintFloorOnce(QImage& image, const std::vector<Line>& lines, const std::vector<QString>& labels)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    const QFont font = FontDesc().MakeFont(image);
    const QFontMetrics fm(font, &image);
    painter.setFont(font);
    const int rowHeight = std::max(16, fm.height() + 2);
    const int timeWidth = fm.horizontalAdvance(QStringLiteral("99:99w")) + fm.averageCharWidth();
    const int w = kViewSize.width() / 6;
    for (int d = 0; d < 7; ++d) {
        const QRect column = d < 5 ? QRect(d * w, 0, w, kViewSize.height())
                                   : QRect(5 * w, d == 5 ? 0 : kViewSize.height() / 2, w, kViewSize.height() / 2);
        painter.setPen(Qt::black);
        painter.drawText(QRect(column.left(), column.top(), w, 20), Qt::AlignHCenter, QStringLiteral("Monday"));
        const int top = column.top() + 20;
        const int visible = std::min(48, (column.bottom() + 1 - top) / rowHeight);
        const int first = std::min(14, 48 - visible);   // 7:00 at the top where the day's end allows
        for (int r = 0; r < visible; ++r) {
            const QRect row(column.left(), top + r * rowHeight, w, rowHeight);
            painter.fillRect(QRect(row.left(), row.top(), timeWidth, rowHeight - 1), QColor(192, 192, 192));
            painter.setPen(QColor(128, 128, 128));
            painter.drawText(QRect(row.left(), row.top(), timeWidth - 4, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                             labels[static_cast<std::size_t>(first + r)]);
            painter.fillRect(QRect(row.left() + timeWidth, row.top(), w - timeWidth, rowHeight - 1),
                             QColor(255, 255, 128));
            painter.fillRect(QRect(row.left() + timeWidth, row.bottom(), w - timeWidth, 1), QColor(128, 128, 128));
        }
        painter.setPen(QColor(0, 0, 128));
        for (int k = 0; k < kWeekPerDay; ++k) {
            const int r = 14 + k * 2 / 3 - first;   // starts 20 minutes apart on rows of half an hour
            if (r >= visible)
                break;
            const Line& l = lines[static_cast<std::size_t>(d * kWeekPerDay + k)];
            const QRect box(column.left() + timeWidth, top + r * rowHeight, w - timeWidth, rowHeight - 1);
            painter.fillRect(box, Qt::white);
            painter.drawText(box, Qt::TextWordWrap, l.text);
            painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), Qt::black);
        }
    }
}

// The descriptions of the k-th week of a calendar of n activities, as the
// calendar's fixture writes them.
std::vector<Line> WeekLines(int n, int k)
{
    const int firstActivity = WeekOf(n, k).DiffDays(kFirst) * kWeekPerDay;
    std::vector<Line> lines;
    for (int i = firstActivity; i < firstActivity + 7 * kWeekPerDay; ++i)
        lines.push_back({QString(), QStringLiteral("Activity %1 of the calendar").arg(i)});
    return lines;
}

// The time labels of the 48 half-hour rows.
std::vector<QString> WeekTimeLabels()
{
    std::vector<QString> labels;
    for (int r = 0; r < 48; ++r)
        labels.push_back(r % 2 == 0 ? Time(static_cast<std::uint32_t>(r * 1800)).FormatCompact() : QStringLiteral(":30"));
    return labels;
}

void BM_WeekPaintFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::vector<Line>> weeks;
    for (int k = 0; k < kWeeks; ++k)
        weeks.push_back(WeekLines(n, k));
    const std::vector<QString> labels = WeekTimeLabels();
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    std::size_t pass = 0;
    for (auto _ : state)
        WeekPaintFloorOnce(image, weeks[pass++ % weeks.size()], labels);
}

// Twelve month calendars of 42 day numbers.
void PaintYearFloor(QPainter& painter, const QRect& area, int columns, int rows)
{
    const int w = area.width() / columns, h = area.height() / rows;
    for (int m = 0; m < 12; ++m) {
        const QRect box(area.left() + (m % columns) * w, area.top() + (m / columns) * h, w, h);
        painter.drawRect(box);
        const int cw = w / 7, ch = h / 8;
        painter.drawText(QRect(box.left(), box.top(), w, ch), Qt::AlignCenter, Date::MonthName(m + 1, true));
        for (int c = 0; c < 7; ++c)
            painter.drawText(QRect(box.left() + c * cw, box.top() + ch, cw, ch), Qt::AlignCenter,
                             Date::DayName(c + 1, true).left(1));
        for (int i = 0; i < 42; ++i)
            painter.drawText(QRect(box.left() + (i % 7) * cw, box.top() + (2 + i / 7) * ch, cw, ch), Qt::AlignCenter,
                             QString::number(i % 31 + 1));
    }
}

void BM_YearPaintFloor(benchmark::State& state)
{
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        PaintYearFloor(painter, image.rect(), 4, 3);
    }
}

QTemporaryDir& PdfDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Twelve month pages drawn from memory on a QPdfWriter of the same page.
void BM_PdfPaintFloor(benchmark::State& state)
{
    const std::vector<Line> lines = FloorLines(42 * 4);
    for (auto _ : state) {
        QPdfWriter writer(QDir(PdfDir().path()).filePath(QStringLiteral("floor.pdf")));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        const QRect page(0, 0, writer.width(), writer.height());
        for (int m = 0; m < 12; ++m) {
            if (m > 0)
                writer.newPage();
            PaintMonthFloor(painter, page.adjusted(300, 300, -300, -300), lines, 4, false);
        }
    }
}

// One open of a view: made, shown, painted as the window paints it, destroyed.
// Answers the count of items a Month view's plan holds (0 for the others).
template <typename Open>
[[gnu::noinline]] int ViewOpenOnce(ViewHost& host, const Open& open)
{
    const auto view = open();
    host.Paint();
    if constexpr (requires { view->Plan(); })
        return view->Plan().ItemCount();
    return 0;
}

// A Month view of the month on the table, made and shown in the host.
std::unique_ptr<MonthView> OpenMonthView(ViewHost& host, const Date& month, AgendaVol& table)
{
    auto view = std::make_unique<MonthView>();
    if (!view->Create(&host.Widget(), MonthView::kControlId, month, GetCalendarDayFont(), GetCalendarHeaderFont(),
                      &table))
        std::abort();
    view->setGeometry(QRect(QPoint(0, 0), kViewSize));
    view->show();
    return view;
}

void BM_MonthViewOpen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // Arg 1: with the reminders' pass (an empty reminders table), as users have it.
    const CalendarSettingScope callBacks(kCalShowCallBacks, static_cast<int>(state.range(1)));
    AgendaVol table(ViewsCalendarOf(n, kMonthPerDay));
    if (!table.Open())
        std::abort();
    const Date month = MiddleMonth(n, kMonthPerDay);
    ViewHost host(kViewSize);
    const auto open = [&] { return OpenMonthView(host, month, table); };
    {
        const auto view = open();
        if (!host.PaintsEvery([&view](const QWidget& w) { return &w == view.get(); }))
            std::abort();
    }
    int items = 0;
    for (auto _ : state)
        items = ViewOpenOnce(host, open);
    if (items != 42 * kMonthPerDay)
        std::abort();
    Must(table.Close());
}

// Beside BM_MonthViewOpen/N/0, not part of it: each pass an open, then the
// floor's read and paint, each timed on the thread's CPU clock, so that both
// sides of the ratio meet the same state of a shared machine (a busy
// neighbour, a warm or cold cache). The counters are the medians of the
// three and of the passes' ratios of the open to read + paint, which hold
// still from run to run where the figures taken minutes apart swing.
void BM_MonthViewOpenBesideFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CalendarSettingScope callBacks(kCalShowCallBacks, 0);
    AgendaVol table(ViewsCalendarOf(n, kMonthPerDay));
    if (!table.Open())
        std::abort();
    const Date month = MiddleMonth(n, kMonthPerDay);
    ViewHost host(kViewSize);
    const auto open = [&] { return OpenMonthView(host, month, table); };
    const DbRowQuery range = DaysRange(n, kMonthPerDay, 42, true);
    std::vector<DbRecord> rows;
    const std::vector<Line> lines = FloorLines(42 * kMonthPerDay);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    (void)ViewOpenOnce(host, open);
    RangeReadOnce(table, range, rows, 42 * kMonthPerDay);
    MonthPaintFloorOnce(image, lines);
    std::vector<double> opens, reads, paints, ratios;
    for (std::vector<double>* times : {&opens, &reads, &paints, &ratios})
        times->reserve(static_cast<std::size_t>(state.max_iterations));
    int items = 0;
    for (auto _ : state) {
        const double start = ThreadCpuNanoseconds();
        items = ViewOpenOnce(host, open);
        const double opened = ThreadCpuNanoseconds();
        RangeReadOnce(table, range, rows, 42 * kMonthPerDay);
        const double read = ThreadCpuNanoseconds();
        MonthPaintFloorOnce(image, lines);
        const double painted = ThreadCpuNanoseconds();
        opens.push_back(opened - start);
        reads.push_back(read - opened);
        paints.push_back(painted - read);
        ratios.push_back((opened - start) / (painted - opened));
    }
    if (items != 42 * kMonthPerDay)
        std::abort();
    state.counters["open_us"] = Median(opens) / 1e3;
    state.counters["read_us"] = Median(reads) / 1e3;
    state.counters["paint_us"] = Median(paints) / 1e3;
    state.counters["open_per_floor"] = Median(ratios);
    Must(table.Close());
}

// A Week view of the week from day on the table, made and shown in the host.
std::unique_ptr<WeekView> OpenWeekView(ViewHost& host, const Date& day, AgendaVol& table)
{
    auto view = std::make_unique<WeekView>();
    if (!view->Create(&host.Widget(), WeekView::kControlId, day, GetCalendarDayFont(), GetCalendarHeaderFont(), &table))
        Stop("Week view: Create failed");
    view->setGeometry(QRect(QPoint(0, 0), kViewSize));
    view->show();
    return view;
}

// The first open of a Week figure, before its clock starts: every day
// pane's title, list and grid painted, not only the view.
void OpenFirstWeek(ViewHost& host, const Date& day, AgendaVol& table)
{
    const auto view = OpenWeekView(host, day, table);
    if (!host.PaintsEvery([](const QWidget&) { return true; }))
        Stop("Week view: a part of the view was not painted");
}

// Each pass laid out the descriptions it showed: none came from lines kept
// by an earlier pass (nor by an earlier paint of the same pass).
void CheckEveryPassLaidOut(const CellLabels::WrapCounts& before, int passes)
{
    const CellLabels::WrapCounts after = CellLabels::DescriptionCounts();
    if (after.reused != before.reused || after.laidOut - before.laidOut < passes)
        Stop("Week view: a pass drew descriptions from lines an earlier one laid out");
}

// The weeks the Week figures open go on from where the last run stopped:
// the framework runs a figure several times, and each run's first week
// would otherwise be the one the last run started with. Shared by the
// figures, so that an interleaved run of one never opens a week another
// has just drawn.
int NextWeek()
{
    static int next = 0;
    return next++ % kWeeks;
}

// What both Week benchmarks stand on: the calendar of n activities, open;
// a seven-day week from Monday (the settings put back at the end); the shown
// host of the views.
struct WeekBench {
    explicit WeekBench(int n) : table(ViewsCalendarOf(n, kWeekPerDay))
    {
        if (!table.Open())
            Stop("Week view: the calendar does not open");
    }
    ~WeekBench() { Must(table.Close()); }
    WeekBench(const WeekBench&) = delete;
    WeekBench& operator=(const WeekBench&) = delete;

    AgendaVol table;
    const CalendarSettingScope weekDays{kCalNumberOfWeekDays, 7};
    const CalendarSettingScope firstDay{kCalFirstDayOfWeek, kMonday};
    ViewHost host{kViewSize};
};

void BM_WeekViewOpen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    WeekBench bench(n);
    AgendaVol& table = bench.table;
    ViewHost& host = bench.host;
    Date day = WeekOf(n, -1);
    const auto open = [&] { return OpenWeekView(host, day, table); };
    OpenFirstWeek(host, day, table);
    const CellLabels::WrapCounts before = CellLabels::DescriptionCounts();
    int pass = 0;
    for (auto _ : state) {
        day = WeekOf(n, NextWeek());
        ++pass;
        (void)ViewOpenOnce(host, open);
    }
    CheckEveryPassLaidOut(before, pass);
}

// Beside BM_WeekViewOpen/N, not part of it: each pass an open of a week,
// then the floor's read and paint of the same week, each timed on the
// thread's CPU clock, so that both sides of the ratio meet the same state of
// a shared machine. The counters are the medians of the three and of the
// passes' ratios of the open to read + paint.
void BM_WeekViewOpenBesideFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    WeekBench bench(n);
    AgendaVol& table = bench.table;
    ViewHost& host = bench.host;
    std::vector<DbRowQuery> ranges;
    std::vector<std::vector<Line>> weeks;
    for (int k = 0; k < kWeeks; ++k) {
        ranges.push_back(WeekRange(n, k));
        weeks.push_back(WeekLines(n, k));
    }
    const std::vector<QString> labels = WeekTimeLabels();
    std::vector<DbRecord> rows;
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    Date day = WeekOf(n, -1);
    const auto open = [&] { return OpenWeekView(host, day, table); };
    OpenFirstWeek(host, day, table);
    RangeReadOnce(table, ranges[0], rows, 7 * kWeekPerDay);
    WeekPaintFloorOnce(image, weeks[0], labels);
    const CellLabels::WrapCounts before = CellLabels::DescriptionCounts();
    std::vector<double> opens, reads, paints, ratios;
    for (std::vector<double>* times : {&opens, &reads, &paints, &ratios})
        times->reserve(static_cast<std::size_t>(state.max_iterations));
    int pass = 0;
    for (auto _ : state) {
        const int k = NextWeek();
        day = WeekOf(n, k);
        ++pass;
        const double start = ThreadCpuNanoseconds();
        (void)ViewOpenOnce(host, open);
        const double opened = ThreadCpuNanoseconds();
        RangeReadOnce(table, ranges[static_cast<std::size_t>(k)], rows, 7 * kWeekPerDay);
        const double read = ThreadCpuNanoseconds();
        WeekPaintFloorOnce(image, weeks[static_cast<std::size_t>(k)], labels);
        const double painted = ThreadCpuNanoseconds();
        opens.push_back(opened - start);
        reads.push_back(read - opened);
        paints.push_back(painted - read);
        ratios.push_back((opened - start) / (painted - opened));
    }
    CheckEveryPassLaidOut(before, pass);
    state.counters["open_us"] = Median(opens) / 1e3;
    state.counters["read_us"] = Median(reads) / 1e3;
    state.counters["paint_us"] = Median(paints) / 1e3;
    state.counters["open_per_floor"] = Median(ratios);
}


void BM_YearViewOpen(benchmark::State& state)
{
    AgendaVol table(ViewsCalendarOf(10000, kMonthPerDay));
    if (!table.Open())
        std::abort();
    ViewHost host(kViewSize);
    const auto open = [&] {
        auto view = std::make_unique<YearView>();
        if (!view->Create(&host.Widget(), YearView::kControlId, Date(5, 31, 2100), &table))
            std::abort();
        view->setGeometry(QRect(QPoint(0, 0), kViewSize));
        view->show();
        return view;
    };
    {
        // The twelve months are painted, each a widget of its own.
        const auto view = open();
        if (host.Widget().findChildren<MonthCalendar*>().size() != 12
            || !host.PaintsEvery([](const QWidget& w) { return qobject_cast<const MonthCalendar*>(&w) != nullptr; }))
            std::abort();
    }
    for (auto _ : state) {
        const auto view = open();
        host.Paint();
    }
    Must(table.Close());
}

// Twelve months of four activities a day printed to one PDF file.
void BM_PrintMonthsPdf(benchmark::State& state)
{
    AgendaVol table(ViewsCalendarOf(10000, 4));
    if (!table.Open())
        std::abort();
    QWidget parent;
    auto view = std::make_unique<MonthView>();
    const Date first(1, 1, 2101);
    if (!view->Create(&parent, MonthView::kControlId, first, GetCalendarDayFont(), GetCalendarHeaderFont(), &table))
        std::abort();
    const QString path = QDir(PdfDir().path()).filePath(QStringLiteral("months.pdf"));
    for (auto _ : state) {
        if (!PrintCalendarRange(*view, first, Date(12, 31, 2101), {.pdfPath = path}))
            std::abort();
    }
    Must(table.Close());
}

BENCHMARK(BM_AgendaRangeRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthPaintFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthReadThenPaintFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthPaintFloorOfTexts)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeekRangeRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeekPaintFloor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearPaintFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PdfPaintFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthViewOpen)->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthViewOpenBesideFloor)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeekViewOpen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeekViewOpenBesideFloor)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearViewOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintMonthsPdf)->Unit(benchmark::kMillisecond);

} // namespace
