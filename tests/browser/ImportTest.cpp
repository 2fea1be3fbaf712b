// The import of delimited text into a table, and import filters.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/io/DelimitedImport.h"
#include "browser/io/ImportFilter.h"
#include "db/DbProgress.h"
#include "db/DuplicateQuestion.h"
#include "platform/dbengine/DbSession.h"
#include "db/Record.h"
#include "util/Seam.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A busy dialog whose Cancel is pressed once the count reaches a limit.
class CancellingProgress : public DbProgress {
public:
    // A negative limit never cancels. With a limit of 2, IsCancelled is false after 0 and 1 steps
    // and true from step 2 on.
    explicit CancellingProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    std::unique_ptr<Busy> BeginBusy(const QString& text) override
    {
        m_text = text;
        // The busy object keeps a reference to this one, so the progress has to outlive it.
        return std::make_unique<CountingBusy>(*this);
    }
    int steps = 0;
    QString m_text;

private:
    class CountingBusy : public Busy {
    public:
        explicit CountingBusy(CancellingProgress& owner) : m_owner(owner) {}
        // The count is kept in the owner, so a test can still read it when the busy object is
        // gone. It is not reset, so the steps of several imports on one progress add up.
        void Step() override { ++m_owner.steps; }
        bool IsCancelled() override { return m_owner.m_cancelAt >= 0 && m_owner.steps >= m_owner.m_cancelAt; }

    private:
        CancellingProgress& m_owner;
    };
    int m_cancelAt;
};

struct Row {
    QString city;
    QString count;  // empty: blank
    QString notes;
};

class ImportTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base fixture's SetUp, so that one is called here by hand,
        // before the table is opened.
        DbFixture::SetUp();
        m_table = std::make_unique<SampleTable>();
        ASSERT_TRUE(m_table->Open());
    }

    // Writes the bytes to one fixed path and returns it. A second call replaces the first file, so
    // a test can import several texts in turn but cannot keep two at once.
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = Path(QStringLiteral("import.csv"));
        QFile file(path);
        // The fatal ASSERT form returns without a value, which a function with a result does not
        // allow, so this is an EXPECT.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // The file object closes as it goes out of scope here, so the bytes are written out before
        // the import opens the path.
        return path;
    }

    // Runs one import with the four pairs of kMapping. The count and the error line are copied to
    // members because the import object ends with this call. Tests that need other pairs or a
    // notes delimiter build their own DelimitedImport.
    DelimitedImport::Result Import(const QByteArray& bytes, bool firstLineNames = true)
    {
        DelimitedImport import(*m_table, kMapping, {}, firstLineNames);
        const DelimitedImport::Result result = import.Run(WriteFile(bytes));
        m_imported = import.Imported();
        m_errorLine = import.ErrorLine();
        return result;
    }

    // The table's records with a name, by name.
    std::map<QString, Row> Rows()
    {
        std::map<QString, Row> rows;
        Record& rec = m_table->GetRecord();
        // The walk moves the table's current record, so a test should not count on its position
        // after calling Rows.
        for (DbResult r = m_table->First(); r == kDbOk; r = m_table->Next()) {
            EXPECT_EQ(rec.Read(), kDbOk);
            const QString name = rec.GetString(SampleTable::kName);
            // Records without a name are left out, and of two records with the same name the later
            // one wins. Tests therefore compare GetRecordCount as well as the size of this map.
            if (name.isEmpty())
                continue;
            // A blank count becomes an empty string, which keeps it apart from a stored 0.
            rows[name] = {rec.GetString(SampleTable::kCity),
                          rec.IsBlank(SampleTable::kCount) ? QString() : QString::number(rec.GetShort(SampleTable::kCount)),
                          rec.GetText(SampleTable::kNotes)};
        }
        return rows;
    }

    // Name, City, Notes, Count: the columns of the files below.
    const std::vector<ImportFilter::Mapping> kMapping{
        {SampleTable::kName, 1}, {SampleTable::kCity, 2}, {SampleTable::kNotes, 3}, {SampleTable::kCount, 4}};
    std::unique_ptr<SampleTable> m_table;
    // Both values belong to the latest call of Import and are overwritten by the next one.
    std::int32_t m_imported = 0;
    int m_errorLine = 0;
};

