#pragma once
// Renders a report definition over the rows of a source with QPainter onto a
// paged device (a QPrinter for printing and preview, a QPdfWriter for PDF):
// the title on the first page, the page header and the column captions on
// every page, a group header whenever the grouping field's text changes, the
// detail rows, group and report totals (counts and sums), and the page footer
// with the page number.
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class ReportDefinition;
class ReportSource;

class ReportRenderer {
public:
    struct Result {
        bool ok = false;
        QString unknownField;  // a field the source cannot bind (ok false)
        int rows = 0;
        int pages = 0;
    };

    // Binds every field first: nothing is painted when one is unknown.
    static Result Render(const ReportDefinition& definition, ReportSource& source, QPagedPaintDevice& device);
    // Onto a device whose painter is already active (a print job's); pages
    // are added through the device.
    static Result Render(const ReportDefinition& definition, ReportSource& source, QPainter& painter,
                         QPagedPaintDevice& device);
    // Renders into a new PDF file.
    static Result RenderToPdf(const ReportDefinition& definition, ReportSource& source, const QString& path);

private:
    static Result Paint(const ReportDefinition& definition, ReportSource& source, QPagedPaintDevice& device,
                        const std::function<QPainter*()>& start);
};
