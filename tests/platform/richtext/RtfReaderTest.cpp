// The RTF reader on small documents: one row per control-word group,
// nesting rule or broken input, with the text and status it must give.
#include "RichTextTestUtil.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QTextTable>

#include <gtest/gtest.h>

using RichText::ReadStatus;

namespace {

// One row gives one test. The expected text is a UTF-16 literal because many rows expect
// characters outside Latin-1, and a line feed in it stands for a paragraph boundary.
struct TextCase {
    const char* name;
    const char* rtf;
    const char16_t* text;
    ReadStatus status;
};

const TextCase kTextCases[] = {
    {"plain", R"({\rtf1 Hello})", u"Hello", ReadStatus::Ok},
    {"leading blanks", "\r\n {\\rtf1 Hi}", u"Hi", ReadStatus::Ok},
    {"line ends are not text", "{\\rtf1 He\r\nllo}", u"Hello", ReadStatus::Ok},
    {"paragraphs, last mark closes", R"({\rtf1 A\par B\par})", u"A\nB", ReadStatus::Ok},
    {"empty last paragraph kept", R"({\rtf1 A\par\par})", u"A\n", ReadStatus::Ok},
    {"backslash before line end is a paragraph", "{\\rtf1 A\\\nB}", u"A\nB", ReadStatus::Ok},
    {"escapes", R"({\rtf1 a\\b\{c\}})", u"a\\b{c}", ReadStatus::Ok},
    {"word delimiter eaten", R"({\rtf1\b bold\b0  x})", u"bold x", ReadStatus::Ok},
    {"hex in the document's code page", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80})", u"caf\u00e9 \u20ac", ReadStatus::Ok},
    {"code page 1251 by ansicpg", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", u"\u041f\u0440\u0438", ReadStatus::Ok},
    {"code page 1251 by the font's charset", R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 B;}}\f1 \'cf\f0 \'e9})",
     u"\u041f\u00e9", ReadStatus::Ok},
    {"double-byte code page", R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0})", u"\u3042", ReadStatus::Ok},
    {"unicode with one fallback", R"({\rtf1\uc1\u8364?x})", u"\u20acx", ReadStatus::Ok},
    {"unicode with two fallbacks", R"({\rtf1\uc2\u8364\'80\'80x})", u"\u20acx", ReadStatus::Ok},
    {"unicode fallback as text bytes", R"({\rtf1\uc2\u8364 abx})", u"\u20acx", ReadStatus::Ok},
    {"negative unicode", R"({\rtf1\u-3913?})", u"\uf0b7", ReadStatus::Ok},
    {"uc scoped to its group", R"({\rtf1{\uc2 \u1055??}\u1056?})", u"\u041f\u0420", ReadStatus::Ok},
    {"fallback ends at group end", R"({\rtf1\uc3{\u1055}ab})", u"\u041fab", ReadStatus::Ok},
    {"unknown optional destination", R"({\rtf1 A{\*\foo B{C}\par}D})", u"AD", ReadStatus::Ok},
    {"unknown control word", R"({\rtf1 A\foo12 B\zzz-3 C})", u"ABC", ReadStatus::Ok},
    {"unknown symbol", R"({\rtf1 A\|B\:C})", u"ABC", ReadStatus::Ok},
    {"style sheet skipped", R"({\rtf1{\stylesheet{\s0 Normal;}{\s1 Heading;}}X})", u"X", ReadStatus::Ok},
    {"header and footer skipped", R"({\rtf1{\header H}{\footer F}Body})", u"Body", ReadStatus::Ok},
    {"font and colour tables are not text", R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}T})", u"T",
     ReadStatus::Ok},
    {"info is not text", R"({\rtf1{\info{\title T}{\operator O}}X})", u"X", ReadStatus::Ok},
    {"binary in an optional destination", "{\\rtf1 A{\\*\\blob\\bin3 }}}}B}", u"AB", ReadStatus::Ok},
    {"binary outside a picture", "{\\rtf1 A\\bin2 {}B}", u"AB", ReadStatus::Ok},
    {"special characters", R"({\rtf1 a\tab b\line c\emdash\endash\~\-\_\lquote\rquote\ldblquote\rdblquote\bullet})",
     u"a\tb\u2028c\u2014\u2013\u00a0\u00ad\u2011\u2018\u2019\u201c\u201d\u2022", ReadStatus::Ok},
    {"old unicode pair keeps the ANSI text", R"({\rtf1{\upr{A}{\*\ud{B}}}})", u"A", ReadStatus::Ok},
    {"non-merge field keeps its result", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} end})", u"link end",
     ReadStatus::Ok},
    {"cut off in a group", R"({\rtf1 Hello {\b wor)", u"Hello wor", ReadStatus::Damaged},
    {"cut off after a backslash", "{\\rtf1 A\\", u"A", ReadStatus::Damaged},
    {"cut off in a hex byte", R"({\rtf1 A\'e)", u"A", ReadStatus::Damaged},
    {"cut off in binary data", R"({\rtf1 A\bin100 xx)", u"A", ReadStatus::Damaged},
    {"cut off in a table cell", R"({\rtf1\trowd\cellx100\intbl a)", u"\na\n", ReadStatus::Damaged},
    {"cut off in a picture", R"({\rtf1 A{\pict\pngblip 8950)", u"A\ufffc", ReadStatus::Damaged},
    {"text after the document's group", R"({\rtf1 A}}}B)", u"A", ReadStatus::Ok},
    {"bad hex digits", R"({\rtf1 \'zz})", u"zz", ReadStatus::Ok},
    {"huge parameters", R"({\rtf1\fs99999999999999\li-99999999999\u99999999999? A})", u" A", ReadStatus::Ok},
    {"cell without a row definition", R"({\rtf1 a\cell b\cell\row})", u"a\n\nb\n", ReadStatus::Ok},
};

