// Printing through a real printing system: a PDF and a text document printed
// from the Document Manager's print path reach a cups-pdf queue, and the
// PDFs it writes are read back with pdftotext. Skipped, with the reason,
// where the queue cannot run.
#include "CupsPdfQueue.h"
#include "DocumentsFixture.h"

#include "framework/print/PrinterCatalog.h"
#include "modules/documents/DocumentFiles.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class OneQueue final : public PrinterCatalog {
public:
    std::vector<PrinterEntry> Printers() override
    {
        return {{QString::fromLatin1(CupsPdfQueue::kQueue), QString(), true, {}, QPageSize()}};
    }
};

// A one-page PDF of one line in Helvetica, a font every PDF reader has, so
// that its text survives the printing system's conversions.
bool WriteOneLinePdf(const QString& path, const QByteArray& line)
{
    const QByteArray content = "BT /F1 24 Tf 72 700 Td (" + line + ") Tj ET";
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < 5; ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

class PrintingPeersTest : public DocumentsFixture {
protected:
    OneQueue m_queue;
    SeamScope<PrinterCatalog> m_scope{m_queue};
};

TEST_F(PrintingPeersTest, APdfAndATextDocumentComeOutOfTheQueue)
{
    CupsPdfQueue cups;
    if (!cups.WhyNot().isEmpty())
        GTEST_SKIP() << "no printing system for the test: " << cups.WhyNot().toStdString();

    const QString pdf = m_dir.filePath(QStringLiteral("Quarterly Report É.pdf"));
    ASSERT_TRUE(WriteOneLinePdf(pdf, "Tessary print check PDF"));
    const QString text = MakeFile(QStringLiteral("notes for the printer.txt"), QByteArray("Hello from the document manager\n"));

    EXPECT_TRUE(OpenOrPrintDocument(pdf, true)) << m_boxes.LastText().toStdString();
    const QStringList first = cups.WaitForPdfs(1, 30000);
    ASSERT_EQ(first.size(), 1) << "nothing in " << cups.OutDir().toStdString();
    EXPECT_TRUE(CupsPdfQueue::PdfText(first[0]).simplified().contains(QStringLiteral("Tessary print check PDF")))
        << CupsPdfQueue::PdfText(first[0]).toStdString() << " / source: " << CupsPdfQueue::PdfText(pdf).toStdString();

    EXPECT_TRUE(OpenOrPrintDocument(text, true)) << m_boxes.LastText().toStdString();
    const QStringList both = cups.WaitForPdfs(2, 30000);
    ASSERT_EQ(both.size(), 2);
    const QString second = both[0] == first[0] ? both[1] : both[0];
    // The text filter's fonts carry no mapping back to letters that
    // pdftotext reads: the page holds the line's five words.
    EXPECT_EQ(CupsPdfQueue::PdfText(second).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size(), 5)
        << CupsPdfQueue::PdfText(second).toStdString();
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

}  // namespace
