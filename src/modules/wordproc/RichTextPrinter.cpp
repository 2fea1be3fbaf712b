/*
 * Lays out a copy of a rich text document with its merge values put in and paints it page by page
 * onto a print job or into a PDF. Print and WritePdf supply a painter and a callback that starts
 * pages; PaintPages does the rest. It fills the ordinary fields, then Page Count, then Page, and
 * only then paints the body, headers and footers. That order matters, because each value put in
 * can change the length of the text and so the pages that the numbers are read from.
 */
#include "modules/wordproc/RichTextPrinter.h"

#include "framework/print/PrintJob.h"
#include "modules/wordproc/MergeFieldIds.h"
#include "modules/wordproc/TabLeaders.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <map>
#include <memory>
#include <vector>

namespace {

// A stretch of text showing one merge field. Position and length count characters in the document
// and hold only until text before or inside the run changes.
struct FieldRun {
    int position;
    int length;
    QString name;
};

// The field runs of the document, last first, so that replacing one keeps
// the positions of the others.
std::vector<FieldRun> FieldRuns(const QTextDocument& doc)
{
    std::vector<FieldRun> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString name = fragment.charFormat().property(RichText::kMergeFieldName).toString();
            if (name.isEmpty())
                continue;
            // Formatting that changes inside a field splits it into fragments, which are joined
            // again here: "{Page}" as 3 characters at 10 and 3 at 13 becomes one run of 6 at 10. A
            // paragraph break takes a position of its own, so runs do not join across paragraphs.
            if (!runs.empty() && runs.back().name == name && runs.back().position + runs.back().length == fragment.position())
                runs.back().length += fragment.length();
            else
                runs.push_back({fragment.position(), fragment.length(), name});
        }
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}

void Replace(QTextDocument& doc, const FieldRun& run, const QString& text)
{
    QTextCursor cursor(&doc);
    cursor.setPosition(run.position);
    cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
    // The value takes the format of the field's first character.
    QTextCursor first(&doc);
    // charFormat describes the character before the cursor, hence the + 1. That format carries the
    // field's name as well, so the text put in still counts as a run of that field.
    first.setPosition(run.position + 1);
    cursor.insertText(text, first.charFormat());
}

const QString kPageName = QStringLiteral("Page");

} // namespace

// Returns the destinations in order of preference. For base "header" with facing pages, page 3
// gives headerr, then header, and page 2 gives headerl, then header. The title page is tested
// first, so page 1 gets headerf alone, with no fallback.
QByteArrayList RichTextPrinter::MarginTextWords(const RichText::PageLayout& page, int pageNumber, const QByteArray& base)
{
    // The first page of a title page has its own or none; facing pages
    // their left or right one, else the one of every page.
    if (page.titlePage && pageNumber == 1)
        return {base + 'f'};
    if (page.facingPages)
        return {base + (pageNumber % 2 ? 'r' : 'l'), base};
    return {base};
}

void RichTextPrinter::FillFields(QTextDocument& copy, const QHash<QString, QString>& values)
{
    for (const FieldRun& run : FieldRuns(copy)) {
        // An entry with empty text removes the field's text; a missing entry leaves the field as
        // it shows.
        if (auto it = values.constFind(run.name); it != values.cend())
            Replace(copy, run, *it);
    }
}

bool RichTextPrinter::Print(const QTextDocument& doc, const QHash<QString, QString>& values, PrintJob& job,
                            const RichTextPrintRange& range, bool bNewPageFirst)
{
    QPainter* painter = job.Painter();
    if (!painter)
        return false;
    return PaintPages(doc, values, *painter, range,
                      [&job](int page, bool bNewPage) {
                          // The abort check runs at each page start, so a cancelled job stops
                          // before the next page is painted.
                          if (bNewPage && !job.NewPage())
                              return false;
                          job.SetPage(page);
                          return !job.IsAborted();
                      },
                      bNewPageFirst);
}

