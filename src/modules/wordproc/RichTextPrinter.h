#pragma once
// Prints a word-processor document through a print job: a copy of it with
// the merge fields' values put in (Page and Page Count per page) is laid out
// on the job's page inside the document's margins and painted page by page.
#include <QByteArrayList>
#include <QHash>
#include <QString>

#include <functional>

namespace RichText {
struct PageLayout;
}
class PrintJob;
class QPainter;
class QTextDocument;

struct RichTextPrintRange {
    int firstPage = 1;
    int lastPage = 0;   // 0: to the end
    int copies = 1;
};

class RichTextPrinter {
public:
    // values: merge field name -> text; a field without a value prints as it
    // shows. bNewPageFirst starts a page before the first (the second and
    // later letters of a merge). False when the job was cancelled or a page
    // could not be started.
    static bool Print(const QTextDocument& doc, const QHash<QString, QString>& values, PrintJob& job,
                      const RichTextPrintRange& range, bool bNewPageFirst);
    // The same onto any painter; startPage(page, bNewPage) starts each page
    // (a new one when asked) and answers false to stop.
    using StartPage = std::function<bool(int page, bool bNewPage)>;
    static bool PaintPages(const QTextDocument& doc, const QHash<QString, QString>& values, QPainter& painter,
                           const RichTextPrintRange& range, const StartPage& startPage, bool bNewPageFirst = false);
    // The document with the values as a PDF file (the pages a fax sends).
    static bool WritePdf(const QTextDocument& doc, const QHash<QString, QString>& values, const QString& path);
    // The header or footer destinations (base "header" or "footer") that
    // may print on a page of the document, the first found printing.
    static QByteArrayList MarginTextWords(const RichText::PageLayout& page, int pageNumber, const QByteArray& base);
    // The fields of the copy filled in; Page fields left to the caller.
    static void FillFields(QTextDocument& copy, const QHash<QString, QString>& values);
};
