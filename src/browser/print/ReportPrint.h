#pragma once
// A report over the records of a table, printed through the application's
// print job (the chosen printer through CUPS, or a PDF file) or shown in the
// print preview, where the user may print it too.
class QString;
class QWidget;
class ReportDefinition;
class Volume;

class ReportPrint {
public:
    // False when the job did not start or a field of the report is not one
    // of the table's (the report is then not printed).
    [[nodiscard]] static bool Print(const ReportDefinition& definition, Volume& table, QWidget* owner, const QString& pdfPath);
    // Modal; the preview renders the report again whenever it repaints.
    static void Preview(const ReportDefinition& definition, Volume& table, QWidget* owner);
};
