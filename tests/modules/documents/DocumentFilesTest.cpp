// Opening, printing and sending documents through the shell layer's fake:
// every outcome (no program for the type, a program that is missing, that
// cannot start or that fails, success), the file always one whole argument
// whatever its name holds, printing as it is or converted, refused kinds,
// rich text to the word processor, and the files attached to a mail.
#include "DocumentsFixture.h"

#include "framework/comms/MailSession.h"
#include "framework/print/PrinterCatalog.h"
#include "modules/documents/DocumentFiles.h"
#include "platform/mail/MailCommands.h"
#include "platform/shell/FakeShell.h"
#include "util/ResString.h"

#include <QFileInfo>

namespace {

// The list is read afresh and returned by value on each call, so a test can empty it between two
// prints and the next print sees no printer.
class FakePrinters final : public PrinterCatalog {
public:
    std::vector<PrinterEntry> printers;
    std::vector<PrinterEntry> Printers() override { return printers; }
};

// Plays the word processor: it notes the path and the print flag and reports success without
// opening anything. A test that makes no such object runs with no word processor at all.
class RecordingRichText final : public RichTextDocuments {
public:
    RecordingRichText() : m_scope(*this) {}
    std::optional<bool> OpenRichText(const QString& path, bool bPrint) override
    {
        opened.append({path, bPrint});
        return true;
    }
    QList<std::pair<QString, bool>> opened;

private:
    SeamScope<RichTextDocuments> m_scope;
};

// Key of the application table and value of the suffix table; sharing one constant keeps the two
// lookups joined.
const QString kOdt = QStringLiteral("application/vnd.oasis.opendocument.text");

class DocumentFilesTest : public DocumentsFixture {
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        m_shell.mimeTypes = {{QStringLiteral(".odt"), kOdt},
                             {QStringLiteral(".pdf"), QStringLiteral("application/pdf")},
                             {QStringLiteral(".txt"), QStringLiteral("text/plain")},
                             {QStringLiteral(".xcf"), QStringLiteral("image/x-xcf")},
                             {QStringLiteral(".rtf"), QStringLiteral("application/rtf")}};
        // PDF and plain text have no application here on purpose of the print tests: those kinds
        // can reach the printer only through lp.
        m_shell.applications = {
            {kOdt, {QStringLiteral("writer.desktop"), QString(), QStringLiteral("Writer"), QStringLiteral("lowriter --nologo %U")}},
            {QStringLiteral("image/x-xcf"), {QStringLiteral("gimp.desktop"), QString(), QStringLiteral("GIMP"), QStringLiteral("gimp-2.10 %U")}},
            {QStringLiteral("application/rtf"), {QStringLiteral("writer.desktop"), QString(), QStringLiteral("Writer"), QStringLiteral("lowriter %U")}},
        };
        // Maps the command's first word to the full path that must appear as argv[0]. Removing an
        // entry makes that program count as not installed.
        m_shell.installed = {{QStringLiteral("lowriter"), QStringLiteral("/usr/bin/lowriter")},
                             {QStringLiteral("gimp-2.10"), QStringLiteral("/usr/bin/gimp-2.10")},
                             {QStringLiteral("lp"), QStringLiteral("/usr/bin/lp")},
                             {QStringLiteral("xdg-email"), QStringLiteral("/usr/bin/xdg-email")}};
        m_printers.printers = {{QStringLiteral("Office"), QString(), true, {}, QPageSize()}};
    }
    // Writes the file anew and returns its path. The name depends on the extension alone, so a
    // second call with the same extension gives the same path again. The extension's case is kept.
    QString Awkward(const char* extension)
    {
        // Blanks, quotes, shell characters, capitals and letters past ASCII.
        return MakeFile(QStringLiteral("Ann's \"Draft\" $(rm -rf ~); Résumé ÄÖ.") + QLatin1String(extension));
    }
    QString Text(unsigned id) const { return LoadResString(id); }

    FakeShell m_shell;
    FakePrinters m_printers;
    // Declared after m_printers because it is initialised from it, and therefore destroyed before
    // it.
    SeamScope<PrinterCatalog> m_printerScope{m_printers};
};

