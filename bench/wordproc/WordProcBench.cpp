// The word processor, each figure beside its baseline in the same run:
//   BM_RtfRead100          a 100-page RTF document written by LibreOffice     | BM_HtmlRead100 (setHtml of the
//                          (ours when soffice is missing) read by our reader  |   same document's HTML)
//   BM_RtfWrite100         the same document written by our writer            | BM_HtmlWrite100 (toHtml)
//   BM_Merge1000Pdf        a one-page letter with merge fields filled for     | BM_PrintPdf1000 (the 1,000
//                          1,000 contacts and printed to one PDF              |   letters already merged, one
//                                                                             |   document printed to PDF)
//   BM_KeystrokeIn100Pages one character typed in the middle of 100 pages in  | BM_KeystrokeInPlainEdit (a
//                          the editor with its tool windows, laid out and     |   plain QTextEdit on the same
//                          painted                                            |   document)
#include "framework/print/PrintJob.h"
#include "modules/wordproc/EditorWin.h"
#include "modules/wordproc/RichTextPrinter.h"
#include "platform/profile/IniProfileBackend.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "util/OwnEventLoop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The one scratch directory of the run, made on the first call and removed with its contents when
// the process ends normally. The converted corpus, the PDFs and the settings files go below it.
QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// About 100 pages: 2,500 paragraphs of mixed runs, a table every 250.
void BuildHundredPages(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    QTextCharFormat plain;
    plain.setFontPointSize(11);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    for (int p = 0; p < 2500; ++p) {
        QTextBlockFormat block;
        block.setAlignment(p % 7 == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        block.setBottomMargin(4);
        // A new QTextDocument already holds one empty block, so the first paragraph only formats
        // that block. Inserting one there too would leave an empty line above the text.
        if (p > 0)
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        cursor.insertText(QStringLiteral("Paragraph %1: some text of the letter with ").arg(p), plain);
        cursor.insertText(QStringLiteral("bold words"), bold);
        cursor.insertText(QStringLiteral(", a few in italics, caf\u00e9 and "), plain);
        cursor.insertText(QStringLiteral("more."), italic);
        // True for p = 249, 499 and so on up to 2499, which makes ten tables.
        if (p % 250 == 249) {
            QTextTable* table = cursor.insertTable(3, 3);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("cell %1.%2").arg(r).arg(c), plain);
            // insertTable leaves the cursor in the first cell, and lastPosition() is still inside
            // the table. One further is the block that follows it, so the next paragraphs land
            // below the table and not in a cell.
            cursor.setPosition(table->lastPosition() + 1);
        }
    }
}

// Both forms come from the same RTF: the HTML is made from what our reader got out of it, so the
// two read benchmarks load the same document.
struct Corpus {
    QByteArray rtf;   // as LibreOffice wrote it, when it could
    QString html;
    bool bFromLibreOffice = false;
};

// Built inside the initialiser of a static, so the slow work happens on the first call and later
// calls return the same object. When a step of the conversion gives no file, the RTF of our own
// writer stays in place and bFromLibreOffice stays false.
const Corpus& HundredPages()
{
    static const Corpus corpus = [] {
        Corpus c;
        QTextDocument doc;
        BuildHundredPages(doc);
        c.rtf = RichText::WriteRtf(doc);
        const QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (!program.isEmpty()) {
            const QString ours = QDir(Dir().path()).filePath(QStringLiteral("ours.rtf"));
            // The converter keeps the base name of its input, so ours.rtf comes out as
            // lo/ours.rtf. A directory of its own keeps the output from falling on the input, and
            // a file found there can only be the converted one.
            const QString outDir = QDir(Dir().path()).filePath(QStringLiteral("lo"));
            QDir().mkpath(outDir);
            QFile file(ours);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(c.rtf);
                file.close();
                QProcess process;
                // A private user profile lets soffice run beside a LibreOffice the user has open,
                // which would otherwise take over the command, and it leaves the user's own
                // profile alone.
                process.start(program, {QStringLiteral("-env:UserInstallation=")
                                            + QUrl::fromLocalFile(QDir(Dir().path()).filePath(QStringLiteral("profile"))).toString(),
                                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                                        QStringLiteral("--outdir"), outDir, ours});
                // Waits up to 300,000 ms, five minutes. The result is not looked at, because the
                // output file that is opened next decides whether the conversion counts.
                process.waitForFinished(300000);
                QFile converted(QDir(outDir).filePath(QStringLiteral("ours.rtf")));
                if (converted.open(QIODevice::ReadOnly)) {
                    c.rtf = converted.readAll();
                    c.bFromLibreOffice = true;
                }
            }
        }
        QTextDocument read;
        (void)RichText::ReadRtf(c.rtf, read);
        c.html = read.toHtml();
        return c;
    }();
    return corpus;
}

