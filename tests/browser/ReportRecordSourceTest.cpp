// A report over the records of a table: blank fields stay blank.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/print/ReportPrint.h"
#include "browser/print/ReportRecordSource.h"
#include "db/Record.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportRenderer.h"
#include "util/Date.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Leaves the table with exactly two records: one with a blank date and the amount 2.5, the other
// with a date and the amount 4.0.
class ReportRecordSourceTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_table = std::make_unique<SampleTable>();
        ASSERT_TRUE(m_table->Open());
        Record& rec = m_table->GetRecord();
        // The table comes with one record, which is read and modified rather than added to. That
        // keeps the total at two.
        ASSERT_EQ(m_table->First(), kDbOk);
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(SampleTable::kName, "Blank Born"), kDbOk);
        // Blanked explicitly, because this record was read from the table and not emptied with
        // Init.
        ASSERT_EQ(rec.SetBlank(SampleTable::kBorn), kDbOk);
        ASSERT_EQ(rec.SetDouble(SampleTable::kAmount, 2.5), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
        // Empties the buffer, so nothing of the first record carries over into the second.
        rec.Init();
        ASSERT_EQ(rec.SetString(SampleTable::kName, "Has Born"), kDbOk);
        ASSERT_EQ(rec.SetDate(SampleTable::kBorn, Date(3, 4, 1990)), kDbOk);
        ASSERT_EQ(rec.SetDouble(SampleTable::kAmount, 4.0), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
    }
    std::unique_ptr<SampleTable> m_table;
};

TEST_F(ReportRecordSourceTest, BlankDateIsBlankAndNumbersAreSummed)
{
    ReportRecordSource source(*m_table);
    const int name = source.BindField("Name");
    const int born = source.BindField("Born");
    const int amount = source.BindField("Amount");
    // A bound field gets a number above 0, and an unknown name gives -1, so the two cannot be
    // confused.
    ASSERT_GT(name, 0);
    ASSERT_GT(born, 0);
    EXPECT_EQ(source.BindField("No Such Field"), -1);
    std::map<QString, QString> borns;
    double sum = 0;
    int rows = 0;
    // NextRow comes before the first read as well as between rows. Text and Number then refer to
    // the row it moved to.
    while (source.NextRow()) {
        ++rows;
        // Keyed by name, so the check does not depend on the order in which the rows arrive.
        borns[source.Text(name)] = source.Text(born);
        // An amount without a value would count as 0. Here 2.5 + 4.0 gives 6.5.
        sum += source.Number(amount).value_or(0);
        // A text field has no number at all, which is different from having 0.
        EXPECT_EQ(source.Number(name), std::nullopt);
    }
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(borns.at("Blank Born"), "");
    EXPECT_FALSE(borns.at("Has Born").isEmpty());
    EXPECT_DOUBLE_EQ(sum, 6.5);
}

TEST_F(ReportRecordSourceTest, ReportOfATablePrintsToPdf)
{
    // Checked first, because the PDF can only be read back with this tool.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ReportDefinition d;
    d.title = "Births";
    ReportDefinition::Column name;
    name.field = name.caption = "Name";
    name.widthMm = 50;
    // Copied to take over the width of 50 mm. The field and caption are then replaced.
    ReportDefinition::Column born = name;
    born.field = born.caption = "Born";
    d.columns = {name, born};
    ReportRecordSource source(*m_table);
    const QString pdf = Path("births.pdf");
    const ReportRenderer::Result result = ReportRenderer::RenderToPdf(d, source, pdf);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.rows, 2);
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Births"));
    // Only white space may stand between the name and the end of its line, so a blank date that
    // was printed as some default date would fail.
    EXPECT_TRUE(QRegularExpression("Blank Born\\s*\\n").match(text).hasMatch()) << qPrintable(text);
    EXPECT_TRUE(QRegularExpression("Has Born\\s+\\S+").match(text).hasMatch()) << qPrintable(text);
}

TEST_F(ReportRecordSourceTest, PrintJobTakesTheReport)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ReportDefinition d;
    d.title = "Printed";
    ReportDefinition::Column name;
    name.field = name.caption = "Name";
    d.columns = {name};
    const QString pdf = Path("printed.pdf");
    // With a path as the last argument the job is written to that file, where its text can be
    // checked.
    ASSERT_TRUE(ReportPrint::Print(d, *m_table, nullptr, pdf));
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdftotext"), {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Blank Born") && text.contains("Has Born")) << qPrintable(text);

    // The same definition, now with its only column naming a field the table lacks: Print must
    // report failure.
    d.columns[0].field = "Nowhere";
    EXPECT_FALSE(ReportPrint::Print(d, *m_table, nullptr, Path("nowhere.pdf")));
}

} // namespace