// Four records and one empty line follow the header. They cover a comma, a line break and doubled
// quotes inside quotes, an empty last column, a line with one column of four, and a last line
// without a line end.
constexpr char kFile[] =
    "\xEF\xBB\xBFName,City,Notes,Count\r\n"
    "\"Smith, Jane\",Boston,\"Line one\r\nLine two\",3\r\n"
    "Jones,\"Troy\",,\r\n"
    "Short\r\n"
    "\r\n"
    "\"Ng\",\"Lima\",\"said \"\"no\"\"\",7";

TEST_F(ImportTest, EveryRecordStartsBlankAndMemosKeepTheirLineBreaks)
{
    // The count is compared as a difference, so the test does not depend on how many records the
    // table starts with.
    const std::int32_t before = m_table->GetRecordCount();
    ASSERT_EQ(Import(kFile), DelimitedImport::Result::Ok);
    EXPECT_EQ(m_imported, 4);  // the empty line adds no record
    EXPECT_EQ(m_table->GetRecordCount(), before + 4);
    const std::map<QString, Row> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.at("Smith, Jane").city, "Boston");
    EXPECT_EQ(rows.at("Smith, Jane").notes, "Line one\r\nLine two");
    EXPECT_EQ(rows.at("Smith, Jane").count, "3");
    // Nothing of the record before leaks into a shorter line.
    EXPECT_EQ(rows.at("Jones").count, "");
    EXPECT_EQ(rows.at("Jones").notes, "");
    EXPECT_EQ(rows.at("Short").city, "");
    EXPECT_EQ(rows.at("Ng").notes, "said \"no\"");
    EXPECT_EQ(rows.at("Ng").count, "7");
}

TEST_F(ImportTest, FailuresLeaveTheTableAsItWas)
{
    const std::int32_t before = m_table->GetRecordCount();
    EXPECT_EQ(Import("Name,City\nA,B\nC,\"never closed\nD,E\n"), DelimitedImport::Result::UnterminatedQuote);
    EXPECT_EQ(m_errorLine, 3);
    EXPECT_EQ(m_imported, 0);
    EXPECT_EQ(m_table->GetRecordCount(), before);

    // Four lines are offered and the cancel comes at the second step, so a correct import stops
    // with the count at 2 and takes back what it had added.
    CancellingProgress progress(2);
    {
        // The inner braces end this scope object before the later imports run.
        SeamScope<DbProgress> scope(progress);
        EXPECT_EQ(Import("A,1\nB,2\nC,3\nD,4\n", false), DelimitedImport::Result::Cancelled);
    }
    EXPECT_EQ(progress.steps, 2);
    // The text arrives with its %ld still in place: BeginBusy is given the pattern and not a
    // finished number.
    EXPECT_EQ(progress.m_text, "Importing %ld record(s).");
    EXPECT_EQ(m_table->GetRecordCount(), before);
    EXPECT_TRUE(Rows().empty());

    // An empty file is not an error, even when the first line is expected to hold names.
    EXPECT_EQ(Import(""), DelimitedImport::Result::Ok);
    // Neither pair counts, the one with column 0 nor the one with field 999, so the result is
    // NothingMapped although the file has a line to import.
    DelimitedImport unmapped(*m_table, {{SampleTable::kName, 0}, {999, 1}}, {}, false);
    EXPECT_EQ(unmapped.Run(WriteFile("A\n")), DelimitedImport::Result::NothingMapped);
    DelimitedImport missing(*m_table, kMapping, {}, false);
    EXPECT_EQ(missing.Run(Path("no-such-file.csv")), DelimitedImport::Result::CannotOpen);
    EXPECT_EQ(m_table->GetRecordCount(), before);
}

