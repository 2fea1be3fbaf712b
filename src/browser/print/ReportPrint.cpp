/*
 * Both entry points feed the table's records to ReportRenderer through a fresh ReportRecordSource,
 * one painting into a started print job, the other into whichever printer the preview dialog hands
 * over.
 */
#include "browser/print/ReportPrint.h"

#include "browser/print/ReportRecordSource.h"
#include "framework/print/PrintJob.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportRenderer.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

bool ReportPrint::Print(const ReportDefinition& definition, Volume& table, QWidget* owner, const QString& pdfPath)
{
    PrintJob job;
    if (!job.Start(owner, definition.title, pdfPath))
        return false;
    ReportRecordSource source(table);
    const bool ok = ReportRenderer::Render(definition, source, *job.Painter(), *job.Printer()).ok;
    // EndDoc stands first in the condition so that a started job is ended even when rendering
    // failed.
    return job.EndDoc() && ok;
}

void ReportPrint::Preview(const ReportDefinition& definition, Volume& table, QWidget* owner)
{
    QPrintPreviewDialog dialog(owner);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* printer) {
        // A source runs through its table once, so a repaint needs a new one to begin at the first
        // record again.
        ReportRecordSource source(table);
        (void)ReportRenderer::Render(definition, source, *printer);
    });
    dialog.exec();
}