bool RichTextPrinter::PaintPages(const QTextDocument& doc, const QHash<QString, QString>& values, QPainter& paint,
                                 const RichTextPrintRange& range, const StartPage& startPage, bool bNewPageFirst)
{
    QPainter* painter = &paint;
    std::unique_ptr<QTextDocument> copy(doc.clone());
    // The document's margins are applied by moving the painter, so the layout must not add one of
    // its own.
    copy->setDocumentMargin(0);
    // Page and Page Count are held back even when the caller passes values for them, since they
    // depend on the layout that the other values are about to change.
    QHash<QString, QString> fill = values;
    fill.remove(kPageName);
    fill.remove(QStringLiteral("Page Count"));
    FillFields(*copy, fill);

    // The page inside the document's margins, in the printer's pixels; margins
    // that leave nothing print on the whole printable area.
    QPaintDevice& device = *painter->device();
    const double dpi = device.logicalDpiX();
    const RichText::PageLayout page = RichText::GetPageLayout(doc);
    // Margins are in twentieths of a point, 1440 to the inch: a margin of 1440 at 300 dpi takes
    // 300 pixels.
    QRectF area(page.marginLeft * dpi / 1440.0, page.marginTop * dpi / 1440.0,
                device.width() - (page.marginLeft + page.marginRight) * dpi / 1440.0,
                device.height() - (page.marginTop + page.marginBottom) * dpi / 1440.0);
    if (area.width() <= 0 || area.height() <= 0)
        area = QRectF(0, 0, device.width(), device.height());
    // The layout works at 96 units to the inch and the painter scales it up. At 300 dpi the factor
    // is 3.125, so an area 1950 pixels wide is laid out 624 units wide.
    const double scale = dpi / 96.0;
    const QSizeF pageSize(area.width() / scale, area.height() / scale);
    copy->setPageSize(pageSize);

    // Page Count first (its width moves text), then each Page field by the
    // page its run lies on.
    QHash<QString, QString> count;
    count.insert(QStringLiteral("Page Count"), QString::number(copy->pageCount()));
    FillFields(*copy, count);
    // Read again because the count just put in may have moved text; the painted range ends at this
    // value.
    const int pages = copy->pageCount();
    // The runs come last first, so putting in one page number does not shift the positions of
    // those still to do.
    for (const FieldRun& run : FieldRuns(*copy)) {
        if (run.name != kPageName)
            continue;
        const QTextBlock block = copy->findBlock(run.position);
        const QRectF rect = copy->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        double y = rect.top();
        if (layout) {
            // The line's y is relative to its paragraph, so it is added to the paragraph's top.
            const QTextLine line = layout->lineForTextPosition(run.position - block.position());
            // The middle of its line: a line that begins a page lies wholly on it.
            if (line.isValid())
                y += line.y() + line.height() / 2;
        }
        // With pages 900 units high, y = 1850 gives 2 whole pages above it and so page 3.
        Replace(*copy, run, QString::number(static_cast<int>(y / pageSize.height()) + 1));
    }

    // The file's headers and footers, half an inch from the paper's top and
    // bottom edges, as wide as the text: on each page the one its kind of
    // page has (see MarginTextWords).
    std::map<QByteArray, std::unique_ptr<QTextDocument>> margins;   // by word; null: the file has none
    // Reads each destination at most once per PaintPages call. A null entry records that the file
    // has none, and the loop goes on to the next word, as from headerr to header. The map owns the
    // documents, so the returned pointer lasts until PaintPages returns.
    const auto marginText = [&](int pageNumber, bool bTop) -> QTextDocument* {
        for (const QByteArray& word : MarginTextWords(page, pageNumber, bTop ? "header" : "footer")) {
            auto it = margins.find(word);
            if (it == margins.end()) {
                auto part = std::make_unique<QTextDocument>();
                part->setDefaultFont(doc.defaultFont());
                if (RichText::ReadHeaderFooter(doc, word, *part)) {
                    part->setDocumentMargin(0);
                    part->setTextWidth(pageSize.width());
                } else {
                    part.reset();
                }
                it = margins.emplace(word, std::move(part)).first;
            }
            if (it->second)
                return it->second.get();
        }
        return nullptr;
    };
    constexpr double kMarginTextTwips = 720;
    const double marginTextEdge = kMarginTextTwips * dpi / 1440.0;

    // A first page below 1 counts as 1, and a last page of 0 or past the end as the final page.
    // When first lies beyond last, no page is started and the result is still true.
    const int first = std::max(1, range.firstPage);
    const int last = range.lastPage > 0 ? std::min(range.lastPage, pages) : pages;
    bool bNeedNewPage = bNewPageFirst;
    // Copies are collated: two copies of pages 1 and 2 come out as 1, 2, 1, 2. A count below 1
    // prints once.
    for (int copyIndex = 0; copyIndex < std::max(1, range.copies); ++copyIndex) {
        for (int n = first; n <= last; ++n) {
            if (!startPage(n, bNeedNewPage))
                return false;
            // Only the very first page may use the page already open; later pages and copies each
            // ask for a new one.
            bNeedNewPage = true;
            painter->save();
            painter->translate(area.topLeft());
            painter->scale(scale, scale);
            // The layout is one tall strip and the clip is page n's slice of it. With pages 900
            // units high, page 3 starts at 1800, and the next translate moves that point up to the
            // top of the area.
            const QRectF clip(0, (n - 1) * pageSize.height(), pageSize.width(), pageSize.height());
            painter->translate(0, -clip.top());
            copy->drawContents(painter, clip);
            PaintTabLeaders(*painter, *copy, clip, Qt::black);
            painter->restore();
            for (const bool bTop : {true, false}) {
                QTextDocument* part = marginText(n, bTop);
                if (!part)
                    continue;
                painter->save();
                const double height = part->size().height() * scale;
                // This translate comes before the scale, so it works in device pixels. A footer is
                // placed by its lower edge: on a page 3300 pixels high at 300 dpi, one 100 pixels
                // high starts at 3300 - 150 - 100 = 3050.
                painter->translate(area.left(), bTop ? marginTextEdge : device.height() - marginTextEdge - height);
                painter->scale(scale, scale);
                part->drawContents(painter);
                painter->restore();
            }
        }
    }
    return true;
}

bool RichTextPrinter::WritePdf(const QTextDocument& doc, const QHash<QString, QString>& values, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setResolution(300);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // The writer begins with a page already open, so newPage is called only from the second page
    // on.
    const bool bDone = PaintPages(doc, values, painter, RichTextPrintRange{},
                                  [&writer](int, bool bNewPage) { return !bNewPage || writer.newPage(); });
    // end() stands first so that the file is finished even when painting stopped early; the other
    // way round, && would skip it.
    return painter.end() && bDone;
}