TEST_F(ImportTest, OneColumnIntoTwoFieldsAndColumnsBeyondTheMapping)
{
    // Both pairs read column 1, so "Oslo" goes to the name and to the city. Columns 2 and 3 have
    // no pair and are dropped.
    DelimitedImport import(*m_table, {{SampleTable::kName, 1}, {SampleTable::kCity, 1}}, {}, false);
    ASSERT_EQ(import.Run(WriteFile("Oslo,ignored,more\n")), DelimitedImport::Result::Ok);
    EXPECT_EQ(Rows().at("Oslo").city, "Oslo");
}

// The duplicate-record dialog answered "do not add".
class RefuseDuplicates : public DuplicateQuestion {
public:
    int CheckDuplicateRecord(Volume&, Record&) override
    {
        ++asked;
        // The 0 is the "do not add" answer. The count beside it shows how often the import asked.
        return 0;
    }
    int asked = 0;
};

TEST_F(ImportTest, ALineWithAMemoMeetsTheDuplicateTestOnce)
{
    SetCheckDuplicates(1);
    RefuseDuplicates refuse;
    SeamScope<DuplicateQuestion> scope(refuse);
    // The first Smith goes in without a question: asked is still only 1 after the second import.
    ASSERT_EQ(Import("Smith,Boston,first memo,1\n", false), DelimitedImport::Result::Ok);
    const std::int32_t before = m_table->GetRecordCount();
    // Smith meets the stored record and is refused, though its memo differs. Jones has no match
    // and is added. That makes one question, one imported record and one more in the table, and a
    // refused line does not stop the import.
    ASSERT_EQ(Import("Smith,Boston,second memo,1\nJones,Troy,other,2\n", false), DelimitedImport::Result::Ok);
    EXPECT_EQ(m_imported, 1);
    EXPECT_EQ(refuse.asked, 1);
    EXPECT_EQ(m_table->GetRecordCount(), before + 1);
    // The refused line must not have changed the memo of the record that was already there.
    EXPECT_EQ(Rows().at("Smith").notes, "first memo");
    EXPECT_EQ(Rows().at("Jones").notes, "other");
}

// The values are picked to strain the file format: letters beyond ASCII, a column without a name,
// a column name containing "=", and a pair with column 0. Two calls give equal filters, so tests
// use a fresh one for comparison.
ImportFilter SampleFilter()
{
    ImportFilter filter;
    filter.application = QStringLiteral("Tessary for Windows");
    filter.description = QString::fromUtf8("Spreadsheet contacts, äöü");
    filter.recordType = SampleTable::kViewType;
    filter.columns = {"Name", "City", "", "Notes = memo"};
    filter.mapping = {{1, 1}, {2, 2}, {3, 0}, {11, 4}};
    return filter;
}

TEST_F(ImportTest, FilterReadsBackWhatWasWritten)
{
    const QString path = Path("CONTACTS.IMP");
    ASSERT_TRUE(SampleFilter().Write(path));
    ImportFilter read;
    ASSERT_EQ(ImportFilter::Read(path, read), ImportFilter::ReadResult::Ok);
    EXPECT_EQ(read, SampleFilter());
    EXPECT_TRUE(read.IsFor("Tessary for Windows", SampleTable::kViewType));
    EXPECT_FALSE(read.IsFor("Tessary for Windows", SampleTable::kViewType + 1));
    EXPECT_FALSE(read.IsFor("Other", SampleTable::kViewType));
    // The first number is how many items the view has, the second how many fields the table has.
    // The filter has four pairs, so 13 and 4 items are enough and 3 are not.
    EXPECT_TRUE(read.FitsTable(13, m_table->NumFields()));
    EXPECT_TRUE(read.FitsTable(4, m_table->NumFields()));
    EXPECT_FALSE(read.FitsTable(3, m_table->NumFields()));  // more entries than the view has items
    EXPECT_FALSE(read.FitsTable(13, 10));                    // field 11 beyond the table

    ImportFilter broken = SampleFilter();
    // The file holds one value to a line, so a line break in the description could not be read
    // back. Write refuses it and leaves no file behind.
    broken.description = "two\nlines";
    EXPECT_FALSE(broken.Write(Path("BROKEN.IMP")));
    EXPECT_FALSE(QFile::exists(Path("BROKEN.IMP")));
}

