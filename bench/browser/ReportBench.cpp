// A report of 10,000 contact rows rendered to PDF:
//   BM_ReportPdf10k   the rows read through the table layer, six columns, grouped by city
#include "ContactBenchTable.h"
#include "ContactSchema.h"
#include "browser/print/ReportRecordSource.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Renders one fixed report over a contact table to PDF. Table fills its records once and leaves
// the table open, Definition describes the page texts and columns, and each round passes both to
// the renderer and checks the number of rows it reports.
constexpr int kRows = 10000;

QTemporaryDir& ReportDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The table of 10,000 contacts, made once; open for the benchmark.
ContactBenchTable& Table()
{
    // Runs once, so filling the table falls outside the timing loop.
    static const std::unique_ptr<ContactBenchTable> table = [] {
        auto t = std::make_unique<ContactBenchTable>(QDir(ReportDir().path()).filePath(QStringLiteral("CONTACT.DB")));
        if (!t->Open())
            std::abort();
        const BenchPool& pool = ThePool();
        Record& rec = t->GetRecord();
        (void)t->BeginTransaction();
        // Inserts the full kRows, so with the blank record the report has 10,001 rows, the number
        // checked after rendering.
        for (int i = 0; i < kRows; ++i) {
            rec.Init();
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

ReportDefinition Definition()
{
    ReportDefinition d;
    d.title = QStringLiteral("Contacts");
    d.pageHeader = QStringLiteral("All contacts");
    d.pageFooter = QStringLiteral("Page %p");
    d.counts = true;
    // These must be the table's own field names; each serves as column caption too.
    for (const char* name : {"Last Name", "First Name", "Company", "Work City", "Work State", "Work Zip Code"}) {
        ReportDefinition::Column c;
        c.field = c.caption = QString::fromLatin1(name);
        c.widthMm = 30;
        d.columns.push_back(c);
    }
    return d;
}

void BM_ReportPdf10k(benchmark::State& state)
{
    ContactBenchTable& table = Table();
    const ReportDefinition definition = Definition();
    const QString pdf = QDir(ReportDir().path()).filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        // Made anew each round, so no reading position is carried over from the previous report.
        ReportRecordSource source(table);
        const ReportRenderer::Result result = ReportRenderer::RenderToPdf(definition, source, pdf);
        if (!result.ok || result.rows != kRows + 1)  // and the blank record every table opens with
            std::abort();
        // Overwritten each round, so the last report's page count is shown.
        state.counters["pages"] = result.pages;
    }
}

}  // namespace

BENCHMARK(BM_ReportPdf10k)->Unit(benchmark::kMillisecond);