class RtfTextCases : public ::testing::TestWithParam<TextCase> {};

// A row marked Damaged still has an expected text: whatever was read before the break must reach
// the document. That is why a status mismatch does not stop the test before the text is compared.
TEST_P(RtfTextCases, GivesTextAndStatus)
{
    const TextCase& c = GetParam();
    QTextDocument doc;
    // The view is built from a plain char pointer, so it ends at the first zero byte. A row whose
    // \bin data holds a zero byte would need a type that carries its length.
    EXPECT_EQ(RichText::ReadRtf(QByteArrayView(c.rtf), doc), c.status);
    QString text = BlockTexts(doc);
    text.replace(QChar::ObjectReplacementCharacter, QChar(u'\ufffc'));
    EXPECT_EQ(text, QString::fromUtf16(c.text)) << c.name;
}

// GoogleTest accepts only ASCII letters, digits and underscores in a parameter name and refuses
// duplicates. "hex in the document's code page" becomes hex_in_the_document_s_code_page, so two
// rows whose names differ only in blanks or punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Table, RtfTextCases, ::testing::ValuesIn(kTextCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    for (QChar& ch : name) {
        // This test also lets letters outside ASCII through, so row names have to be written in
        // ASCII.
        if (!ch.isLetterOrNumber())
            ch = u'_';
    }
    return name.toStdString();
});

// The document is filled first, so a reader that clears it before it has recognised the input
// fails here even if its status is right.
TEST(RtfReader, RefusesWhatIsNotRtf)
{
    // Near misses: \rtfx1 shows that the control word must match as a whole and not by its first
    // letters. "{ \rtf1" shows that nothing may stand between the brace and the word, although
    // blanks before the brace are accepted in the table above.
    for (const char* input : {"", "Hello", "{\\rtfx1 A}", "{\\pard A}", "\\rtf1 A", "{ \\rtf1 A}"}) {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("kept"));
        EXPECT_EQ(RichText::ReadRtf(QByteArrayView(input), doc), ReadStatus::NotRtf) << input;
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept")) << input;
    }
}

// A reader that calls itself for each group could run out of stack at this depth. The groups are
// never closed, so Damaged is right whether the reader stops at a limit or goes on to the end.
// Only the A before the nesting is checked, which leaves the fate of the B open.
TEST(RtfReader, DeepNestingEndsWithoutCrash)
{
    QByteArray rtf = "{\\rtf1 A";
    rtf += QByteArray(100000, '{');
    rtf += "B";
    QTextDocument doc;
    EXPECT_EQ(RichText::ReadRtf(rtf, doc), ReadStatus::Damaged);
    EXPECT_TRUE(doc.toPlainText().startsWith(u'A'));
}