TEST_F(ImportTest, DamagedFiltersAreRefused)
{
    // A complete, valid file. The cases below are mostly this text with one thing changed, so a
    // refusal points at that change.
    const QByteArray good = "TessaryImportFilter 1\nApplication=T\nDescription=d\nRecordType=6\nColumn=A\nColumn=B\n"
                            "Map=1,1\nMap=2,2\n";
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // QByteArray::replace edits in place, so cases using it start from a copy of the good text.
    // "Map=2,3" fails because the filter has two columns. The last case drops the four bytes "2,2"
    // and the line end, leaving a bare "Map=".
    const Case cases[] = {
        {"empty", ""},
        {"another format", QByteArray("\x00\x01\x02", 3) + good},
        {"the old binary layout", QByteArray(85, '\0')},
        {"column beyond the filter's columns", QByteArray(good).replace("Map=2,2", "Map=2,3")},
        {"field 0", QByteArray(good).replace("Map=1,1", "Map=0,1")},
        {"field twice", QByteArray(good).replace("Map=2,2", "Map=1,2")},
        {"number out of range", QByteArray(good).replace("Map=2,2", "Map=70000,2")},
        {"not a number", QByteArray(good).replace("RecordType=6", "RecordType=x")},
        {"negative column", QByteArray(good).replace("Map=2,2", "Map=2,-1")},
        {"no columns", "TessaryImportFilter 1\nApplication=T\nDescription=d\nRecordType=6\n"},
        {"missing description", QByteArray(good).replace("Description=d\n", "")},
        {"description too long", QByteArray(good).replace("Description=d", "Description=" + QByteArray(51, 'x'))},
        {"unknown line", good + "Colour=red\n"},
        {"column after the mapping", good + "Column=C\n"},
        {"cut in a line", good.left(good.size() - 4)},
    };
    const QString path = Path("DAMAGED.IMP");
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        // The filter is filled beforehand, so values written to it before the fault was found
        // would show in the comparison below.
        ImportFilter read = SampleFilter();
        EXPECT_EQ(ImportFilter::Read(path, read), ImportFilter::ReadResult::Invalid) << c.what;
        EXPECT_EQ(read, SampleFilter()) << c.what << ": the caller's filter is left alone";
    }
    ImportFilter read;
    EXPECT_EQ(ImportFilter::Read(Path("MISSING.IMP"), read), ImportFilter::ReadResult::CannotOpen);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(good);
    file.close();
    // The unchanged text is accepted, which shows that the cases failed through their changes and
    // not through the text they share.
    EXPECT_EQ(ImportFilter::Read(path, read), ImportFilter::ReadResult::Ok);
}

} // namespace

namespace {

TEST_F(ImportTest, NotesOnSeparateLinesBelongToTheRecordBefore)
{
    // A line with just the delimiter opens a block and the next such line closes it. The first
    // block has no record before it and is dropped. Quotes inside a block are plain text, and the
    // last block ends with the file.
    const QByteArray file = "~\norphan notes\n~\n"
                            "Ada,Rome\n~\nfirst line, with \"quotes\"\nsecond line\n~\n"
                            "Bo,Oslo\n"
                            "Cy,Kiel\n~\nunclosed block\n";
    // No pair names the notes field, yet the blocks end up in it: the delimiter alone is enough.
    DelimitedImport import(*m_table, {{SampleTable::kName, 1}, {SampleTable::kCity, 2}}, {}, false);
    import.SetNotesDelimiter('~');
    ASSERT_EQ(import.Run(WriteFile(file)), DelimitedImport::Result::Ok);
    EXPECT_EQ(import.Imported(), 3);
    const std::map<QString, Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The lines of a block are joined with a carriage return and line feed, although the file
    // separates them with a line feed alone.
    EXPECT_EQ(rows.at("Ada").notes, "first line, with \"quotes\"\r\nsecond line");
    EXPECT_EQ(rows.at("Bo").notes, "");
    EXPECT_EQ(rows.at("Cy").notes, "unclosed block");
}

} // namespace
