// The editor's undo depth, the tab leaders it draws, the header and footer
// it shows and edits, and the page headers that print on left, right and
// first pages.
#include "EditorFixture.h"

#include "framework/base/ControlId.h"
#include "modules/wordproc/RichTextPrinter.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <QKeyEvent>
#include <QTextBlock>

namespace {

class EditorPageTest : public EditorFixture {
protected:
    // Each step an edit of its own, as typing a word and moving away is.
    void TypeSteps(int count)
    {
        for (int i = 0; i < count; ++i) {
            QTextCursor cursor(Editor().document());
            cursor.movePosition(QTextCursor::End);
            cursor.beginEditBlock();
            cursor.insertText(QString::number(i));
            cursor.endEditBlock();
        }
    }
    void PressCtrl(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(&Editor(), &press);
    }
};

// The depth comes from the settings when the window is made; a value out
// of 1 to 99 counts as 20.
TEST_F(EditorPageTest, UndoTakesBackNoMoreStepsThanTheDepth)
{
    struct Case {
        const char* levels;
        int steps;
        int undone;
    };
    const Case cases[] = {{"3", 5, 3}, {"0", 25, 20}, {"150", 25, 20}, {"99", 5, 5}, {nullptr, 22, 20}};
    for (const Case& c : cases) {
        if (c.levels)
            ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "UndoLevels", c.levels));
        else
            ASSERT_TRUE(profile.RemoveKey(ProfileFile::Private, "Word Processor", "UndoLevels"));
        OpenWindow();
        TypeSteps(c.steps);
        int undone = 0;
        while (Editor().CanUndo() && undone < 200) {
            RouteCommand({10334, 0, nullptr}, &Editor());
            ++undone;
        }
        EXPECT_EQ(undone, c.undone) << (c.levels ? c.levels : "missing");
        // The steps beyond the depth stay done, even by the key.
        QString kept;
        for (int i = 0; i < c.steps - c.undone; ++i)
            kept += QString::number(i);
        PressCtrl(Qt::Key_Z);
        EXPECT_EQ(Editor().toPlainText(), kept) << (c.levels ? c.levels : "missing");
        view.reset();
    }
}

// Redoing a step gives Undo that step back; a new file starts with none.
TEST_F(EditorPageTest, RedoAndANewFileKeepTheCount)
{
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "UndoLevels", "2"));
    OpenWindow();
    TypeSteps(4);
    PressCtrl(Qt::Key_Z);
    PressCtrl(Qt::Key_Z);
    EXPECT_FALSE(Editor().CanUndo());
    PressCtrl(Qt::Key_Y);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("012"));
    EXPECT_TRUE(Editor().CanUndo());
    PressCtrl(Qt::Key_Z);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("01"));
    EXPECT_FALSE(Editor().CanUndo());

    WriteFile(QStringLiteral("A.RTF"), R"({\rtf1\pard Letter\par})");
    Editor().document()->setModified(false);
    ASSERT_TRUE(Editor().LoadFile(Path(QStringLiteral("A.RTF")), false));
    EXPECT_FALSE(Editor().CanUndo());
    TypeSteps(1);
    EXPECT_TRUE(Editor().CanUndo());
}

