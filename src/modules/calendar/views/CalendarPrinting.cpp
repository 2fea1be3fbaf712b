#include "modules/calendar/views/CalendarPrinting.h"

#include "framework/print/PrintJob.h"
#include "modules/calendar/views/CalendarPrintArea.h"
#include "modules/calendar/views/CalendarWnd.h"
#include "util/Date.h"

#include <QPageLayout>
#include <QPainter>

#include <vector>

namespace {

// Prints the dates (each a period's first) as the pages of one job.
bool PrintPeriods(CalendarWnd& view, const std::vector<Date>& periods, const CalendarPrintRequest& request)
{
    CalendarPrintInfo info;
    info.bBlankForms = request.bBlankForms;
    if (periods.empty() || !view.PreparePrinting(info))
        return false;
    PrintJob job;
    const QPageLayout layout = CalendarPageLayout();
    if (!job.Start(&view, request.docName, request.pdfPath, &layout))
        return false;
    QPainter& painter = *job.Painter();
    view.BeginPrinting(painter, info);
    const QRect area = GetPrintableRect(*painter.device());
    bool bDone = true;
    int page = 0;
    for (const Date& d : periods) {
        if (page > 0 && !job.NewPage()) {
            bDone = false;
            break;
        }
        job.SetPage(++page);
        if (job.IsAborted()) {
            bDone = false;
            break;
        }
        view.GoToDate(d, false);
        view.DrawForPrinting(painter, area);
    }
    view.EndPrinting(painter, info);
    return job.EndDoc() && bDone;
}

} // namespace

bool PrintCalendarRange(CalendarWnd& view, const Date& from, const Date& to, const CalendarPrintRequest& request)
{
    const Date remembered = view.GetDate();
    std::vector<Date> periods;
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