// Each round reads into a new document, so its construction and destruction are part of the
// figure, as they are in BM_HtmlRead100. The label tells whose RTF was read, since figures from
// the two sources should not be compared with each other.
void BM_RtfRead100(benchmark::State& state)
{
    const Corpus& corpus = HundredPages();
    for (auto _ : state) {
        QTextDocument doc;
        benchmark::DoNotOptimize(RichText::ReadRtf(corpus.rtf, doc));
    }
    state.SetLabel(corpus.bFromLibreOffice ? "written by LibreOffice" : "written by us (no soffice)");
}
BENCHMARK(BM_RtfRead100)->Unit(benchmark::kMillisecond);

void BM_HtmlRead100(benchmark::State& state)
{
    const Corpus& corpus = HundredPages();
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(corpus.html);
        benchmark::DoNotOptimize(doc.blockCount());
    }
}
BENCHMARK(BM_HtmlRead100)->Unit(benchmark::kMillisecond);

void BM_RtfWrite100(benchmark::State& state)
{
    // The document is filled before the loop, so only the writing is timed. BM_HtmlWrite100
    // prepares its document in the same way.
    QTextDocument doc;
    (void)RichText::ReadRtf(HundredPages().rtf, doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(RichText::WriteRtf(doc));
}
BENCHMARK(BM_RtfWrite100)->Unit(benchmark::kMillisecond);

void BM_HtmlWrite100(benchmark::State& state)
{
    QTextDocument doc;
    (void)RichText::ReadRtf(HundredPages().rtf, doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toHtml());
}
BENCHMARK(BM_HtmlWrite100)->Unit(benchmark::kMillisecond);

// The one-page letter: a few paragraphs around the merge fields.
void BuildLetter(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    // A merge field is a run of text whose format carries the field's name as a property; the
    // braces are only what the reader sees. The format is reset afterwards, or the text typed next
    // would carry the property and count as part of the field.
    const auto field = [&](const QString& name) {
        QTextCharFormat format;
        format.setProperty(RichText::kMergeFieldName, name);
        cursor.insertText(u'{' + name + u'}', format);
        cursor.setCharFormat(QTextCharFormat());
    };
    field(QStringLiteral("Full Name"));
    cursor.insertBlock();
    field(QStringLiteral("Company"));
    cursor.insertBlock();
    field(QStringLiteral("Address"));
    cursor.insertBlock();
    field(QStringLiteral("Print Date"));
    for (int p = 0; p < 8; ++p) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Dear customer, this paragraph of the letter says what the letter is about, "
                                         "and it goes on for a line or two so that the page is a page."));
    }
}

// The keys must be spelled as BuildLetter names its fields. Contact 7 gives "Contact 7", "Company
// 7" and "7 Main Street"; the date is fixed, so that every run prints the same text.
QHash<QString, QString> ValuesOf(int contact)
{
    return {{QStringLiteral("Full Name"), QStringLiteral("Contact %1").arg(contact)},
            {QStringLiteral("Company"), QStringLiteral("Company %1").arg(contact)},
            {QStringLiteral("Address"), QStringLiteral("%1 Main Street").arg(contact)},
            {QStringLiteral("Print Date"), QStringLiteral("December 19, 2026")}};
}

