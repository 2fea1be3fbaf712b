// Report definitions in their file, and reports rendered to PDF and read
// back as text with pdftotext.
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportRenderer.h"
#include "platform/reports/ReportSource.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Rows of named fields, all text; numbers where the text is one.
class TableSource : public ReportSource {
public:
    // Each row must hold one cell per name, in the same order, because Text and Number index a row
    // without checking it.
    TableSource(std::vector<QString> names, std::vector<std::vector<QString>> rows)
        : m_names(std::move(names)), m_rows(std::move(rows)) {}
    int BindField(const QString& name) override
    {
        // The position found here is both the field's number and the index of its cell in each
        // row. If a name is given twice, the first one wins.
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == name)
                return static_cast<int>(i);
        // -1 stands for a field the table lacks; the last test below relies on it to make a render
        // fail.
        return -1;
    }
    // The step comes before the check, so the first call lands on row 0. With 250 rows, call 250
    // reaches row 249 and returns true, and call 251 returns false. Text and Number may be called
    // only after a true.
    bool NextRow() override { return ++m_row < static_cast<int>(m_rows.size()); }
    QString Text(int field) override { return m_rows[m_row][field]; }
    std::optional<double> Number(int field) override
    {
        // A blank or non-numeric cell leaves ok false and becomes nullopt, which keeps a missing
        // amount apart from a real 0.
        bool ok = false;
        const double d = m_rows[m_row][field].toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }

private:
    std::vector<QString> m_names;
    std::vector<std::vector<QString>> m_rows;
    // Stands before the first row until NextRow is called.
    int m_row = -1;
};

// The texts hold what is hard to store: letters outside ASCII in the description, the column
// separator | in "City|Town" and the escape character in "Amount\x". A round trip works only if
// these are escaped on writing and restored on reading.
ReportDefinition Sample()
{
    ReportDefinition d;
    d.description = QString::fromUtf8("Phone list, grouped by city — ü");
    d.title = "Phone List";
    d.pageHeader = "Contacts by city";
    d.pageFooter = "Page %p";
    d.columns = {{"Name", "Name", 60, ReportDefinition::Align::Left, "", 10, false, false},
                 {"City", "City|Town", 40, ReportDefinition::Align::Center, "Serif", 9, true, false},
                 {"Amount", "Amount\\x", 30, ReportDefinition::Align::Right, "", 10, false, true}};
    // Grouping follows a change of city, so a source has to deliver its rows already ordered by
    // city.
    d.groupField = "City";
    // Asks for the "record(s)" lines that the PDF test looks for.
    d.counts = true;
    return d;
}

class ReportTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // The PDF's text, pages separated by form feeds.
    static QString PdfText(const QString& pdf)
    {
        QProcess p;
        // The "-" sends the text to standard output, and -layout keeps the cells of a printed row
        // on one line, which the check of row 7 needs.
        p.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a QString.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir m_dir;
};

TEST_F(ReportTest, DefinitionReadsBackWhatWasWritten)
{
    const QString path = Path("PHONES.FP");
    ASSERT_TRUE(Sample().Write(path));
    ReportDefinition read;
    ASSERT_EQ(ReportDefinition::Read(path, read), ReportDefinition::ReadResult::Ok);
    EXPECT_EQ(read, Sample());
    EXPECT_EQ(ReportDefinition::Description(path), Sample().description);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Plain char may be signed, in which case 0xBC would compare as -68; hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xBC);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xDE);
    // The length is taken from the UTF-8 bytes, not from the QString: ü is one character but two
    // bytes.
    EXPECT_EQ(bytes.mid(2, Sample().description.toUtf8().size()), Sample().description.toUtf8());

    ReportDefinition tooLong = Sample();
    // Each x is one byte in UTF-8, so this is exactly one byte over the limit.
    tooLong.description = QString(ReportDefinition::kMaxDescriptionBytes + 1, 'x');
    EXPECT_FALSE(tooLong.Write(Path("LONG.FP")));
}