// Each paragraph "Item<tab>9" with one stop; what the editor draws in the
// room the tab leaves is probed in the window's picture.
TEST_F(EditorPageTest, TheEditorDrawsEachStopsLeader)
{
    using RichText::TabLeader;
    struct Case {
        TabLeader leader;
        double minDark;   // share of the room's columns with ink near the baseline
        double maxDark;
    };
    const Case cases[] = {
        {TabLeader::None, 0, 0},
        {TabLeader::Dots, 0.1, 0.6},
        {TabLeader::Hyphens, 0.2, 0.8},
        {TabLeader::Underline, 0.9, 1},
    };
    OpenWindow();
    QTextCursor cursor(Editor().document());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        QTextBlockFormat format;
        format.setTabPositions({QTextOption::Tab(300, QTextOption::LeftTab)});
        format.setProperty(RichText::kTabLeaders, QVariant::fromValue(QList<int>{static_cast<int>(cases[i].leader)}));
        if (i == 0)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        cursor.insertText(QStringLiteral("Item\t9"));
    }
    const QImage picture = Editor().viewport()->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    QTextBlock block = Editor().document()->begin();
    for (const Case& c : cases) {
        const QRectF rect = Editor().document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        const int x0 = static_cast<int>(rect.left() + line.cursorToX(4)) + 4;
        const int x1 = static_cast<int>(rect.left() + line.cursorToX(5)) - 4;
        const int baseline = static_cast<int>(rect.top() + line.y() + line.ascent());
        ASSERT_GT(x1 - x0, 100);
        int dark = 0;
        for (int x = x0; x < x1; ++x) {
            for (int y = baseline - line.height() / 2; y <= baseline + 2; ++y) {
                if (qGray(picture.pixel(x, y)) < 128) {
                    ++dark;
                    break;
                }
            }
        }
        const double share = double(dark) / (x1 - x0);
        EXPECT_GE(share, c.minDark) << static_cast<int>(c.leader);
        EXPECT_LE(share, c.maxDark) << static_cast<int>(c.leader);
        block = block.next();
    }
}

// Printed pages carry the leaders too, on the first page and on a later
// one: the same line with and without one differs by the leader's ink alone.
// (The pages are painted over each other on one picture.)
TEST(RichTextPrinterLeaders, APrintedPageDrawsTheLeader)
{
    const auto inkOfPage = [](int leader, int linesBefore) {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        for (int i = 0; i < linesBefore; ++i)
            cursor.insertBlock();
        QTextBlockFormat format;
        format.setTabPositions({QTextOption::Tab(400, QTextOption::RightTab)});
        format.setProperty(RichText::kTabLeaders, QVariant::fromValue(QList<int>{leader}));
        cursor.insertBlock(format);
        cursor.insertText(QStringLiteral("Total\t42"));
        QImage page(816, 1056, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        EXPECT_TRUE(RichTextPrinter::PaintPages(doc, {}, painter, RichTextPrintRange{}, [](int, bool) { return true; }));
        painter.end();
        int ink = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x)
                ink += qGray(page.pixel(x, y)) < 128;
        }
        return ink;
    };
    for (const int linesBefore : {0, 80}) {
        const int none = inkOfPage(static_cast<int>(RichText::TabLeader::None), linesBefore);
        EXPECT_GT(none, 0);
        EXPECT_GT(inkOfPage(static_cast<int>(RichText::TabLeader::Underline), linesBefore), none + 200) << linesBefore;
        EXPECT_GT(inkOfPage(static_cast<int>(RichText::TabLeader::Dots), linesBefore), none + 20) << linesBefore;
    }
}

// Which header or footer prints on which page: a title page has its own or
// none, facing pages their left and right ones or the common one.
TEST(MarginTextWords, FollowTheKindOfPage)
{
    struct Case {
        bool titlePage;
        bool facing;
        int page;
        QByteArrayList words;
    };
    const Case cases[] = {
        {false, false, 1, {"header"}},
        {false, false, 2, {"header"}},
        {true, false, 1, {"headerf"}},
        {true, false, 2, {"header"}},
        {false, true, 1, {"headerr", "header"}},
        {false, true, 2, {"headerl", "header"}},
        {true, true, 1, {"headerf"}},
        {true, true, 3, {"headerr", "header"}},
    };
    for (const Case& c : cases) {
        RichText::PageLayout page;
        page.titlePage = c.titlePage;
        page.facingPages = c.facing;
        EXPECT_EQ(RichTextPrinter::MarginTextWords(page, c.page, "header"), c.words)
            << c.titlePage << c.facing << c.page;
    }
}

