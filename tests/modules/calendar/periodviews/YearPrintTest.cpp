// A printed year read back from its PDF: the months on the page, the page the
// size of [Page Size]; and the print metrics refused before a job took them.
#include "PdfReadBack.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPrintArea.h"
#include "modules/calendar/views/PrintMetrics.h"
#include "modules/calendar/views/YearPrint.h"
#include "support/FakeClock.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "util/AbandonOperation.h"
#include "util/Date.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the print metrics in both states. Without a job they are unset, and measuring or drawing
// shows a message and throws AbandonOperation; ResetPrintMetrics comes first because the metrics
// outlive a single test. Once PreparePrintMetrics has measured a printer, a whole year is drawn
// into a PDF and read back for page count, size and month titles.
TEST(PrintMetricsTest, MeasuringOrDrawingBeforeAJobIsAnInternalError)
{
    RecordingMessageBoxes boxes;
    ResetPrintMetrics();
    EXPECT_THROW(GetPrintCharSize(), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("GuCharWidth"))) << boxes.LastText().toStdString();
    EXPECT_THROW(GetPrintCellSize(), AbandonOperation);
    // A working painter, so that the throw can only come from the missing metrics.
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_THROW(PrintSmallMonth(painter, QRect(0, 0, 70, 80), Date(1, 1, 2024), false, false), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("GuCharWidth && GuCharHeight")));
}

// The points are the same size at 72 to the inch: 850 hundredths are 8.5 * 72 = 612.
struct YearCase {
    int width, height;   // [Page Size], hundredths of an inch
    QSizeF points;
};

TEST(YearPrintTest, TwelveMonthsOnOnePageOfThePageSize)
{
    const YearCase cases[] = {{850, 1100, {612, 792}}, {1100, 850, {792, 612}}};
    for (const YearCase& c : cases) {
        FakeProfile profile;
        FakeClock clock;
        WritePageSize(QStringLiteral("Sheet"), c.width, c.height);
        SetDefaultPageSizeName(QStringLiteral("Sheet"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("year.pdf"));
        {
            // The inner block ends the job: the painter is destroyed before the printer, and the
            // PDF is complete before it is read.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // The page has to be set before the painter begins, since the first page takes its
            // size then.
            SetCalendarPage(printer);
            QPainter painter(&printer);
            PreparePrintMetrics(printer);
            EXPECT_GT(GetPrintCharSize().width(), 0);
            PrintYearPage(painter, 1999);
        }
        EXPECT_EQ(PdfPageCount(path), 1);
        const QSizeF size = PdfPageSize(path);
        EXPECT_NEAR(size.width(), c.points.width(), 1.0);
        EXPECT_NEAR(size.height(), c.points.height(), 1.0);
        const QStringList pages = PdfPages(path);
        // Stops here on a wrong count, as the loop below indexes the first page.
        ASSERT_EQ(pages.size(), 1);
        for (int m = 1; m <= 12; ++m)
            EXPECT_TRUE(pages[0].contains(Date::MonthName(m, true) + QStringLiteral(" 1999")))
                << m << pages[0].toStdString();
    }
}

} // namespace
