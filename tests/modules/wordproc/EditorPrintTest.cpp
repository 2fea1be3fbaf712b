// Printing through the print job into a PDF: the system fields get their
// values (the date from the clock, page and page count per page), a print
// range starts the page numbers at its first page, and the ruler and the
// tabulator bar change the paragraph they show.
#include "EditorFixture.h"

#include "modules/wordproc/MergeFieldIds.h"
#include "modules/wordproc/RulerWin.h"
#include "modules/wordproc/TabulatorWin.h"
#include "framework/base/ControlId.h"
#include "platform/richtext/RichTextProperties.h"

#include <QMouseEvent>
#include <QTextBlock>

namespace {

// Drives an open editor window and reads the outcome back from outside it. The print tests fill
// the document, call Print and then extract the text of the PDF at questions.pdfPath, where form
// feeds give the number of printed pages. They skip the remaining checks when no text comes back,
// since the extraction needs an external tool. The ruler and tabulator tests send mouse events
// straight to the bars and check the block format of the caret paragraph. OpenWindow has to come
// before Editor() is used, because the tests work on the editor of that window.
class EditorPrintTest : public EditorFixture {
protected:
    // Five pages, each "Page {Page} of {Page Count}", the first with the date.
    void BuildFivePages()
    {
        QTextCursor cursor(Editor().document());
        // A field is ordinary display text carrying its name as a character property. The plain
        // format set afterwards keeps the property from spreading to whatever is inserted next.
        const auto field = [&](const char* name) {
            QTextCharFormat format;
            format.setProperty(RichText::kMergeFieldName, QString::fromLatin1(name));
            cursor.insertText(MergeFieldDisplayText(QString::fromLatin1(name)), format);
            cursor.setCharFormat(QTextCharFormat());
        };
        field("Print Date");
        for (int page = 0; page < 5; ++page) {
            // The date stays in the document's first block and page 0 adds a block without a
            // break, so the date shares a page with "Page 1 of 5". The four later breaks then make
            // five pages.
            QTextBlockFormat block;
            if (page > 0)
                block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(block);
            cursor.insertText(QStringLiteral("Page "), QTextCharFormat());
            field("Page");
            cursor.insertText(QStringLiteral(" of "), QTextCharFormat());
            field("Page Count");
        }
    }
};

TEST_F(EditorPrintTest, SystemFieldsPrintTheirValues)
{
    OpenWindow();
    BuildFivePages();
    ASSERT_TRUE(Editor().Print(false));
    const QString text = PdfText(questions.pdfPath);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    // The date is a literal, so the clock that Print Date reads has to stand on that day.
    EXPECT_TRUE(text.contains(QStringLiteral("December 19, 2026"))) << text.toStdString();
    for (int page = 1; page <= 5; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 5").arg(page))) << page;
    // pdftotext ends a page with a form feed, so the count equals the number of pages.
    EXPECT_EQ(text.count(u'\f'), 5);
    // The document itself still shows its fields, and printing changed nothing.
    EXPECT_TRUE(Editor().toPlainText().contains(QStringLiteral("{Page}")));
}

// A letter's header and footer, kept from its file, print on every page
// and never in the text.
TEST_F(EditorPrintTest, HeaderAndFooterOfTheFilePrintOnEveryPage)
{
    // The \page control splits the body in two, which is why the header and footer are expected
    // twice below. The \headerl group holds a left-page header and must not reach the paper.
    WriteFile(QStringLiteral("H.RTF"),
              R"({\rtf1{\header\pard Letterhead\par}{\footer\pard\qc Private\par}{\headerl Left only})"
              R"(\pard One\par\page\pard Two\par})");
    OpenWindow();
    ASSERT_TRUE(Editor().LoadFile(Path(QStringLiteral("H.RTF")), false));
    // The left-page header counts here although it does not print, so the file's groups are kept
    // even where printing leaves them out.
    EXPECT_EQ(RichText::GetHeaderFooterGroups(*Editor().document()).size(), 3);
    const QString shown = Editor().toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("One")) && shown.contains(QStringLiteral("Two"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Letterhead")) || shown.contains(QStringLiteral("Private")));
    ASSERT_TRUE(Editor().Print(false));
    const QString text = PdfText(questions.pdfPath);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    EXPECT_EQ(text.count(u'\f'), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Letterhead")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Private")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("Left only")));
    // The header stands above the page's text, the footer below it.
    const QString firstPage = text.section(u'\f', 0, 0);
    // The text before the first form feed is page one. A smaller index in the extracted text
    // stands for a place higher on the page.
    EXPECT_LT(firstPage.indexOf(QStringLiteral("Letterhead")), firstPage.indexOf(QStringLiteral("One")));
    EXPECT_GT(firstPage.indexOf(QStringLiteral("Private")), firstPage.indexOf(QStringLiteral("One")));
}

TEST_F(EditorPrintTest, APrintRangeNumbersFromItsFirstPage)
{
    OpenWindow();
    BuildFivePages();
    // Pages 2 and 3 of the five are asked for. The page number starts at 2, while the page count
    // remains that of the whole document, 5.
    questions.range = EditorQuestions::PrintRange{2, 3, 1};
    ASSERT_TRUE(Editor().Print(true));
    const QString text = PdfText(questions.pdfPath);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of 5")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 3 of 5")));
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1 of 5")));
    EXPECT_EQ(text.count(u'\f'), 2);
    // The counter ends at 2, the number of pages printed, and not at 3, the number on the last of
    // them.
    EXPECT_EQ(Editor().PageCounter(), 2);
}