// A letter with a first-page letterhead and left and right headers and
// footers prints each on its page, and keeps them through saving.
TEST_F(EditorPageTest, FirstLeftAndRightHeadersPrintOnTheirPages)
{
    WriteFile(QStringLiteral("F.RTF"),
              R"({\rtf1\facingp\titlepg{\headerf\pard Letterhead\par}{\headerl\pard LeftHead\par})"
              R"({\headerr\pard RightHead\par}{\footer\pard Common foot\par}{\footerf\pard First foot\par})"
              R"(\pard One\par\page\pard Two\par\page\pard Three\par\page\pard Four\par})");
    OpenWindow();
    ASSERT_TRUE(Editor().LoadFile(Path(QStringLiteral("F.RTF")), false));
    const RichText::PageLayout layout = RichText::GetPageLayout(*Editor().document());
    EXPECT_TRUE(layout.titlePage && layout.facingPages);
    ASSERT_TRUE(Editor().Print(false));
    const QString text = PdfText(questions.pdfPath);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 4) << text.toStdString();
    struct Expected {
        const char* header;
        const char* footer;
    };
    const Expected expected[] = {
        {"Letterhead", "First foot"}, {"LeftHead", "Common foot"}, {"RightHead", "Common foot"}, {"LeftHead", "Common foot"}};
    const QStringList headers = {QStringLiteral("Letterhead"), QStringLiteral("LeftHead"), QStringLiteral("RightHead")};
    for (int n = 0; n < 4; ++n) {
        const QString& page = pages[n];
        for (const QString& header : headers)
            EXPECT_EQ(page.contains(header), header == QLatin1String(expected[n].header)) << n + 1 << page.toStdString();
        EXPECT_TRUE(page.contains(QLatin1String(expected[n].footer))) << n + 1 << page.toStdString();
        EXPECT_EQ(page.count(QStringLiteral("foot")), 1) << n + 1;
    }
    // Saved and read again, the page kinds and the groups stay.
    questions.files.push_back(Path(QStringLiteral("G.RTF")));
    ASSERT_TRUE(Editor().SaveAs());
    QTextDocument again;
    ASSERT_EQ(RichText::LoadRtfFile(Path(QStringLiteral("G.RTF")), again), RichText::FileStatus::Ok);
    EXPECT_EQ(RichText::GetPageLayout(again), layout);
    EXPECT_EQ(RichText::GetHeaderFooterGroups(again), RichText::GetHeaderFooterGroups(*Editor().document()));
}

// View > Show Header/Footer: the page's header above the text and its
// footer below, edited there; what is not edited is written back as the
// file had it, byte for byte.
TEST_F(EditorPageTest, TheHeaderAndFooterAreShownAndEditedAboveAndBelowTheText)
{
    const QByteArray footer = R"({\footer\pard\qc Private\par})";
    const QByteArray left = R"({\headerl\pard Left only\par})";
    WriteFile(QStringLiteral("H.RTF"), R"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}{\header\pard Letterhead\par})" + footer + left
                                          + R"(\pard One\par})");
    OpenWindow();
    ASSERT_TRUE(Editor().LoadFile(Path(QStringLiteral("H.RTF")), false));
    const auto checked = [&] {
        CommandUI ui;
        ui.id = 10479;
        EXPECT_TRUE(view->OnUpdateCommand(ui));
        return ui.checked;
    };
    EXPECT_FALSE(checked());
    EXPECT_EQ(Editor().HeaderArea(), nullptr);
    const QRect whole = Editor().geometry();

    RouteCommand({10479, 0, nullptr}, &Editor());
    EXPECT_TRUE(checked());
    QTextEdit* header = view->findChild<QTextEdit*>(QStringLiteral("HeaderArea"));
    QTextEdit* footerArea = view->findChild<QTextEdit*>(QStringLiteral("FooterArea"));
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footerArea, nullptr);
    EXPECT_EQ(header->toPlainText(), QStringLiteral("Letterhead"));
    EXPECT_EQ(footerArea->toPlainText(), QStringLiteral("Private"));
    // The header stands between the tool windows and the text, the footer below it.
    EXPECT_EQ(header->geometry().top(), whole.top());
    EXPECT_EQ(Editor().geometry().top(), whole.top() + EditorWin::kHeaderFooterHeight);
    EXPECT_EQ(footerArea->geometry().top(), Editor().geometry().bottom() + 1);
    EXPECT_EQ(footerArea->geometry().bottom(), whole.bottom());
    EXPECT_FALSE(Editor().document()->isModified());   // showing changes nothing

    QTextCursor cursor(header->document());
    QTextCharFormat serif;
    serif.setFontFamilies({QStringLiteral("DejaVu Serif")});
    serif.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Acme "), serif);
    EXPECT_TRUE(Editor().document()->isModified());
    questions.files.push_back(Path(QStringLiteral("G.RTF")));
    ASSERT_TRUE(Editor().SaveAs());

    QFile saved(Path(QStringLiteral("G.RTF")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains(footer)) << bytes.constData();
    EXPECT_TRUE(bytes.contains(left));
    QTextDocument again;
    ASSERT_EQ(RichText::LoadRtfFile(Path(QStringLiteral("G.RTF")), again), RichText::FileStatus::Ok);
    EXPECT_EQ(RichText::GetHeaderFooterGroups(again).size(), 3);
    QTextDocument part;
    ASSERT_TRUE(RichText::ReadHeaderFooter(again, "header", part));
    EXPECT_EQ(part.toPlainText(), QStringLiteral("Acme Letterhead"));
    // The edit's fonts are the document's own: the header names them rightly.
    const QTextCharFormat acme = QTextCursor(part.find(QStringLiteral("Acme"))).charFormat();
    EXPECT_EQ(acme.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(acme.fontWeight(), QFont::Bold);
    EXPECT_EQ(again.toPlainText(), QStringLiteral("One"));

    ASSERT_TRUE(Editor().Print(false));
    const QString text = PdfText(questions.pdfPath);
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("Acme Letterhead"))) << text.toStdString();
    }

    // Hidden again, the text has the room back; a new document shows none.
    RouteCommand({10479, 0, nullptr}, &Editor());
    EXPECT_FALSE(checked());
    EXPECT_EQ(view->findChild<QTextEdit*>(QStringLiteral("HeaderArea")), nullptr);
    EXPECT_EQ(Editor().geometry(), whole);
    RouteCommand({10479, 0, nullptr}, &Editor());
    Editor().document()->setModified(false);
    Editor().New();
    EXPECT_TRUE(Editor().HeaderArea()->toPlainText().isEmpty());
    EXPECT_TRUE(RichText::WriteRtf(*Editor().document()).indexOf("{\\header") < 0);
}

