// Rows written by the export and read back by the import give the same
// values: quotes, delimiters, line breaks inside a cell, non-ASCII text and
// notes on their own lines, for each delimiter, enclosing and encoding.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/io/DelimitedImport.h"
#include "browser/layout/Layout.h"
#include "browser/view/RowCursor.h"
#include "browser/io/RowExport.h"
#include "browser/view/TableGrid.h"
#include "db/Blob.h"
#include "db/Record.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace {

struct Values {
    QString city;
    QString notes;
    bool operator==(const Values&) const = default;
};

// Name, City, Notes: the memo is single-line where it has text, since the
// notes lines turn every CR into a blank.
const std::pair<const char*, Values> kRows[] = {
    {"Plain", {"X", ""}},
    {"Say \"hi\"", {"\"quoted\"", "said \"no\""}},
    {"a,b;c\td", {",", "~ starts with the notes delimiter"}},
    {"two\r\nlines", {"one\ntwo", ""}},
    {"'single'", {"''", "Zo\xC3\xAB"}},
    {"Zo\xC3\xAB M\xC3\xBCller", {"S\xC3\xA3o Paulo", "caf\xC3\xA9, ok"}},
};

class ExportRoundTripTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_source = std::make_unique<SampleTable>();
        ASSERT_TRUE(m_source->Open());
        // The table opens with one blank record: it takes the first row.
        ASSERT_EQ(m_source->First(), kDbOk);
        Record& rec = m_source->GetRecord();
        bool bFirst = true;
        for (const auto& [name, values] : kRows) {
            if (bFirst) {
                ASSERT_EQ(rec.Read(), kDbOk);
            } else {
                rec.Clear();
            }
            EXPECT_EQ(rec.SetString(SampleTable::kName, QString::fromUtf8(name)), kDbOk);
            EXPECT_EQ(rec.SetString(SampleTable::kCity, values.city), kDbOk);
            ASSERT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
            if (!values.notes.isEmpty()) {
                ASSERT_EQ(Blob(rec, SampleTable::kNotes).SetText(values.notes), kDbOk);
            }
            bFirst = false;
        }
        m_grid = std::make_unique<TableGrid>();
        m_grid->Create(std::make_unique<Layout>(
            Layout::LayoutOfFields(*m_source, {SampleTable::kName, SampleTable::kCity, SampleTable::kNotes})));
        m_grid->resize(400, 300);
    }
    void TearDown() override
    {
        m_grid.reset();
        EXPECT_EQ(m_source->Close(), kDbOk);
        DbFixture::TearDown();
    }

    // The table's records with a name, by name.
    static std::map<QString, Values> Rows(SampleTable& table)
    {
        std::map<QString, Values> rows;
        Record& rec = table.GetRecord();
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            EXPECT_EQ(rec.Read(), kDbOk);
            const QString name = rec.GetString(SampleTable::kName);
            if (!name.isEmpty())
                rows[name] = {rec.GetString(SampleTable::kCity), rec.GetText(SampleTable::kNotes)};
        }
        return rows;
    }

    std::unique_ptr<SampleTable> m_source;
    std::unique_ptr<TableGrid> m_grid;
};

TEST_F(ExportRoundTripTest, ExportedRowsImportAsTheyWere)
{
    struct Case {
        char delimiter, enclose;
        TextEncoding encoding;
        bool bTitles;
    };
    const Case cases[] = {
        {',', '"', TextEncoding::kUtf8, true},
        {',', 0, TextEncoding::kUtf8, false},  // quoted only where a cell needs it
        {'\t', '"', TextEncoding::kUtf8, true},
        {';', '\'', TextEncoding::kUtf8, true},
        {',', '"', TextEncoding::kWindows1252, true},
    };
    const std::map<QString, Values> expected = Rows(*m_source);
    ASSERT_EQ(expected.size(), std::size(kRows));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delimiter " << int(c.delimiter) << " enclose " << int(c.enclose)
                                        << " legacy " << (c.encoding == TextEncoding::kWindows1252));
        ExportOptions options;
        options.scope = RowCursor::kAllRows;
        options.delimiter = QLatin1Char(c.delimiter);
        options.enclose = QChar(c.enclose);
        options.encoding = c.encoding;
        options.bFieldDescription = c.bTitles;
        options.bNotesAfter = true;
        const QString path = Path(QStringLiteral("out%1.txt").arg(n));
        ASSERT_TRUE(ExportRows(*m_grid, path, options));

        SampleTable target(QStringLiteral("BACK%1").arg(n++));
        ASSERT_TRUE(target.Open());
        DelimitedReader::Options read;
        read.delimiter = c.delimiter;
        read.quote = c.enclose ? c.enclose : '"';
        read.encoding = c.encoding == TextEncoding::kUtf8 ? DelimitedReader::Encoding::Utf8
                                                          : DelimitedReader::Encoding::Latin1;
        // With the notes after the record the memo column is left out of the line.
        DelimitedImport import(target, {{SampleTable::kName, 1}, {SampleTable::kCity, 2}}, read, c.bTitles);
        import.SetNotesDelimiter('~');
        ASSERT_EQ(import.Run(path), DelimitedImport::Result::Ok);
        EXPECT_EQ(import.Imported(), std::ssize(kRows));
        EXPECT_EQ(Rows(target), expected);
        EXPECT_EQ(target.Close(), kDbOk);
    }
}

}  // namespace
