// Headers and footers kept from a file name the file's fonts and colours by
// its numbers: written back, they still name the same ones; an edited one
// is written with the document's tables in place of the kept group.
#include "RichTextTestUtil.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <gtest/gtest.h>

namespace {

// Reads the named part into a document of its own and returns the format at the text. A part that
// is missing gives an empty format, so the caller's checks on font and colour fail instead of
// passing unnoticed.
QTextCharFormat HeaderFormat(const QTextDocument& doc, const QByteArray& word, const QString& text)
{
    QTextDocument part;
    if (!RichText::ReadHeaderFooter(doc, word, part))
        return {};
    return FormatAt(part, text);
}

TEST(RtfHeadersFooters, KeptGroupsNameTheSameFontsAndColoursAfterWriting)
{
    // In the tables below, \f3 is Courier New and \f5 DejaVu Serif. The colour table opens with an
    // empty entry 0, so red is 1 and \cf2 is blue.
    const QByteArray header = R"({\header\pard\f3\cf2 Code\f5 Serif\par})";
    const QByteArray rtf = R"({\rtf1{\fonttbl{\f0 Arial;}{\f3 Courier New;}{\f5 DejaVu Serif;}{\f99999999 Huge;}})"
                           R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})" + header +
                           R"(\pard\f5 Body\par})";
    QTextDocument doc;
    ASSERT_EQ(RichText::ReadRtf(rtf, doc), RichText::ReadStatus::Ok);
    QTextDocument again;
    const QByteArray written = RichText::WriteRtf(doc);
    ASSERT_EQ(RichText::ReadRtf(written, again), RichText::ReadStatus::Ok);
    EXPECT_TRUE(written.contains(header)) << written.constData();   // byte for byte
    // Checked on the first reading and again after writing: the group's bytes may be the same and
    // still name other fonts if the tables around it were renumbered.
    for (const QTextDocument* d : {&doc, &again}) {
        const QTextCharFormat code = HeaderFormat(*d, "header", QStringLiteral("Code"));
        EXPECT_EQ(code.fontFamilies().toStringList().value(0), QStringLiteral("Courier New")) << written.constData();
        EXPECT_EQ(code.foreground().color(), QColor(0, 0, 255));
        EXPECT_EQ(HeaderFormat(*d, "header", QStringLiteral("Serif")).fontFamilies().toStringList().value(0),
                  QStringLiteral("DejaVu Serif"));
    }
    // The body shares its font with the header's second word, so the written table has to serve
    // both the kept numbers and the body's.
    EXPECT_EQ(FormatAt(again, QStringLiteral("Body")).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    // A font number far beyond any table is not made room for.
    EXPECT_LT(written.size(), 4096);
}

TEST(RtfHeadersFooters, AnEditedHeaderReplacesItsGroupAndAnEmptyOneRemovesIt)
{
    // Stays unedited throughout, to show that changing the header leaves the other kept group
    // alone.
    const QByteArray footer = R"({\footer\pard Private\par})";
    QTextDocument doc;
    ASSERT_EQ(RichText::ReadRtf(R"({\rtf1{\header\pard Old\par})" + footer + R"(\pard Body\par})", doc),
              RichText::ReadStatus::Ok);
    QTextDocument part;
    QTextCursor(&part).insertText(QStringLiteral("New head"));
    // The new header is handed over as a complete RTF document with tables of its own; it takes
    // the place of the kept group when doc is written.
    RichText::SetEditedHeaderFooter(doc, "header", RichText::WriteRtf(part));
    QByteArray written = RichText::WriteRtf(doc);
    EXPECT_FALSE(written.contains("Old"));
    EXPECT_TRUE(written.contains(footer));
    QTextDocument again;
    ASSERT_EQ(RichText::ReadRtf(written, again), RichText::ReadStatus::Ok);
    QTextDocument shown;
    ASSERT_TRUE(RichText::ReadHeaderFooter(again, "header", shown));
    // Comparing the whole text shows that nothing of the old header and no extra paragraph came
    // along.
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("New head"));

    // Empty bytes mean that the header is to go, not that an empty group is to be written.
    RichText::SetEditedHeaderFooter(doc, "header", {});
    written = RichText::WriteRtf(doc);
    EXPECT_FALSE(written.contains("{\\header"));
    EXPECT_TRUE(written.contains(footer));
}

} // namespace