TEST_F(DocumentFilesTest, OpeningStartsTheDefaultApplicationWithTheFileAsOneArgument)
{
    const QString file = Awkward("odt");
    EXPECT_TRUE(OpenOrPrintDocument(file, false)) << m_boxes.LastText().toStdString();
    ASSERT_EQ(m_shell.calls.size(), 1);
    // "--nologo" from the command stays its own argument and %U becomes the path. The quotes, the
    // blanks and $(rm -rf ~) arrive as plain characters, which they would not if a shell had read
    // the line.
    EXPECT_EQ(m_shell.calls[0].argv, (QStringList{QStringLiteral("/usr/bin/lowriter"), QStringLiteral("--nologo"), file}));
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

// Each case breaks one later link of the chain: the type's application, its installed program, the
// start, and the exit status.
TEST_F(DocumentFilesTest, EveryFailureToOpenIsShownWithTheFileNameAndAnsweredFalse)
{
    struct OpenCase {
        const char* what;
        std::function<void(FakeShell&)> arrange;
        const char* textStart;   // of the box, before the first %s
    };
    // The message names "lowriter" while no path was found for it and "/usr/bin/lowriter" once one
    // was. The failing program must stay last, because the check after the loop reads the last box
    // for its exit status.
    const OpenCase cases[] = {
        {"no program for the type", [](FakeShell& s) { s.applications.clear(); }, "No association exists for"},
        {"the program is not installed", [](FakeShell& s) { s.installed.remove(QStringLiteral("lowriter")); },
         "The program \"lowriter\" could not be started"},
        {"the program cannot start", [](FakeShell& s) { s.startable = false; }, "The program \"/usr/bin/lowriter\" could not be started"},
        {"the program fails", [](FakeShell& s) { s.exitCode = 3; }, "The program \"/usr/bin/lowriter\" failed to open"},
    };
    const QString file = Awkward("odt");
    for (const OpenCase& c : cases) {
        // A new fake for each case, filled from the fixture's tables, so what one case takes away
        // is present again in the next.
        FakeShell shell;
        shell.mimeTypes = m_shell.mimeTypes;
        shell.applications = m_shell.applications;
        shell.installed = m_shell.installed;
        c.arrange(shell);
        // Boxes collect across cases; without this the count of exactly one would hold only for
        // the first.
        m_boxes.boxes.clear();
        EXPECT_FALSE(OpenOrPrintDocument(file, false)) << c.what;
        ASSERT_EQ(m_boxes.boxes.size(), 1) << c.what;
        EXPECT_TRUE(m_boxes.LastText().startsWith(QString::fromUtf8(c.textStart))) << m_boxes.LastText().toStdString();
        EXPECT_TRUE(m_boxes.LastText().contains(file)) << c.what;
    }
    // The failing program's status is in its message.
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("exit status 3")));
}

TEST_F(DocumentFilesTest, AMissingFileOrOneWithoutExtensionIsRefusedBeforeAnyProgram)
{
    // Only the path is built and no file is made, although the extension has a working
    // application.
    const QString missing = m_dir.filePath(QStringLiteral("Gone.odt"));
    EXPECT_FALSE(OpenOrPrintDocument(missing, false));
    EXPECT_EQ(m_boxes.LastText(), FormatResString(4973, qUtf8Printable(missing)));
    // The file exists and is to be printed, so the missing extension is what gets it refused.
    EXPECT_FALSE(OpenOrPrintDocument(MakeFile(QStringLiteral("README")), true));
    EXPECT_EQ(m_boxes.LastText(), Text(5249));
    EXPECT_TRUE(m_shell.calls.isEmpty());
}

TEST_F(DocumentFilesTest, RichTextGoesToTheWordProcessorWhenThereIsOne)
{
    // The suffix table lists ".rtf" and the file ends in ".RTF", so the match must not depend on
    // case.
    const QString file = Awkward("RTF");
    EXPECT_TRUE(OpenOrPrintDocument(file, false));   // no word processor: the desktop's program
    ASSERT_EQ(m_shell.calls.size(), 1);
    // From here on a word processor exists. Being made in mid-test, it lets the same file take
    // both ways.
    RecordingRichText words;
    EXPECT_TRUE(OpenOrPrintDocument(file, true));
    ASSERT_EQ(words.opened.size(), 1);
    EXPECT_EQ(words.opened[0], std::make_pair(file, true));
    // Still the one call from before: once the word processor has taken the file, no program is
    // started as well.
    EXPECT_EQ(m_shell.calls.size(), 1);
}

TEST_F(DocumentFilesTest, KindsThePrintingSystemPrintsGoToTheChosenQueueAsTheyAre)
{
    for (const char* extension : {"pdf", "txt"}) {
        const QString file = Awkward(extension);
        m_shell.calls.clear();
        EXPECT_TRUE(OpenOrPrintDocument(file, true)) << m_boxes.LastText().toStdString();
        ASSERT_EQ(m_shell.calls.size(), 1);
        // -d names the queue and -t the job's title, which is the bare file name without its
        // directory. After "--" lp reads no more options, so the path cannot be taken for one.
        EXPECT_EQ(m_shell.calls[0].argv, (QStringList{QStringLiteral("/usr/bin/lp"), QStringLiteral("-d"), QStringLiteral("Office"),
                                                      QStringLiteral("-t"), QFileInfo(file).fileName(), QStringLiteral("--"), file}));
    }
    // lp is found and runs but reports a failure, and the message must then name the queue that
    // did not take the job.
    m_shell.exitCode = 1;
    EXPECT_FALSE(OpenOrPrintDocument(Awkward("pdf"), true));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("was not taken by the printer \"Office\"")));
}

