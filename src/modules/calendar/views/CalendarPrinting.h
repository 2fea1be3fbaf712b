#pragma once
// Printing a calendar's sub-view: the periods from one date to another, one
// page each, on the calendar's page size (CalendarPrintArea.h), through the
// framework's print job (the application's printer, or a PDF file).
//
// The whole range is one job: without a printer a job is a PDF file, and
// one file holds the range's pages rather than one file a period.
#include <QString>

class CalendarWnd;
class Date;
class QWidget;

struct CalendarPrintRequest {
    bool bBlankForms = false;
    QString pdfPath;     // a PDF file even when there is a printer (tests, export)
    QString docName = QStringLiteral("Calendar");
};

// The periods of the view from `from` while not after `to` (both already
// whole periods, as the Print dialog leaves them), then the view back on its
// date. FALSE when the job could not start or was cancelled.
bool PrintCalendarRange(CalendarWnd& view, const Date& from, const Date& to, const CalendarPrintRequest& request);
// The view's current period, one page.
bool PrintCalendarPeriod(CalendarWnd& view, const CalendarPrintRequest& request);
// The view's current period in the print preview, on the same page and
// drawing a print makes (the preview's printer prints it on request).
void PreviewCalendarPeriod(CalendarWnd& view, QWidget* owner, const QString& docName = QStringLiteral("Calendar"));