TEST(RtfReader, CharacterFormats)
{
    QTextDocument doc;
    // The colour table starts with an empty entry, which is index 0, so \cf1 is the red and
    // \chcbpat2 the blue. Each run switches off or replaces something the run before it had set,
    // so the order of the words matters.
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
\f1\fs36\b\i\ul\strike\cf1\chcbpat2 one\plain two {\super three}{\sub four}\up6 five\nosupersub\b\b0 six{\ulnone\ul\ul0 seven}})",
                                doc),
              ReadStatus::Ok);
    const QTextCharFormat one = FormatAt(doc, "one");
    EXPECT_EQ(one.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    // \fs counts half points: 36 gives 18 pt.
    EXPECT_EQ(one.fontPointSize(), 18);
    EXPECT_EQ(one.fontWeight(), QFont::Bold);
    EXPECT_TRUE(one.fontItalic());
    EXPECT_TRUE(one.fontUnderline());
    EXPECT_TRUE(one.fontStrikeOut());
    EXPECT_EQ(one.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(one.background().color(), QColor(0, 0, 255));
    const QTextCharFormat two = FormatAt(doc, "two");
    EXPECT_EQ(two.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));   // \plain: the default font
    // \plain returns to the RTF default of \fs24, which is 12 pt, and not to the size last set.
    EXPECT_EQ(two.fontPointSize(), 12);
    EXPECT_EQ(two.fontWeight(), QFont::Normal);
    EXPECT_FALSE(two.fontItalic() || two.fontUnderline() || two.fontStrikeOut());
    // The property itself must be gone. A brush set explicitly to black would look the same on a
    // white page, but it would no longer follow the palette.
    EXPECT_FALSE(two.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(FormatAt(doc, "three").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(doc, "four").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(FormatAt(doc, "five").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(doc, "six").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(FormatAt(doc, "six").fontWeight(), QFont::Normal);
    EXPECT_FALSE(FormatAt(doc, "seven").fontUnderline());
}

TEST(RtfReader, GroupsRestoreTheirParentsFormat)
{
    QTextDocument doc;
    // Every run has a letter of its own, so a lookup by text can match only one of them. At c both
    // \b and \i hold; closing the inner group drops the italic but keeps the bold for d, and
    // closing the outer one drops the bold for e.
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1 a{\b b{\i c}d}e})", doc), ReadStatus::Ok);
    EXPECT_EQ(FormatAt(doc, "a").fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatAt(doc, "b").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(doc, "c").fontItalic());
    EXPECT_EQ(FormatAt(doc, "c").fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatAt(doc, "d").fontItalic());
    EXPECT_EQ(FormatAt(doc, "e").fontWeight(), QFont::Normal);
}

// The colour table ends at index 1 and there is no font table at all, so \cf9 and \f77 point at
// nothing. Both must be ignored without losing the text that follows them.
TEST(RtfReader, ColourOutOfTheTableIsPassedOver)
{
    QTextDocument doc;
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1{\colortbl;\red1\green2\blue3;}\cf9 x\f77 y})", doc), ReadStatus::Ok);
    EXPECT_FALSE(FormatAt(doc, "x").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(BlockTexts(doc), QStringLiteral("xy"));
}

