/*
 * Prints and previews by steering the live view: each period is shown with GoToDate and then drawn
 * on its page with DrawForPrinting. A range is first walked into a list of period dates and then
 * printed as one job. A single period and the preview use the same drawing loop, differing only in
 * how a page is begun. Since the view itself moves meanwhile, range printing and the preview put
 * its date back afterwards.
 */
#include "modules/calendar/views/CalendarPrinting.h"

#include "framework/print/PrintJob.h"
#include "framework/print/PrintSetup.h"
#include "modules/calendar/views/CalendarPrintArea.h"
#include "modules/calendar/views/CalendarWnd.h"
#include "util/Date.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>
#include <vector>

namespace {

// Draws the dates (each a period's first) as pages on the painter's device,
// asking newPage before every page but the first; false when a page could not
// start. The view is left on the last date drawn.
template <typename NewPage>
bool DrawPeriods(CalendarWnd& view, QPainter& painter, const std::vector<Date>& periods, CalendarPrintInfo& info,
                 NewPage newPage)
{
    view.BeginPrinting(painter, info);
    const QRect area = GetPrintableRect(*painter.device());
    bool bDone = true;
    int page = 0;
    for (const Date& d : periods) {
        if (!newPage(++page)) {
            bDone = false;
            break;
        }
        view.GoToDate(d, false);
        view.DrawForPrinting(painter, area);
    }
    view.EndPrinting(painter, info);
    return bDone;
}

// Prints the dates as the pages of one job.
bool PrintPeriods(CalendarWnd& view, const std::vector<Date>& periods, const CalendarPrintRequest& request)
{
    CalendarPrintInfo info;
    info.bBlankForms = request.bBlankForms;
    // A view that refuses, or an empty list, stops here, before a job has been started that would
    // then need ending.
    if (periods.empty() || !view.PreparePrinting(info))
        return false;
    PrintJob job;
    const QPageLayout layout = CalendarPageLayout();
    if (!job.Start(&view, request.docName, request.pdfPath, &layout))
        return false;
    const bool bDone = DrawPeriods(view, *job.Painter(), periods, info, [&job](int page) {
        // The started job already has its first page, so a new one is asked for only from page 2
        // on. A cancel is looked at before each page is drawn, not in the middle of one.
        if (page > 1 && !job.NewPage())
            return false;
        job.SetPage(page);
        return !job.IsAborted();
    });
    // EndDoc stands first on purpose: with the operands swapped, a cancelled run would skip it and
    // leave the job open.
    return job.EndDoc() && bDone;
}

} // namespace

bool PrintCalendarRange(CalendarWnd& view, const Date& from, const Date& to, const CalendarPrintRequest& request)
{
    const Date remembered = view.GetDate();
    std::vector<Date> periods;
    // The view must stand on d before it can tell the next period, so the walk moves it. With
    // seven-day periods from the 1st to the 14th the list gets the 1st and the 8th, and the 15th
    // ends the loop. A from after to leaves the list empty, and the answer is false.
    for (Date d = from; d <= to;) {
        periods.push_back(d);
        view.GoToDate(d, false);
        const Date next = view.GetNextPeriodDate();
        if (next <= d)   // the calendar's last day
            break;
        d = next;
    }
    const bool bDone = PrintPeriods(view, periods, request);
    view.GoToDate(remembered, false);
    view.update();
    return bDone;
}

bool PrintCalendarPeriod(CalendarWnd& view, const CalendarPrintRequest& request)
{
    const bool bDone = PrintPeriods(view, {view.GetDate()}, request);
    view.update();
    return bDone;
}

void PreviewCalendarPeriod(CalendarWnd& view, QWidget* owner, const QString& docName)
{
    CalendarPrintInfo info;
    if (!view.PreparePrinting(info))
        return;
    // The application's printer, so that the preview shows the page a print makes.
    const std::unique_ptr<QPrinter> printer = CreateDefaultPrinter(true, QString(), docName);
    if (!printer)
        return;
    printer->setFullPage(false);
    printer->setPageLayout(CalendarPageLayout());
    printer->setDocName(docName);
    const Date date = view.GetDate();
    QPrintPreviewDialog dialog(printer.get(), owner);
    dialog.setWindowTitle(docName);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* device) {
        QPainter painter;
        if (!painter.begin(device))
            return;
        // The dialog may ask for the pages more than once, so each pass hands the view its own
        // copy of the prepared information.
        CalendarPrintInfo pageInfo = info;
        (void)DrawPeriods(view, painter, {date}, pageInfo, [](int) { return true; });
        painter.end();
    });
    (void)dialog.exec();
    view.GoToDate(date, false);
    view.update();
}