// One iteration is the whole job, from Start through the filling and printing of 1,000 letters to
// EndDoc. That is why it is registered with a single iteration, and why the figure is for the
// batch and not for one letter.
void BM_Merge1000Pdf(benchmark::State& state)
{
    QTextDocument letter;
    BuildLetter(letter);
    const QString pdf = QDir(Dir().path()).filePath(QStringLiteral("merge.pdf"));
    for (auto _ : state) {
        PrintJob job;
        if (!job.Start(nullptr, QStringLiteral("LETTER.RTF"), pdf)) {
            state.SkipWithError("the print job did not start");
            return;
        }
        for (int contact = 0; contact < 1000; ++contact)
            (void)RichTextPrinter::Print(letter, ValuesOf(contact), job, RichTextPrintRange{}, contact > 0);
        benchmark::DoNotOptimize(job.EndDoc());
    }
}
BENCHMARK(BM_Merge1000Pdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintPdf1000(benchmark::State& state)
{
    // The same letters merged beforehand: one document of 1,000 pages.
    QTextDocument letters;
    {
        // All of the merging is done in this block, ahead of the timed loop, so that the figure
        // holds printing alone. The difference from BM_Merge1000Pdf is then the price of merging
        // while printing.
        QTextDocument letter;
        BuildLetter(letter);
        QTextCursor end(&letters);
        for (int contact = 0; contact < 1000; ++contact) {
            // FillFields works on the document it is given, so each contact gets a clone and the
            // letter keeps its fields for the next one.
            std::unique_ptr<QTextDocument> copy(letter.clone());
            RichTextPrinter::FillFields(*copy, ValuesOf(contact));
            // Each letter after the first begins with a block that forces a new page. The first
            // goes into the block the empty document already has, so no blank page comes before
            // it.
            if (contact > 0) {
                QTextBlockFormat block;
                block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                end.insertBlock(block);
            }
            end.insertFragment(QTextDocumentFragment(copy.get()));
        }
    }
    const QString pdf = QDir(Dir().path()).filePath(QStringLiteral("print.pdf"));
    for (auto _ : state) {
        PrintJob job;
        if (!job.Start(nullptr, QStringLiteral("LETTERS.RTF"), pdf)) {
            state.SkipWithError("the print job did not start");
            return;
        }
        (void)RichTextPrinter::Print(letters, {}, job, RichTextPrintRange{}, false);
        benchmark::DoNotOptimize(job.EndDoc());
    }
}
BENCHMARK(BM_PrintPdf1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One keystroke in the middle: the text laid out and painted at once, then the
// event loop paints whatever else the key made out of date (the tool windows).
template <class Edit>
void Keystroke(benchmark::State& state, Edit& edit, QWidget& window)
{
    // Half the character count is a position in the middle of the text, so the key changes the
    // layout there and not at the end, where nothing would follow it.
    QTextCursor middle(edit.document());
    middle.setPosition(edit.document()->characterCount() / 2);
    edit.setTextCursor(middle);
    edit.ensureCursorVisible();
    // The window is shown and its pending events are handled before the loop, so the first layout
    // and painting do not fall into the first timed key.
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // The event goes straight to the widget, so the window needs no keyboard focus. Every
        // round inserts one more x, and the document grows by a character each time.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&edit, &press);
        // A text edit draws its text on the viewport, and repaint() paints at once, where update()
        // would only queue the work for the event loop.
        edit.viewport()->repaint();
        QApplication::processEvents();
    }
}

void BM_KeystrokeIn100Pages(benchmark::State& state)
{
    QWidget window;
    window.resize(900, 700);
    // The window is the parent and deletes the editor when it goes out of scope, so the raw
    // pointer needs no delete. The plain edit of the baseline is owned in the same way.
    auto* editor = new EditorWin(&window);
    editor->Create(true);
    (void)RichText::ReadRtf(HundredPages().rtf, *editor->document());
    editor->Layout();
    Keystroke(state, *editor, window);
}
BENCHMARK(BM_KeystrokeIn100Pages)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInPlainEdit(benchmark::State& state)
{
    QWidget window;
    window.resize(900, 700);
    auto* edit = new QTextEdit(&window);
    // The edit fills the 900 by 700 window except for its top 64 pixels (64 + 636 = 700). Its
    // lines wrap at a fixed 634 pixels and not at the width of the widget.
    edit->setGeometry(0, 64, 900, 636);
    edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit->setLineWrapColumnOrWidth(634);
    (void)RichText::ReadRtf(HundredPages().rtf, *edit->document());
    Keystroke(state, *edit, window);
}
BENCHMARK(BM_KeystrokeInPlainEdit)->Unit(benchmark::kMillisecond);

} // namespace

// The environment has to be set before QApplication is constructed, because Qt picks its platform
// plugin there. The settings backend is declared before the scope that uses it, so it is destroyed
// after that scope has ended.
int main(int argc, char** argv)
{
    // A platform chosen by the caller is kept. Without one the windows are drawn offscreen, so the
    // run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Configuration and data directories are moved into the scratch directory, so the user's own
    // settings neither change the figures nor get changed.
    qputenv("XDG_CONFIG_HOME", QDir(Dir().path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(Dir().path()).filePath(QStringLiteral("data")).toUtf8());
    OwnEventLoop ownLoop;   // the loop the program runs
    QApplication app(argc, argv);
    ownLoop.Release();
    IniProfileBackend settings(QDir(Dir().path()).filePath(QStringLiteral("TESSARY.INI")),
                               QDir(Dir().path()).filePath(QStringLiteral("win.ini")));
    SeamScope<ProfileBackend> settingsScope(settings);
    (void)HundredPages();   // converted once, before any figure
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
