// Bulleted and numbered lists through RTF: our own lists written and read
// back, the list table and \ls paragraphs other word processors write, and
// the older \pn paragraphs; the marker text written for readers that know
// no lists never becomes text of ours.
#include "RichTextTestUtil.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextList>

#include <gtest/gtest.h>

namespace {

// Each paragraph as "text|style indent marker", "text|-" outside a list;
// the marker is the item's number as the list shows it (none for bullets).
QStringList Items(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        if (!list) {
            out << block.text() + QStringLiteral("|-");
            continue;
        }
        out << QStringLiteral("%1|%2 %3 %4")
                   .arg(block.text())
                   .arg(static_cast<int>(list->format().style()))
                   .arg(list->format().indent())
                   .arg(list->format().style() <= QTextListFormat::ListDecimal ? list->itemText(block) : QString());
    }
    return out;
}

// The paragraphs that stand in one list with the first one named.
int ItemsWith(const QTextDocument& doc, const QString& text)
{
    const QTextList* list = doc.find(text).block().textList();
    return list ? list->count() : 0;
}

TEST(RtfLists, OurListsComeBackWithTheirStylesLevelsAndNumbers)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Dear Sir,"));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.insertBlock();
    cursor.createList(bullets);
    cursor.insertText(QStringLiteral("Apples"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Pears"));
    QTextListFormat inner;
    inner.setStyle(QTextListFormat::ListCircle);
    inner.setIndent(2);
    cursor.insertBlock();
    cursor.createList(inner);
    cursor.insertText(QStringLiteral("Williams"));
    QTextBlockFormat plain;
    cursor.insertBlock(plain);
    cursor.insertText(QStringLiteral("Then:"));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListLowerAlpha);
    QTextBlockFormat indented;
    indented.setLeftMargin(24);
    cursor.insertBlock(indented);
    cursor.createList(numbers);
    cursor.insertText(QStringLiteral("pay"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("leave"));
    QTextListFormat roman;
    roman.setStyle(QTextListFormat::ListUpperRoman);
    cursor.insertBlock(plain);
    cursor.createList(roman);
    cursor.insertText(QStringLiteral("One"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Two"));

    const QByteArray rtf = RichText::WriteRtf(doc);
    QTextDocument read;
    ASSERT_EQ(RichText::ReadRtf(rtf, read), RichText::ReadStatus::Ok) << rtf.constData();
    EXPECT_EQ(Items(read), Items(doc)) << rtf.constData();
    EXPECT_EQ(Items(read).value(6), QStringLiteral("leave|%1 1 b.").arg(int(QTextListFormat::ListLowerAlpha)));
    EXPECT_EQ(ItemsWith(read, QStringLiteral("Apples")), 2);
    EXPECT_EQ(ItemsWith(read, QStringLiteral("pay")), 2);
    // The paragraph's own indent stays its own, beside the list's.
    EXPECT_DOUBLE_EQ(read.find(QStringLiteral("pay")).block().blockFormat().leftMargin(), 24);
    EXPECT_DOUBLE_EQ(read.find(QStringLiteral("Apples")).block().blockFormat().leftMargin(), 0);
    // Readers without lists see the markers as text; we do not.
    EXPECT_TRUE(rtf.contains("{\\listtext\\pard\\plain II.\\tab}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\listtext\\pard\\plain \\u8226?\\tab}"));
    EXPECT_FALSE(read.toPlainText().contains(u'\u2022'));
    EXPECT_EQ(RichText::WriteRtf(read), rtf);
}

// Lists as LibreOffice writes them: a list table, overrides, \ls and \ilvl
// in the paragraphs, the marker in a \listtext group.
TEST(RtfLists, ReadsTheListTableOfOtherWordProcessors)
{
    const QByteArray rtf =
        R"({\rtf1\ansi\deff4\adeflang1025)"
        R"({\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f3\fnil\fprq2\fcharset0 OpenSymbol{\*\falt Arial Unicode MS};}{\f4\froman\fprq2\fcharset0 Liberation Serif;}})"
        "\n{\\colortbl;\\red0\\green0\\blue0;}\n"
        R"({\*\listtable{\list\listtemplateid1)"
        "\n"
        R"({\listlevel\levelnfc23\leveljc0\levelstartat1\levelfollow0{\leveltext \'01\u8226 ?;}{\levelnumbers;}\f3\fi-360\li720})"
        "\n"
        R"({\listlevel\levelnfc23\leveljc0\levelstartat1\levelfollow0{\leveltext \'01\u9702 ?;}{\levelnumbers;}\f3\fi-360\li1080})"
        R"({\listname Bullets;}\listid1})"
        "\n"
        R"({\list\listtemplateid2{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}\listid2}})"
        "\n"
        R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}{\listoverride\listid2\listoverridecount0\ls2}})"
        "\n"
        R"({\*\generator LibreOffice/7.4$Linux_X86_64}{\*\pgdsctbl{\pgdsc0\pgdscuse451 Default Page Style;}})"
        R"(\paperh16838\paperw11906\margl1134\margr1134\margt1134\margb1134\sectd\sbknone)"
        "\n"
        R"(\pgndec\pard\plain \s0\ql\widctlpar\f4\fs24{\rtlch \ltrch\loch Shopping})"
        "\n"
        R"(\par \pard\plain \s0\f4\fs24\ls1\ql\fi-360\li720\ltrpar{\listtext\pard\plain \ltrch\hich\af3\loch\f3 \u8226\'95\tab}{\rtlch \ltrch\loch Apples})"
        "\n"
        R"(\par \pard\plain \s0\f4\fs24\ls1\ilvl1\ql\fi-360\li1080\ltrpar{\listtext\pard\plain \f3 \u9702\'95\tab}{\rtlch \ltrch\loch Cox})"
        "\n"
        R"(\par \pard\plain \s0\f4\fs24\ls1\ql\fi-360\li720\ltrpar{\listtext\pard\plain \f3 \u8226\'95\tab}Pears)"
        "\n"
        R"(\par \pard\plain \s0\f4\fs24\ql Then)"
        "\n"
        R"(\par \pard\plain \s0\f4\fs24\ls2\ql\fi-360\li720{\listtext\pard\plain 1.\tab}Pay)"
        "\n"
        R"(\par \pard\plain \s0\f4\fs24\ls2\ql\fi-360\li720{\listtext\pard\plain 2.\tab}Leave)"
        "\n"
        R"(\par \pard\plain \s0\f4\fs24\ls7\ql\fi-360\li720 Unknown)"
        "\n\\par }";
    QTextDocument doc;
    ASSERT_EQ(RichText::ReadRtf(rtf, doc), RichText::ReadStatus::Ok);
    const int disc = QTextListFormat::ListDisc;
    const int circle = QTextListFormat::ListCircle;
    const int decimal = QTextListFormat::ListDecimal;
    const QStringList expected = {
        QStringLiteral("Shopping|-"),
        QStringLiteral("Apples|%1 1 ").arg(disc),
        QStringLiteral("Cox|%1 2 ").arg(circle),
        QStringLiteral("Pears|%1 1 ").arg(disc),
        QStringLiteral("Then|-"),
        QStringLiteral("Pay|%1 1 1.").arg(decimal),
        QStringLiteral("Leave|%1 1 2.").arg(decimal),
        // An \ls the tables do not name is still a list item.
        QStringLiteral("Unknown|%1 1 ").arg(disc),
    };
    EXPECT_EQ(Items(doc), expected);
    EXPECT_EQ(ItemsWith(doc, QStringLiteral("Apples")), 2);
    EXPECT_DOUBLE_EQ(doc.find(QStringLiteral("Apples")).block().blockFormat().leftMargin(), 0);
    EXPECT_DOUBLE_EQ(doc.find(QStringLiteral("Apples")).block().blockFormat().textIndent(), 0);
}

