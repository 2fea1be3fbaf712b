// The import of a delimited file of 100,000 contact lines, beside Debian's
// sqlite3 shell importing the same file into a table of the same columns:
//   BM_ImportCsv           our reader and the table layer, one transaction | BM_Sqlite3CliImport
// The file is written once from the bench data, with quoted commas and
// doubled quotes in the company and line breaks in the notes of some lines.
#include "ContactBenchTable.h"
#include "ContactSchema.h"
#include "browser/io/DelimitedImport.h"
#include "db/Volume.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Loads one generated CSV file through the program's importer and through the sqlite3 shell.
// ImportedFields picks the columns, and CsvPath, the importer's mapping and the shell's CREATE
// TABLE all follow its order, so a column means the same in each. The file is written on first
// use, and every round imports it into a new database that is deleted afterwards.
constexpr int kLines = 100000;

QTemporaryDir& ImportDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The imported fields: every text field and the notes, in table order.
const std::vector<std::uint16_t>& ImportedFields()
{
    static const std::vector<std::uint16_t> fields = [] {
        std::vector<std::uint16_t> list;
        for (std::uint16_t f = 1; f <= kContactFields.size(); ++f) {
            const char code = kContactFields[f - 1].code[0];
            if (code == 'A' || code == 'M')
                list.push_back(f);
        }
        return list;
    }();
    return fields;
}

// Quotes only when the text needs it. Inner quotes are doubled before the outer ones go on, so
// those stay single: Smith, "Jones" & Co becomes "Smith, ""Jones"" & Co".
QByteArray Quoted(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// The file, written once: a line of column names, then one line per contact.
QString CsvPath()
{
    static const QString path = [] {
        const QString p = QDir(ImportDir().path()).filePath(QStringLiteral("contacts.csv"));
        // Local to the initialiser, so the file is flushed and closed before its path reaches a
        // benchmark.
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        const std::vector<std::uint16_t>& fields = ImportedFields();
        QByteArray line;
        for (std::size_t c = 0; c < fields.size(); ++c)
            line += (c ? "," : "") + Quoted(QString::fromLatin1(kContactFields[fields[c] - 1].name));
        file.write(line + "\r\n");
        const BenchPool& pool = ThePool();
        for (int i = 0; i < kLines; ++i) {
            const int p = i % kPoolRows;
            line.clear();
            for (std::size_t c = 0; c < fields.size(); ++c) {
                const std::uint16_t f = fields[c];
                QString text;
                // The first matching case wins. Notes are filled on every tenth line and empty
                // otherwise; field 4 gets the awkward company name on every seventh.
                if (f == 1)
                    text = BenchText(1, i, 35);
                else if (kContactFields[f - 1].code[0] == 'M')
                    text = i % 10 == 0 ? QStringLiteral("Met at the fair\r\nCall in \"spring\", early") : QString();
                else if (f == 4 && i % 7 == 0)
                    text = QStringLiteral("Smith, \"Jones\" & Co");
                else
                    text = pool.text[p][f - 1];
                // The comma goes before each field but the first, so an empty last field still
                // counts and no extra column appears.
                if (c)
                    line += ',';
                line += Quoted(text);
            }
            file.write(line + "\r\n");
        }
        return p;
    }();
    return path;
}

void BM_ImportCsv(benchmark::State& state)
{
    const QString csv = CsvPath();
    std::vector<ImportFilter::Mapping> mapping;
    std::uint16_t column = 0;
    // Pairs a table field with its position in the file, counted from 1. The position is not the
    // field number, since fields of other types are left out of the file.
    for (std::uint16_t f : ImportedFields())
        mapping.push_back({f, ++column});
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = QDir(ImportDir().path()).filePath(QStringLiteral("IMP%1.DB").arg(++run));
        auto table = std::make_unique<ContactBenchTable>(path);
        if (!table->Open())
            std::abort();
        state.ResumeTiming();
        DelimitedImport import(*table, mapping, {}, true);
        // The file holds 100,001 records with the line of names, so a count of exactly kLines
        // shows that the names were not imported as a contact, and that line breaks inside quotes
        // did not split one.
        if (import.Run(csv) != DelimitedImport::Result::Ok || import.Imported() != kLines)
            std::abort();
        // Closing and deleting stay outside the timing. The table is closed and released before
        // its file is removed.
        state.PauseTiming();
        (void)table->Close();
        table.reset();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

void BM_Sqlite3CliImport(benchmark::State& state)
{
    const QString csv = CsvPath();
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // Without the shell only this benchmark is skipped; it must return before the timing loop.
    if (sqlite.isEmpty()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    QStringList columns;
    // The names are quoted because some, such as "Work City", contain a space.
    for (std::uint16_t f : ImportedFields())
        columns << QStringLiteral("\"%1\" TEXT").arg(QString::fromLatin1(kContactFields[f - 1].name));
    const QString create = QStringLiteral("CREATE TABLE contact(%1);").arg(columns.join(QLatin1Char(',')));
    int run = 0;
    for (auto _ : state) {
        const QString db = QDir(ImportDir().path()).filePath(QStringLiteral("cli%1.sqlite").arg(++run));
        QProcess process;
        // The shell runs its arguments in order, so the table exists before the import. With an
        // existing table the first line would count as data, hence --skip 1. Starting the process
        // is part of the figure.
        process.start(sqlite, {db, create, QStringLiteral(".import --csv --skip 1 %1 contact").arg(csv)});
        // -1 waits without limit; the default would give up after 30 seconds.
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            std::abort();
        state.PauseTiming();
        QFile::remove(db);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3CliImport)->Unit(benchmark::kMillisecond);