TEST_F(ReportTest, ForeignAndDamagedFilesAreRefused)
{
    QByteArray header(ReportDefinition::kHeaderSize, '\0');
    header[0] = '\xBC';
    header[1] = '\xDE';
    // Seven bytes replace seven, so the header keeps its full size.
    header.replace(2, 7, "Foreign");
    struct Case {
        const char* what;
        QByteArray bytes;
        ReportDefinition::ReadResult result;
        bool hasDescription;
    };
    // Foreign means a good header with a body that is not ours; Damaged means our body line is
    // there but what follows cannot be used. The description sits in the header, so it can still
    // be read in both cases.
    const Case cases[] = {
        {"another program's report", header + QByteArray("\x01\x02\x03binary", 9), ReportDefinition::ReadResult::Foreign, true},
        {"the header alone", header, ReportDefinition::ReadResult::Foreign, true},
        {"short", header.left(100), ReportDefinition::ReadResult::NotAReport, false},
        {"no magic", QByteArray(600, 'a'), ReportDefinition::ReadResult::NotAReport, false},
        {"no columns", header + "TessaryReport 1\nTitle=x\n", ReportDefinition::ReadResult::Damaged, true},
        {"bad column", header + "TessaryReport 1\nColumn=a|b|0|left||10|0|0\n", ReportDefinition::ReadResult::Damaged, true},
        {"bad alignment", header + "TessaryReport 1\nColumn=a|b|10|middle||10|0|0\n", ReportDefinition::ReadResult::Damaged, true},
        {"bad escape", header + "TessaryReport 1\nTitle=\\q\nColumn=a|b|10|left||10|0|0\n", ReportDefinition::ReadResult::Damaged, true},
        {"unknown key", header + "TessaryReport 1\nColour=red\nColumn=a|b|10|left||10|0|0\n", ReportDefinition::ReadResult::Damaged, true},
    };
    const QString path = Path("OTHER.FP");
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        // Filled beforehand, so that the comparison after the read shows that a refused file
        // leaves the caller's definition untouched.
        ReportDefinition read = Sample();
        EXPECT_EQ(ReportDefinition::Read(path, read), c.result) << c.what;
        EXPECT_EQ(read, Sample()) << c.what;
        EXPECT_EQ(ReportDefinition::Description(path).has_value(), c.hasDescription) << c.what;
    }
    // A file that does not exist gives no description at all, which differs from an empty one.
    EXPECT_EQ(ReportDefinition::Description(path + "missing"), std::nullopt);
}

TEST_F(ReportTest, PdfHoldsEveryRowOnTheRightPages)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    std::vector<std::vector<QString>> rows;
    constexpr int kRows = 250;
    // Rows 0 to 99 are Boston and 100 to 249 Troy, which makes two unbroken groups of 100 and 150.
    // The number is padded to four digits so that every name fits the pattern counted below.
    for (int i = 0; i < kRows; ++i)
        rows.push_back({QStringLiteral("Person%1").arg(i, 4, 10, QLatin1Char('0')), i < 100 ? "Boston" : "Troy",
                        i == 7 ? QString() : QStringLiteral("%1").arg(i)});
    TableSource source({"Name", "City", "Amount"}, rows);
    const QString pdf = Path("report.pdf");
    const ReportRenderer::Result result = ReportRenderer::RenderToPdf(Sample(), source, pdf);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.rows, kRows);
    EXPECT_GT(result.pages, 1);

    const QString text = PdfText(pdf);
    // An exact count catches a row lost at a page break as well as one printed twice.
    EXPECT_EQ(text.count(QRegularExpression("Person\\d{4}")), kRows);
    // pdftotext ends every page with a form feed, so the split would otherwise leave an empty part
    // after the last page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    int pagesWithText = 0;
    for (const QString& page : pages)
        pagesWithText += !page.trimmed().isEmpty();
    EXPECT_EQ(pagesWithText, result.pages);
    EXPECT_TRUE(pages.first().contains("Phone List"));
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(result.pages)));
    EXPECT_EQ(text.count("Contacts by city"), result.pages);
    // Group and report totals: counts and the sum of the amounts.
    EXPECT_TRUE(text.contains("100 record(s)"));
    EXPECT_TRUE(text.contains("150 record(s)"));
    EXPECT_TRUE(text.contains("250 record(s)"));
    // The amounts 0 to 249 add up to 250 * 249 / 2 = 31125; row 7 is blank, which leaves 31118,
    // printed as "31118.00".
    EXPECT_TRUE(text.contains(QString::number(kRows * (kRows - 1) / 2 - 7) + ".00"));
    // A blank value is printed blank: row 7's line ends after its city.
    const QRegularExpression row7("Person0007\\s+Boston\\s*\\n");
    EXPECT_TRUE(row7.match(text).hasMatch());
}

TEST_F(ReportTest, AnUnknownFieldRendersNothing)
{
    // The sample also needs City and Amount. City is the first one missing, so it is the one
    // reported.
    TableSource source({"Name"}, {{"a"}});
    const QString pdf = Path("none.pdf");
    const ReportRenderer::Result result = ReportRenderer::RenderToPdf(Sample(), source, pdf);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.unknownField, "City");
    // A failed render must not leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