TEST_F(EditorPrintTest, CancellingThePrintDialogPrintsNothing)
{
    OpenWindow();
    Editor().insertPlainText(QStringLiteral("x"));
    // An empty range is how the scripted dialog reports Cancel, and Print(true) then returns
    // false.
    questions.range.reset();
    EXPECT_FALSE(Editor().Print(true));
    EXPECT_FALSE(QFileInfo::exists(questions.pdfPath));
    EXPECT_TRUE(Editor().document()->isModified());   // the modified flag is as it was
}

TEST_F(EditorPrintTest, TheRulerDragsTheIndentsOfTheParagraph)
{
    OpenWindow();
    Editor().insertPlainText(QStringLiteral("a paragraph"));
    auto* ruler = FindControlAs<RulerWin>(view.get(), EditorWin::kRulerId);
    ASSERT_NE(ruler, nullptr);
    // Both indent markers start at position 0 and are told apart by height: near the lower edge
    // the left indent is hit, at y 2 the first line.
    const QPoint left(ruler->XOf(0), ruler->height() - 2);
    EXPECT_EQ(ruler->MarkerAt(left), RulerWin::Marker::Left);
    const auto drag = [&](QPoint from, QPoint to) {
        // The events mirror what Qt delivers: a move names no button of its own but lists the left
        // one as held, and a release names the left button with none held any more.
        QMouseEvent press(QEvent::MouseButtonPress, from, ruler->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(ruler, &press);
        QMouseEvent move(QEvent::MouseMove, to, ruler->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ruler, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, ruler->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(ruler, &release);
    };
    // The left indent to one inch: the first line keeps its place.
    drag(left, QPoint(ruler->XOf(96), left.y()));
    QTextBlockFormat format = Editor().textCursor().blockFormat();
    EXPECT_DOUBLE_EQ(format.leftMargin(), 96);
    // Qt counts the text indent from the left margin, so a first line that stays put needs an
    // indent of -96: 96 - 96 = 0.
    EXPECT_DOUBLE_EQ(format.leftMargin() + format.textIndent(), 0);
    // The first line to half an inch.
    const QPoint first(ruler->XOf(0), 2);
    EXPECT_EQ(ruler->MarkerAt(first), RulerWin::Marker::FirstLine);
    drag(first, QPoint(ruler->XOf(48), 2));
    // blockFormat() returns a copy, so it is fetched again after the drag. The indent is now -48,
    // which puts the first line at 96 - 48 = 48.
    format = Editor().textCursor().blockFormat();
    EXPECT_DOUBLE_EQ(format.leftMargin() + format.textIndent(), 48);
    EXPECT_DOUBLE_EQ(format.leftMargin(), 96);
}

TEST_F(EditorPrintTest, TheTabulatorBarSetsMovesAndRemovesStops)
{
    OpenWindow();
    auto* bar = FindControlAs<TabulatorWin>(view.get(), EditorWin::kTabulatorId);
    auto* ruler = FindControlAs<RulerWin>(view.get(), EditorWin::kRulerId);
    ASSERT_TRUE(bar && ruler);
    const auto click = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    };
    // The x comes from the ruler and is used on the bar, so the two must share one horizontal
    // scale. Positions count 96 to the inch.
    const QPoint at(ruler->XOf(96), 8);
    click(QEvent::MouseButtonPress, at, Qt::LeftButton);
    click(QEvent::MouseButtonRelease, at, Qt::NoButton);
    QList<QTextOption::Tab> stops = Editor().textCursor().blockFormat().tabPositions();
    // The size is asserted first because indexing an empty list would stop the whole test program.
    ASSERT_EQ(stops.size(), 1);
    EXPECT_DOUBLE_EQ(stops[0].position, 96);
    EXPECT_EQ(stops[0].type, QTextOption::LeftTab);
    // A double-click turns it to the next kind.
    click(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    // On an empty list value(0) gives a default left tab, so a lost stop fails this check without
    // crashing.
    EXPECT_EQ(Editor().textCursor().blockFormat().tabPositions().value(0).type, QTextOption::CenterTab);
    // Dragged to two inches.
    click(QEvent::MouseButtonPress, at, Qt::LeftButton);
    const QPoint to(ruler->XOf(192), 8);
    click(QEvent::MouseMove, to, Qt::LeftButton);
    click(QEvent::MouseButtonRelease, to, Qt::NoButton);
    stops = Editor().textCursor().blockFormat().tabPositions();
    // Still one stop: the drag moved the old one and did not leave a second behind.
    ASSERT_EQ(stops.size(), 1);
    EXPECT_DOUBLE_EQ(stops[0].position, 192);
    // Dragged off the bar: gone.
    click(QEvent::MouseButtonPress, to, Qt::LeftButton);
    // y 60 lies below the bar. No move event comes before, so the release position by itself
    // decides the removal.
    click(QEvent::MouseButtonRelease, QPoint(to.x(), 60), Qt::NoButton);
    EXPECT_TRUE(Editor().textCursor().blockFormat().tabPositions().isEmpty());
}

} // namespace