TEST(RtfReader, ParagraphFormats)
{
    QTextDocument doc;
    // Distances are in twips, 1440 to the inch, and the document uses 96 pixels to the inch, so 15
    // twips make one pixel: \li720 gives 48, \fi-360 gives a hanging indent of -24, \sb120 gives
    // 8.
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1\pard\qc\li720\ri360\fi-360\sb120\sa240 one\par
\pard\qr\sl360\slmult1 two\par\pard\qj\sl-300 three\par\pard four\par})",
                                doc),
              ReadStatus::Ok);
    const QTextBlockFormat one = BlockFormatOf(doc, "one");
    EXPECT_TRUE(one.alignment() & Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(one.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(one.rightMargin(), 24);
    EXPECT_DOUBLE_EQ(one.textIndent(), -24);
    EXPECT_DOUBLE_EQ(one.topMargin(), 8);
    EXPECT_DOUBLE_EQ(one.bottomMargin(), 16);
    const QTextBlockFormat two = BlockFormatOf(doc, "two");
    EXPECT_TRUE(two.alignment() & Qt::AlignRight);
    EXPECT_EQ(two.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // With \slmult1 the value is a multiple of single spacing, which is 240: 360 / 240 gives 150
    // percent.
    EXPECT_DOUBLE_EQ(two.lineHeight(), 150);
    const QTextBlockFormat three = BlockFormatOf(doc, "three");
    EXPECT_TRUE(three.alignment() & Qt::AlignJustify);
    // A negative \sl means exactly that height, whatever the font needs: 300 / 15 = 20 pixels.
    EXPECT_EQ(three.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(three.lineHeight(), 20);
    const QTextBlockFormat four = BlockFormatOf(doc, "four");   // \pard resets
    // alignment() reports AlignLeft when none is set, so this holds whether \pard writes left
    // alignment or removes the property.
    EXPECT_TRUE(four.alignment() & Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(four.leftMargin(), 0);
}

TEST(RtfReader, TabStopsWithKindsAndLeaders)
{
    QTextDocument doc;
    // The kind and leader words come before the \tx they belong to and are used up by it. \tx4320
    // therefore has no leader although the stop before it had dots, and \tx7200 is again a plain
    // left tab.
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1\pard\tqr\tldot\tx2880\tqc\tx4320\tqdec\tlhyph\tx5760\tx7200 a\tab b\par})", doc),
              ReadStatus::Ok);
    const QTextBlockFormat format = BlockFormatOf(doc, "a");
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    // The checks below index the list, so a wrong size has to end the test here.
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
    EXPECT_DOUBLE_EQ(tabs[0].position, 192);
    EXPECT_EQ(tabs[1].type, QTextOption::CenterTab);
    EXPECT_EQ(tabs[2].type, QTextOption::DelimiterTab);
    EXPECT_EQ(tabs[3].type, QTextOption::LeftTab);
    // QTextOption::Tab has no member for a leader, so the leaders live in a block property of
    // their own, one entry per stop in the same order. Stops without a leader need their 0, or the
    // later entries would shift to the wrong stop.
    const QList<int> leaders = format.property(RichText::kTabLeaders).value<QList<int>>();
    EXPECT_EQ(leaders, (QList<int>{1, 0, 2, 0}));
}

TEST(RtfReader, PageBreaks)
{
    QTextDocument doc;
    // \page stands in the middle of a paragraph. It must split it and put the break on the new
    // block, not on A, while \pagebb marks the paragraph it is set in.
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1 A\page B\par\pard\pagebb C\par})", doc), ReadStatus::Ok);
    EXPECT_EQ(BlockTexts(doc), QStringLiteral("A\nB\nC"));
    EXPECT_FALSE(BlockFormatOf(doc, "A").pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_TRUE(BlockFormatOf(doc, "B").pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_TRUE(BlockFormatOf(doc, "C").pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReader, Tables)
{
    QTextDocument doc;
    // The rows define different numbers of cells, and the table takes the larger one, so it has
    // three columns. \cellx gives a cell's right edge and not its width: the second column is
    // (4320 - 1440) / 15 = 192 pixels.
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1 before\par
\trowd\cellx1440\cellx4320\pard\intbl a\cell b1\par b2\cell\row
\trowd\cellx1440\cellx4320\cellx5760\pard\intbl c\cell d\cell e\cell\row
\pard after\par})",
                                doc),
              ReadStatus::Ok);
    // The search starts at the top of the document, so the text before the table must not contain
    // the letter a, or the cursor would land outside the table.
    QTextCursor cursor = doc.find(QStringLiteral("a"));
    QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    const auto cellText = [&](int r, int c) {
        const QTextTableCell cell = table->cellAt(r, c);
        QTextCursor sel = cell.firstCursorPosition();
        sel.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return sel.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), QStringLiteral("a"));
    EXPECT_EQ(cellText(0, 1), QStringLiteral("b1\u2029b2"));
    EXPECT_EQ(cellText(1, 2), QStringLiteral("e"));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    // Only the two columns that both rows define are checked for their width.
    ASSERT_GE(widths.size(), 2);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 96);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 192);
    QTextCursor after = doc.find(QStringLiteral("after"));
    ASSERT_FALSE(after.isNull());
    EXPECT_EQ(after.currentTable(), nullptr);
    EXPECT_EQ(doc.find(QStringLiteral("before")).currentTable(), nullptr);
}

