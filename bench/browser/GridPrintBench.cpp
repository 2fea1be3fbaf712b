// The grid of 10,000 contact rows (six columns) printed to a PDF file:
//   BM_GridPrintPdf10k  the print job of the browse grid: rows read through
//                       the table, cells formatted, pages with headers,
//                       lines and page numbers
//   BM_QtPdfText10k     baseline: QPainter drawing the same texts, read
//                       beforehand, into a QPdfWriter of the same page
#include "ContactBenchTable.h"
#include "ContactSchema.h"
#include "browser/base/BrowserSettings.h"
#include "browser/print/GridPrint.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutVol.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "db/Record.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Prints the same grid content to PDF through the program's print job and through bare QPainter
// calls. PrintTable fills one contact table on first use and keeps it open, and each benchmark
// builds its own PrintGrid over it. The baseline takes its headers, cell texts and font from that
// grid, so the two differ in the printing work and not in the data. Each round overwrites the
// benchmark's PDF.
constexpr int kRows = 10000;
constexpr int kColumns = 6;

QTemporaryDir& PrintDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString PrintPath(const char* name) { return QDir(PrintDir().path()).filePath(QString::fromLatin1(name)); }

// The table of 10,000 contacts, made once.
ContactBenchTable& PrintTable()
{
    // Built on the first call only. The temporary directory is created during this initialisation
    // and so finished before it, which means the table is destroyed before its directory is
    // removed.
    static const std::unique_ptr<ContactBenchTable> table = [] {
        auto t = std::make_unique<ContactBenchTable>(PrintPath("CONTACT.DB"));
        if (!t->Open())
            std::abort();
        const BenchPool& pool = ThePool();
        Record& rec = t->GetRecord();
        (void)t->BeginTransaction();
        for (int i = 0; i < kRows - 1; ++i) {   // with the blank record every table opens with
            rec.Init();
            // Field numbers start at 1 but the arrays at 0, hence f - 1. Field 1 takes its text
            // from the row number, while the other text fields repeat after kPoolRows rows.
            for (std::uint16_t f = 1; f <= 16; ++f)
                if (kContactFields[f - 1].code[0] == 'A')
                    (void)rec.SetString(f, f == 1 ? BenchText(1, i, 35) : pool.text[i % kPoolRows][f - 1]);
            if (rec.Insert(false) != 0)
                std::abort();
        }
        (void)t->CommitTransaction();
        return t;
    }();
    return *table;
}

// A grid on the table's first six columns; a widget, so it lives inside the
// benchmark and goes before the application does.
struct PrintGrid {
    LayoutVol layouts {PrintPath("LAYOUT.DB")};
    TableGrid grid;

    PrintGrid()
    {
        ContactBenchTable& table = PrintTable();
        if (!layouts.Open())
            std::abort();
        LayoutManager manager(layouts);
        manager.Attach(table, 0);
        std::unique_ptr<Layout> layout = manager.LoadLayout(-1, false);
        if (!layout)
            std::abort();
        // Removing always at index 6 works because later columns move down: with eight columns,
        // two removals leave 0 to 5.
        while (layout->NumCols() > kColumns)
            layout->RemoveColumn(kColumns);
        // The grid takes over the layout, so the column removal has to be done before this.
        grid.Create(std::move(layout));
        grid.resize(900, 600);
        if (grid.NumRows() != kRows)
            std::abort();
        SetPrintColumnHeaders(1);
        SetPrintGridlines(1);
        SetPrintBorder(1);
    }
    ~PrintGrid() { (void)layouts.Close(); }
};

void BM_GridPrintPdf10k(benchmark::State& state)
{
    PrintGrid g;
    const QString pdf = PrintPath("grid.pdf");
    for (auto _ : state) {
        if (!GridPrint::PrintGridRange(QString(), true, g.grid, nullptr, pdf))
            std::abort();
    }
    // The size of one job's file, not a sum, since every round writes to the same path.
    state.counters["kb"] = static_cast<double>(QFile(pdf).size()) / 1024.0;
}

void BM_QtPdfText10k(benchmark::State& state)
{
    PrintGrid g;
    // The texts the grid prints, read before the clock starts.
    std::vector<QString> cells;
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << g.grid.GetHeaderText(c);
    {
        // Stores the texts row after row, six to a row: row 2, column 3 is at 2 * 6 + 3 = 15. The
        // drawing loop relies on this layout and on all kRows rows being present.
        RowCursor cursor(g.grid, RowCursor::kAllRows, false);
        for (std::int32_t row = cursor.CurrentRow(); row >= 0; row = cursor.Next())
            for (int c = 0; c < kColumns; ++c)
                cells.push_back(g.grid.GetCellText(c));
    }
    const QString pdf = PrintPath("plain.pdf");
    // Nothing is printed with it; it only supplies the resolution and page layout for the writer.
    QPrinter printer(QPrinter::HighResolution);
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        // Resolution and layout are set before the painter starts the first page, and the width
        // and height used below depend on both.
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        QPainter painter(&writer);
        const QFont font = g.grid.GetCellFont().MakeFont(writer);
        painter.setFont(font);
        const QFontMetrics metrics(font, &writer);
        // Half an inch, as resolution is in dots per inch: 600 at 1,200 dpi.
        const int margin = writer.resolution() / 2;
        const int rowHeight = metrics.height() + 2 * (writer.resolution() / 32);
        const int width = (writer.width() - 2 * margin) / kColumns;
        // Two rows are held back, one of them for the header: if 50 fit, 48 rows are drawn per
        // page and 10,000 rows take 209 pages. It must stay above zero, or the page loop would not
        // advance.
        const int perPage = (writer.height() - 2 * margin) / rowHeight - 2;
        int page = 1;
        for (int row = 0; row < kRows; row += perPage, ++page) {
            // The painter has already opened the first page, so only later ones are started here.
            if (row > 0)
                writer.newPage();
            int y = margin;
            for (int c = 0; c < kColumns; ++c)
                painter.drawText(QRect(margin + c * width, y, width, rowHeight), Qt::AlignCenter, headers[c]);
            for (int r = row; r < std::min(kRows, row + perPage); ++r) {
                y += rowHeight;
                for (int c = 0; c < kColumns; ++c)
                    painter.drawText(QRect(margin + c * width, y, width, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                     cells[static_cast<std::size_t>(r * kColumns + c)]);
            }
            painter.drawText(QRect(margin, writer.height() - margin, writer.width() - 2 * margin, rowHeight),
                             Qt::AlignHCenter, QStringLiteral("Page %1").arg(page));
        }
        // Finishes the document while the writer still exists, so writing the file is part of the
        // measured time.
        painter.end();
    }
    state.counters["kb"] = static_cast<double>(QFile(pdf).size()) / 1024.0;
}

}  // namespace

BENCHMARK(BM_GridPrintPdf10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPdfText10k)->Unit(benchmark::kMillisecond);
