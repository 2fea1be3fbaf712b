#pragma once
// The program's own report engine: the designer window for the design step,
// and for a run the report definition read from its file, its fields bound
// through the host, the records taken one by one and, at the end, the
// report rendered to the print job (or a PDF file) or into the preview.
#include "browser/print/ReportEngine.h"
#include "platform/reports/ReportDefinition.h"

#include <QPointer>

#include <optional>

class ReportDesigner;

class LocalReportEngine : public ReportEngine {
public:
    LocalReportEngine();
    ~LocalReportEngine() override;

    int StartDesigner(const QString& designPath, Host& host) override;
    int BeginRun(const QString& printPath, Destination destination, Host& host) override;
    std::vector<FieldEntry>& Fields() override { return m_fields; }
    int TakeRecord() override;
    void EndRun() override;
    bool IsSessionActive() const override;
    bool QueryEndSession() override;

    // Printed runs go into this PDF file instead of the printer (tests, none: the printer).
    void SetPdfPath(const QString& path) { m_pdfPath = path; }
    // The open designer, if any.
    ReportDesigner* Designer() const { return m_designer; }

    // Codes of the steps.
    enum : int { kCannotRead = 1, kUnknownField = 2 };

private:
    struct Cell {
        QString text;
        std::optional<double> number;
    };

    QPointer<ReportDesigner> m_designer;
    ReportDefinition m_definition;
    Destination m_destination = kPrinter;
    std::vector<FieldEntry> m_fields;
    std::vector<std::vector<Cell>> m_rows;
    QString m_pdfPath;
};