TEST_F(DocumentFilesTest, OtherKindsAreConvertedByTheirApplicationOrRefused)
{
    const QString office = Awkward("odt");
    EXPECT_FALSE(OpenOrPrintDocument(office, true));   // the fake converts nothing
    ASSERT_EQ(m_shell.calls.size(), 1);
    // Copied out, since the call list is cleared further down.
    const QStringList convert = m_shell.calls[0].argv;
    EXPECT_EQ(convert.first(), QStringLiteral("/usr/bin/lowriter"));
    EXPECT_TRUE(convert.contains(QStringLiteral("--headless")));
    // Takes the argument after --convert-to. If that option were absent, indexOf gives -1 and
    // mid(0, 1) yields the program's path, so the check fails cleanly instead of reading past the
    // list.
    EXPECT_EQ(convert.mid(convert.indexOf(QStringLiteral("--convert-to")) + 1, 1), QStringList{QStringLiteral("pdf")});
    EXPECT_EQ(convert.last(), office);
    EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("The document")));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("could not be converted to PDF")));

    m_shell.calls.clear();
    // This type has an installed application, yet printing it is refused before any program runs,
    // because having a program to open a file does not mean having one to convert it.
    const QString picture = Awkward("xcf");
    EXPECT_FALSE(OpenOrPrintDocument(picture, true));
    EXPECT_TRUE(m_shell.calls.isEmpty());
    EXPECT_EQ(m_boxes.LastText(), FormatResString(5254, qUtf8Printable(picture)));

    // Without a printer even a PDF, which needs no conversion, is refused, and lp is not started.
    m_printers.printers.clear();
    EXPECT_FALSE(OpenOrPrintDocument(Awkward("pdf"), true));
    EXPECT_EQ(m_boxes.LastText(), FormatResString(5255, qUtf8Printable(Awkward("pdf"))));
    EXPECT_TRUE(m_shell.calls.isEmpty());
}

TEST_F(DocumentFilesTest, OpeningSeveralStopsAtTheFirstThatFails)
{
    const QString first = MakeFile(QStringLiteral("one.odt"));
    const QString third = MakeFile(QStringLiteral("three.odt"));
    // The second file is never made. The third exists and could be opened, so its absence from the
    // calls shows that the loop stopped; the single box belongs to the second.
    EXPECT_FALSE(OpenDocuments({first, m_dir.filePath(QStringLiteral("two.odt")), third}, false));
    ASSERT_EQ(m_shell.calls.size(), 1);
    EXPECT_EQ(m_shell.calls[0].argv.last(), first);
    EXPECT_EQ(m_boxes.boxes.size(), 1);
}

TEST_F(DocumentFilesTest, SendingAttachesEveryFileWhole)
{
    // The semicolon and the blanks are there to show that one file stays one attachment.
    const QStringList files = {Awkward("odt"), MakeFile(QStringLiteral("a;b.pdf"))};
    EXPECT_TRUE(SendDocuments(files));
    ASSERT_FALSE(m_shell.calls.isEmpty());
    // The expected arguments come from SendDocumentsArgs itself, so this checks the program path
    // and the files handed over, not the layout of the arguments.
    EXPECT_EQ(m_shell.calls.last().argv, SendDocumentsArgs(QStringLiteral("/usr/bin/xdg-email"), files));
    m_shell.exitCode = 2;   // xdg-email: a file not found
    EXPECT_FALSE(SendDocuments(files));
    EXPECT_FALSE(m_boxes.boxes.isEmpty());
}

struct PrintedCase {
    const char* mimeType;
    bool bAsIs;
};

TEST(DocumentPrinting, ThePrintingSystemTakesDocumentsAndPicturesAndPlainText)
{
    // The text types show the line drawn: plain text and C source go to the printer as they are,
    // while HTML, whose markup would be printed, does not.
    constexpr PrintedCase kCases[] = {
        {"application/pdf", true}, {"application/postscript", true}, {"text/plain", true},
        {"text/x-csrc", true},     {"image/png", true},              {"image/jpeg", true},
        {"text/html", false},      {"application/xml", false},       {"application/vnd.oasis.opendocument.text", false},
        {"application/octet-stream", false},
    };
    for (const PrintedCase& c : kCases)
        EXPECT_EQ(IsPrintedAsIs(QString::fromUtf8(c.mimeType)), c.bAsIs) << c.mimeType;
}

TEST(DocumentPrinting, OnlyProgramsWithAHeadlessConversionConvert)
{
    // The program is recognised by its name: alone with an option here, at the end of a full path
    // in the next line. An unknown program and an empty command both give no arguments, which
    // callers read as "cannot be converted".
    EXPECT_TRUE(PdfConversionArgs(QStringLiteral("libreoffice --writer %U"), QStringLiteral("/a b.doc"), QStringLiteral("/tmp/o")));
    EXPECT_TRUE(PdfConversionArgs(QStringLiteral("/usr/lib/libreoffice/program/soffice %U"), QStringLiteral("/a.doc"), QStringLiteral("/o")));
    EXPECT_FALSE(PdfConversionArgs(QStringLiteral("abiword %U"), QStringLiteral("/a.doc"), QStringLiteral("/o")));
    EXPECT_FALSE(PdfConversionArgs(QString(), QStringLiteral("/a.doc"), QStringLiteral("/o")));
}

}  // namespace