// The paragraphs of older writers carry their list in a \pn group, the
// marker text before it in \pntext.
TEST(RtfLists, ReadsTheOlderParagraphNumbering)
{
    const QByteArray rtf =
        R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1\froman\fcharset2 Symbol;}})"
        R"(\pard Intro\par)"
        R"(\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-200\li200 One\par)"
        R"({\pntext\f1\'b7\tab}Two\par)"
        R"(\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec\pnstart1\pnindent360{\pntxta .}}\fi-360\li720 First\par)"
        R"(\pard{\pntext 2.\tab}{\*\pn\pnlvlbody\pndec\pnstart1\pnindent360{\pntxta .}}\fi-360\li720 Second\par)"
        R"(\pard{\pntext A.\tab}{\*\pn\pnlvl2\pnucltr{\pntxta .}}\fi-360\li1440 Sub\par)"
        R"(\pard Outro\par})";
    QTextDocument doc;
    ASSERT_EQ(RichText::ReadRtf(rtf, doc), RichText::ReadStatus::Ok);
    const QStringList expected = {
        QStringLiteral("Intro|-"),
        QStringLiteral("One|%1 1 ").arg(int(QTextListFormat::ListDisc)),
        QStringLiteral("Two|%1 1 ").arg(int(QTextListFormat::ListDisc)),
        QStringLiteral("First|%1 1 1.").arg(int(QTextListFormat::ListDecimal)),
        QStringLiteral("Second|%1 1 2.").arg(int(QTextListFormat::ListDecimal)),
        QStringLiteral("Sub|%1 2 A.").arg(int(QTextListFormat::ListUpperAlpha)),
        QStringLiteral("Outro|-"),
    };
    EXPECT_EQ(Items(doc), expected);
}

} // namespace