// Encodes a real PNG when the test runs, so the picture data can be decoded, and returns it as the
// hex digits that \pict takes. The fill is needed because a new QImage has undefined pixels.
QByteArray PngHex(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

TEST(RtfReader, Pictures)
{
    // \shppict and \nonshppict hold the same picture in two forms, and only the first may be
    // shown; otherwise a third image would stand between a and b. The \picwgoal and \pichgoal
    // sizes are in twips: 600 by 300 gives 40 by 20 pixels.
    const QByteArray rtf = "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 " + PngHex(4, 2)
                           + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b{\\pict\\wmetafile8\\picwgoal1500\\pichgoal750 "
                             "0a0b0c}c}";
    QTextDocument doc;
    ASSERT_EQ(RichText::ReadRtf(rtf, doc), ReadStatus::Ok);
    QString text = BlockTexts(doc);
    EXPECT_EQ(text, QStringLiteral("a\ufffcb\ufffcc"));
    QTextCursor cursor(&doc);
    // A cursor's charFormat() is that of the character before it, so position 2 asks about the
    // image at index 1, and position 4 below about the one at index 3.
    cursor.setPosition(2);
    const QTextImageFormat png = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(png.isValid());
    EXPECT_DOUBLE_EQ(png.width(), 40);
    EXPECT_DOUBLE_EQ(png.height(), 20);
    // The stored image keeps its own 4 by 2 pixels; the goal size only sets how large it is shown.
    const QImage shown = doc.resource(QTextDocument::ImageResource, QUrl(png.name())).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(4, 2));
    cursor.setPosition(4);
    const QTextImageFormat placeholder = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(placeholder.isValid());
    EXPECT_DOUBLE_EQ(placeholder.width(), 100);
    EXPECT_DOUBLE_EQ(placeholder.height(), 50);
    // A metafile is not decoded. Its kind, with the number in the control word, and its bytes stay
    // on the image format, from which the writer can put them out again.
    EXPECT_EQ(placeholder.property(RichText::kRawPictureKind).toString(), QStringLiteral("wmetafile8"));
    EXPECT_EQ(placeholder.property(RichText::kRawPictureData).toByteArray(), QByteArray::fromHex("0a0b0c"));
    EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl(placeholder.name())).value<QImage>().isNull());
}

TEST(RtfReader, MergeFieldsBecomeRunsWithTheirName)
{
    QTextDocument doc;
    // The field's name comes from the instruction, not from the shown result. Quotes allow a blank
    // in it, a name without quotes ends at a blank, and the \* MERGEFORMAT switch is not part of
    // it. The line end between the fields is no text, so nothing stands between the comma and
    // {Company}.
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1 Dear {\field{\*\fldinst MERGEFIELD "Full Name" \* MERGEFORMAT}{\fldrslt {\b \{Full Name\}}}},
{\field{\*\fldinst  MERGEFIELD Company }{\fldrslt \{Company\}}} x})",
                                doc),
              ReadStatus::Ok);
    EXPECT_EQ(BlockTexts(doc), QStringLiteral("Dear {Full Name},{Company} x"));
    EXPECT_EQ(FormatAt(doc, "Full").property(RichText::kMergeFieldName).toString(), QStringLiteral("Full Name"));
    EXPECT_EQ(FormatAt(doc, "Full").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(doc, "Company").property(RichText::kMergeFieldName).toString(), QStringLiteral("Company"));
    // The name must end with its field. If it leaked into the text after it, that text would be
    // taken for part of the field.
    EXPECT_FALSE(FormatAt(doc, "x").hasProperty(RichText::kMergeFieldName));
    EXPECT_FALSE(FormatAt(doc, "Dear").hasProperty(RichText::kMergeFieldName));
}

TEST(RtfReader, SummaryAndPage)
{
    QTextDocument doc;
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1\ansi\ansicpg1252{\info{\title Caf\'e9 letter}{\subject S}{\author Ann}{\keywords k1 k2}
{\doccomm A \u8364?}{\creatim\yr2026\mo12\dy19\hr10\min30}}\paperw12240\paperh15840\margl1800\margr1200\margt720\margb360 X})",
                                doc),
              ReadStatus::Ok);
    const RichText::Summary summary = RichText::GetSummary(doc);
    EXPECT_EQ(summary.title, QStringLiteral("Caf\u00e9 letter"));
    EXPECT_EQ(summary.subject, QStringLiteral("S"));
    EXPECT_EQ(summary.author, QStringLiteral("Ann"));
    EXPECT_EQ(summary.keywords, QStringLiteral("k1 k2"));
    EXPECT_EQ(summary.comment, QStringLiteral("A \u20ac"));
    EXPECT_EQ(summary.created, QDateTime(QDate(2026, 12, 19), QTime(10, 30)));
    const RichText::PageLayout page = RichText::GetPageLayout(doc);
    // The layout stays in twips as written, in the order width, height, left, right, top, bottom.
    // All six values differ, so a mixed-up pair would show.
    EXPECT_EQ(page, (RichText::PageLayout{12240, 15840, 1800, 1200, 720, 360}));
}

TEST(RtfReader, InsertGoesToTheCursor)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("XY"));
    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    // The text has no \par, so it must join the paragraph it is put into without splitting it. The
    // cursor ends behind it: one letter before, two inserted, position 3.
    ASSERT_EQ(RichText::InsertRtf(R"({\rtf1{\b ab}})", cursor), ReadStatus::Ok);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("XabY"));
    EXPECT_EQ(cursor.position(), 3);
}

} // namespace
