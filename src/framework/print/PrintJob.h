#pragma once
// One document on the application's printer, or in a PDF file of its own
// when the system has no printer, with the progress dialog shown and the owner window disabled
// while the job lives. The caller paints through Painter(), calls NewPage
// between pages, SetPage after starting one and IsAborted after each.
#include <QPointer>
#include <QString>

#include <memory>

class PrintProgressDlg;
class QPageLayout;
class QPainter;
class QPrinter;
class QWidget;

class PrintJob {
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // FALSE, after a message, when the chosen printer is gone or the document
    // cannot start. A PDF path given here is used even when there is a
    // printer (tests, export). A page layout given here replaces the
    // application's for this job (a calendar's own page size).
    bool Start(QWidget* owner = nullptr, const QString& docName = QString(), const QString& pdfPath = QString(),
               const QPageLayout* pageLayout = nullptr);
    QPainter* Painter() const { return m_painter.get(); }
    QPrinter* Printer() const { return m_printer.get(); }
    bool NewPage();
    void SetPage(int page);
    bool IsAborted() const;
    // Ends the document (the caller's, as the last step).
    bool EndDoc();

    static PrintProgressDlg* ProgressDialog();

private:
    QString m_docName;
    QPointer<QWidget> m_owner;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
};
