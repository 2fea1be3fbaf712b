// Rows as delimited text on a real table: every field that holds the
// enclosing character, the delimiter, a line break or non-ASCII text written
// so that it reads back as it was, the legacy code page as an option, notes
// lines that cannot end their block early, the clipboard's whole text in both
// formats, and a full disk reported rather than a short file reported as done.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/layout/Layout.h"
#include "browser/view/RowCursor.h"
#include "browser/io/RowExport.h"
#include "browser/view/TableGrid.h"
#include "db/Blob.h"
#include "support/GuiDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>

#include <csignal>
#include <sys/resource.h>

namespace {

// Sorted by name, so the rows come in this order.
const char* const kNames[] = {"1 Plain", "2 Say \"hi\"", "3 a,b", "4 two\nlines", "5 Zo\xC3\xAB"};

// Files of this process may grow to the given size: a full disk in small.
struct FileSizeLimit {
    // Lowers the limit for the lifetime of the object. The old limit is saved first, since both
    // the new limit and the destructor are built on it. SIGXFSZ is ignored because its default
    // action ends the process; ignored, a write beyond the limit fails with an error that the
    // export can report.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit changes. An unprivileged process may raise that again up to the hard
        // limit, but could not raise a lowered hard limit.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal handler, so there is no moment at which the low limit
    // and the default action hold together.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

// The fixture writes the five names as records, all with the city "X", and lays a grid of Name and
// City over them. The tests pick options, mostly through AllRows(), and compare the bytes that
// Export() reads back from the file. The grid is made after the records are written and dropped
// before the table closes.
class ExportTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_table = std::make_unique<SampleTable>();
        ASSERT_TRUE(m_table->Open());
        // The table opens with one blank record: it takes the first name.
        ASSERT_EQ(m_table->First(), kDbOk);
        Record& rec = m_table->GetRecord();
        bool bFirst = true;
        for (const char* name : kNames) {
            if (bFirst)
                ASSERT_EQ(rec.Read(), kDbOk);
            else
                rec.Clear();
            EXPECT_EQ(rec.SetString(SampleTable::kName, QString::fromUtf8(name)), kDbOk);
            EXPECT_EQ(rec.SetString(SampleTable::kCity, "X"), kDbOk);
            // The first pass modifies the blank record and the other four insert, so the table
            // ends with five records and no blank row in the exported text.
            ASSERT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
            bFirst = false;
        }
        MakeGrid();
    }
    void TearDown() override
    {
        m_grid.reset();
        EXPECT_EQ(m_table->Close(), kDbOk);
        DbFixture::TearDown();
    }
    void MakeGrid()
    {
        m_grid = std::make_unique<TableGrid>();
        m_grid->Create(std::make_unique<Layout>(
            Layout::LayoutOfFields(*m_table, {SampleTable::kName, SampleTable::kCity})));
        m_grid->resize(400, 300);
    }
    // Checks the answer of ExportRows() against bExpectGood and reads the file back either way, so
    // that a failed export's partial file can be looked at too. A file that cannot be opened gives
    // an empty array.
    QByteArray Export(const ExportOptions& options, bool bExpectGood = true)
    {
        const QString path = Path("out.txt");
        EXPECT_EQ(ExportRows(*m_grid, path, options), bExpectGood);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static ExportOptions AllRows(QChar delimiter, QChar enclose)
    {
        ExportOptions options;
        options.scope = RowCursor::kAllRows;
        options.delimiter = delimiter;
        options.enclose = enclose;
        return options;
    }

    std::unique_ptr<SampleTable> m_table;
    std::unique_ptr<TableGrid> m_grid;
};

TEST_F(ExportTest, FieldsAreQuotedSoThatTheyReadBackAsTheyWere)
{
    struct Case {
        char delimiter, enclose;
        bool bTitles;
        const char* expected;
    };
    // The second case has no enclosing character: just the cells holding a quote, the delimiter or
    // a line break are put in double quotes, so "1 Plain" stays bare. In the third the apostrophe
    // encloses, so the double quotes around hi are ordinary text and are not doubled.
    const Case cases[] = {
        {',', '"', false,
         "\"1 Plain\",\"X\"\r\n\"2 Say \"\"hi\"\"\",\"X\"\r\n\"3 a,b\",\"X\"\r\n\"4 two\nlines\",\"X\"\r\n"
         "\"5 Zo\xC3\xAB\",\"X\"\r\n"},
        {',', 0, true,
         "Name,City\r\n1 Plain,X\r\n\"2 Say \"\"hi\"\"\",X\r\n\"3 a,b\",X\r\n\"4 two\nlines\",X\r\n5 Zo\xC3\xAB,X\r\n"},
        {'\t', '\'', false,
         "'1 Plain'\t'X'\r\n'2 Say \"hi\"'\t'X'\r\n'3 a,b'\t'X'\r\n'4 two\nlines'\t'X'\r\n'5 Zo\xC3\xAB'\t'X'\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // An enclose of 0 becomes a null QChar, which stands for no enclosing character.
        ExportOptions options = AllRows(QLatin1Char(c.delimiter), QChar(c.enclose));
        options.bFieldDescription = c.bTitles;
        EXPECT_EQ(Export(options), QByteArray(c.expected));
    }
}

TEST_F(ExportTest, TheLegacyCodePageIsAnOption)
{
    ExportOptions options = AllRows(QLatin1Char(','), QChar());
    options.encoding = TextEncoding::kWindows1252;
    // The e with diaeresis is the single byte EB in this code page, where UTF-8 takes the two
    // bytes C3 AB.
    EXPECT_TRUE(Export(options).endsWith(QByteArray("5 Zo\xEB,X\r\n")));
    // The euro sign has a place in Windows-1252, at 80; the snowman has none and becomes a
    // question mark.
    EXPECT_EQ(DelimitedText::Encode(QString::fromUtf8("\xE2\x82\xAC \xE2\x98\x83"), TextEncoding::kWindows1252),
              QByteArray("\x80 ?"));
}

TEST_F(ExportTest, ANotesLineThatBeginsWithTheDelimiterCannotEndTheBlock)
{
    ASSERT_EQ(m_table->First(), kDbOk);
    ASSERT_EQ(m_table->GetRecord().Read(), kDbOk);
    ASSERT_EQ(Blob(m_table->GetRecord(), SampleTable::kNotes).SetText("a\r\nb\n~tilde"), kDbOk);
    // The note was written behind the grid's back, so the rows are loaded again before the export.
    m_grid->Reload(false);
    ExportOptions options = AllRows(QLatin1Char(','), QLatin1Char('"'));
    options.bNotesAfter = true;
    const QByteArray text = Export(options);
    // A line of "~" opens the block and another closes it. In between, the CR after "a" becomes a
    // blank, and "~tilde" gets a second "~" so that it cannot be taken for the closing line.
    EXPECT_TRUE(text.startsWith("\"1 Plain\",\"X\"\r\n~\r\na \r\nb\r\n~~tilde\r\n~\r\n\"2 Say")) << text.constData();
}

TEST_F(ExportTest, NothingToWalkIsToldAndWritesNoFile)
{
    ExportOptions options = AllRows(QLatin1Char(','), QLatin1Char('"'));
    // No row has been tagged, so this scope is empty.
    options.scope = RowCursor::kTaggedRows;
    EXPECT_FALSE(ExportRows(*m_grid, Path("none.txt"), options));
    EXPECT_FALSE(QFile::exists(Path("none.txt")));
    EXPECT_EQ(CountBoxes(QStringLiteral("The current type of multiple selection")), 1);
}

TEST_F(ExportTest, AFullDiskIsReportedNotDone)
{
    // The file may grow to 40 bytes: the second row does not fit.
    QByteArray written;
    {
        // The rows take 15, 20 and 13 bytes with their line ends. Two of them make 35, and the
        // third would bring the file to 48, past the limit. The inner scope lifts the limit again
        // before the checks.
        FileSizeLimit limit(40);
        written = Export(AllRows(QLatin1Char(','), QLatin1Char('"')), false);
    }
    EXPECT_LE(written.size(), 40);
    EXPECT_EQ(CountBoxes(QStringLiteral("Error writing export file")), 1);
}

TEST_F(ExportTest, AnUnwritableFileIsToldAndAnsweredFalse)
{
    EXPECT_FALSE(ExportRows(*m_grid, Path("no/such/dir/out.txt"), AllRows(QLatin1Char(','), QChar())));
    EXPECT_EQ(CountBoxes(QStringLiteral("Unable to open export file")), 1);
}

TEST_F(ExportTest, TheClipboardCarriesTheWholeTextAsPlainTextAndCsv)
{
    // Enough rows for far more than the old 29999 characters.
    Record& rec = m_table->GetRecord();
    // A row is about 30 characters with its tab and line end, so 1200 of them give about 36000.
    // The number is padded to four digits so that sorting by name keeps the numeric order and row
    // 1199 comes last.
    for (int i = 0; i < 1200; ++i) {
        rec.Clear();
        EXPECT_EQ(rec.SetString(SampleTable::kName, QStringLiteral("9 row %1 ...............").arg(i, 4, 10, QLatin1Char('0'))), kDbOk);
        EXPECT_EQ(rec.SetString(SampleTable::kCity, "Y"), kDbOk);
        ASSERT_EQ(rec.Insert(), kDbOk);
    }
    m_grid->Reload(false);
    m_grid->SelectAll();
    ASSERT_TRUE(CopyRowsToClipboard(*m_grid, RowCursor::kSelectedRows));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString plain = data->text();
    EXPECT_GT(plain.size(), 30000);
    // The plain text is delimited by tabs, so the comma in "3 a,b" needs no quotes here; in the
    // CSV below it does.
    EXPECT_TRUE(plain.startsWith(QStringLiteral("1 Plain\tX\r\n\"2 Say \"\"hi\"\"\"\tX\r\n3 a,b\tX\r\n\"4 two\nlines\"\tX")));
    EXPECT_TRUE(plain.endsWith(QStringLiteral("9 row 1199 ...............\tY")));
    const QByteArray csv = data->data(QStringLiteral("text/csv"));
    EXPECT_TRUE(csv.startsWith("1 Plain,X\r\n\"2 Say \"\"hi\"\"\",X\r\n\"3 a,b\",X\r\n"));
    // The CSV ends its last row with a line break, while the plain text stops right after the last
    // cell.
    EXPECT_TRUE(csv.endsWith("9 row 1199 ...............,Y\r\n"));
}

TEST_F(ExportTest, OneRecordsLineIsWrittenWholeOrReported)
{
    ASSERT_EQ(m_table->First(), kDbOk);
    Record& rec = m_table->GetRecord();
    ASSERT_EQ(rec.Read(), kDbOk);
    const QString path = Path("record.txt");
    ASSERT_TRUE(ExportRecord(*m_grid, path, rec, QLatin1Char(','), QLatin1Char('"')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The comma after the city shows that the line goes on beyond the grid's two columns.
    EXPECT_TRUE(file.readAll().startsWith("\"1 Plain\",\"X\","));
    file.close();
    bool bWritten = true;
    {
        // The first enclosed cell alone takes 9 bytes, so not even that fits. The result is kept
        // in bWritten and checked after the limit is lifted.
        FileSizeLimit limit(8);
        bWritten = ExportRecord(*m_grid, path, rec, QLatin1Char(','), QLatin1Char('"'));
    }
    EXPECT_FALSE(bWritten);
    EXPECT_EQ(CountBoxes(QStringLiteral("Error writing export file")), 1);
}

}  // namespace