// With the caret in the header, the Style commands format the header; back
// in the text, the text.
TEST_F(EditorPageTest, StyleCommandsFormatTheAreaTheCaretIsIn)
{
    WriteFile(QStringLiteral("H.RTF"), R"({\rtf1{\header\pard Letterhead\par}\pard Body\par})");
    OpenWindow();
    ASSERT_TRUE(Editor().LoadFile(Path(QStringLiteral("H.RTF")), false));
    RouteCommand({10479, 0, nullptr}, &Editor());
    QTextEdit* header = Editor().HeaderArea();
    ASSERT_NE(header, nullptr);
    header->selectAll();
    QFocusEvent into(QEvent::FocusIn);
    QCoreApplication::sendEvent(header, &into);
    RouteCommand({10347, 0, nullptr}, &Editor());   // Bold
    RouteCommand({10357, 0, nullptr}, &Editor());   // Centered
    const auto bold = [](const QTextDocument& doc, const QString& text) {
        QTextCursor at(doc.find(text));
        return at.charFormat().fontWeight() == QFont::Bold;
    };
    EXPECT_TRUE(bold(*header->document(), QStringLiteral("Letterhead")));
    EXPECT_TRUE(header->document()->begin().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(bold(*Editor().document(), QStringLiteral("Body")));
    CommandUI ui;
    ui.id = 10347;
    ASSERT_TRUE(view->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.checked);   // the menu shows the header's caret

    Editor().selectAll();
    QFocusEvent back(QEvent::FocusIn);
    QCoreApplication::sendEvent(&Editor(), &back);
    ASSERT_TRUE(view->OnUpdateCommand(ui));
    EXPECT_FALSE(ui.checked);
    RouteCommand({10347, 0, nullptr}, &Editor());
    EXPECT_TRUE(bold(*Editor().document(), QStringLiteral("Body")));
    // The header's formats go with the document.
    QTextDocument saved;
    ASSERT_EQ(RichText::ReadRtf(RichText::WriteRtf(*Editor().document()), saved), RichText::ReadStatus::Ok);
    QTextDocument part;
    ASSERT_TRUE(RichText::ReadHeaderFooter(saved, "header", part));
    EXPECT_TRUE(bold(part, QStringLiteral("Letterhead")));
}

} // namespace
