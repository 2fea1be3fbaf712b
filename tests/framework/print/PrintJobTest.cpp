// Where a print job goes: the chosen printer, the default, the first, or a
// PDF file of its own; a chosen printer that is gone stops the job.
#include "app/TempHome.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "framework/print/PrintJob.h"
#include "framework/print/PrintProgressDlg.h"
#include "framework/print/PrintSetup.h"
#include "framework/print/PrinterCatalog.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

class FakePrinters : public PrinterCatalog {
public:
    std::vector<PrinterEntry> printers;
    std::vector<PrinterEntry> Printers() override { return printers; }
};

PrinterEntry Printer(const char* name, const char* where, bool bDefault = false)
{
    PrinterEntry entry;
    entry.name = QString::fromUtf8(name);
    entry.where = QString::fromUtf8(where);
    entry.bDefault = bDefault;
    return entry;
}

class PrintJobTest : public ::testing::Test {
protected:
    TempHome home;
    FakeProfile profile;
    WinApp app;
    RecordingMessageBoxes boxes;
    FakePrinters catalog;
    SeamScope<PrinterCatalog> scope {catalog};
    QWidget owner;
};

} // namespace

TEST_F(PrintJobTest, AJobGoesToTheChosenThenTheDefaultThenTheFirstPrinter)
{
    struct Case { std::vector<PrinterEntry> printers; const char* stored; JobPrinter::Kind kind; const char* name; };
    const Case cases[] = {
        {{}, "", JobPrinter::Kind::Pdf, ""},
        {{Printer("laser", ""), Printer("colour", "", true)}, "", JobPrinter::Kind::Printer, "colour"},
        {{Printer("laser", ""), Printer("colour", "")}, "", JobPrinter::Kind::Printer, "laser"},   // no default
        {{Printer("laser", "", true), Printer("colour", "")}, "colour", JobPrinter::Kind::Printer, "colour"},
        {{Printer("laser", "", true)}, "gone", JobPrinter::Kind::Missing, "gone"},
        {{}, "gone", JobPrinter::Kind::Missing, "gone"},
    };
    for (const Case& c : cases) {
        catalog.printers = c.printers;
        app.SetDevNames(QString::fromUtf8(c.stored));
        const JobPrinter job = ChooseJobPrinter();
        EXPECT_EQ(job.kind, c.kind) << c.stored << " " << c.name;
        EXPECT_EQ(job.kind == JobPrinter::Kind::Pdf ? QString() : job.printer.name, QString::fromUtf8(c.name));
        EXPECT_EQ(GetDefaultPrinterName(), QString::fromUtf8(c.name));
    }
}

TEST_F(PrintJobTest, APrinterThatIsGoneStopsTheJobBeforeItStarts)
{
    catalog.printers = {Printer("laser", "", true)};
    app.SetDevNames(QStringLiteral("colour"));
    PrintJob job;
    EXPECT_FALSE(job.Start(&owner, QStringLiteral("Notes")));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Unable to create default printer DC."));
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(PrintJob::ProgressDialog(), nullptr);
    EXPECT_EQ(job.Painter(), nullptr);
}

TEST_F(PrintJobTest, WithoutAPrinterEveryJobWritesAPdfOfItsOwn)
{
    QDir().mkpath(GetDocsDir());
    QStringList written;
    for (int i = 0; i < 2; ++i) {
        PrintJob job;
        ASSERT_TRUE(job.Start(&owner, QStringLiteral("Notes")));
        written << job.Printer()->outputFileName();
        job.Painter()->drawText(100, 100, QStringLiteral("Job %1").arg(i));
        EXPECT_TRUE(job.EndDoc());
    }
    EXPECT_EQ(written, (QStringList {QDir(GetDocsDir()).filePath(QStringLiteral("Notes 1.pdf")),
                                     QDir(GetDocsDir()).filePath(QStringLiteral("Notes 2.pdf"))}));
    for (const QString& path : written)
        EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST(PdfPath, TheTitleMadeIntoAFileNameWithTheFirstFreeNumber)
{
    QTemporaryDir dir;
    struct Case { const char* title; const char* name; };
    const Case cases[] = {
        {"Notes", "Notes 1.pdf"}, {"", "print 1.pdf"}, {"a/b\\c", "a_b_c 1.pdf"}, {"..", "print.. 1.pdf"},
        {"  Phone Book  ", "Phone Book 1.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextPdfPath(dir.path(), QString::fromUtf8(c.title)), QDir(dir.path()).filePath(QString::fromUtf8(c.name)));
    QFile taken(QDir(dir.path()).filePath(QStringLiteral("Notes 1.pdf")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    EXPECT_EQ(NextPdfPath(dir.path(), QStringLiteral("Notes")), QDir(dir.path()).filePath(QStringLiteral("Notes 2.pdf")));
}

TEST(PrinterWhere, TheLocationElseTheDeviceUriWithoutItsUser)
{
    struct Case { const char* location; const char* uri; const char* where; };
    const Case cases[] = {
        {"", "cups-pdf:/", "cups-pdf:/"},
        {"Room 12", "ipp://print.example/printers/laser", "Room 12"},
        {"", "smb://anna:secret@server/laser", "smb://server/laser"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterWhere(QString::fromUtf8(c.location), QString::fromUtf8(c.uri)), QString::fromUtf8(c.where))
            << c.uri;
}

TEST_F(PrintJobTest, TheProgressDialogNamesThePrinterAndWhereItPrints)
{
    catalog.printers = {Printer("TessaryPeerPDF", "cups-pdf:/", true)};
    EXPECT_EQ(GetDefaultPrinterPort(), QStringLiteral("cups-pdf:/"));
    PrintJob job;
    ASSERT_TRUE(job.Start(&owner, QString(), home.Path() + QStringLiteral("/out.pdf")));
    PrintProgressDlg* dlg = PrintJob::ProgressDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(FindControlAs<QLabel>(dlg, PrintProgressDlg::kIdPrinter)->text(), QStringLiteral("TessaryPeerPDF"));
    EXPECT_EQ(FindControlAs<QLabel>(dlg, PrintProgressDlg::kIdPort)->text(), QStringLiteral("on cups-pdf:/"));
    job.EndDoc();
}
