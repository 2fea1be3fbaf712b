// Documents the editor makes, written as RTF and read back: the text and
// every format the editor shows come back the same; writing the reading
// again gives the same bytes.
#include "RichTextTestUtil.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// Builds a document that has one of everything.
void BuildLetter(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The lengths are whole pixels, and a pixel is 15 twips, so each becomes a whole number in RTF
    // and comes back exactly. A value such as 16.03 could be rounded on the way.
    centred.setBottomMargin(16);
    cursor.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("DejaVu Serif")});
    title.setFontPointSize(18);
    title.setFontWeight(QFont::Bold);
    // Mixes Latin, Cyrillic and the euro sign, which no single one of the code pages 1251 and 1252
    // covers, with braces and a backslash, which are RTF syntax and must be escaped.
    cursor.insertText(QStringLiteral("Caf\u00e9 \u041f\u0440\u0438 \u20ac {braces} back\\slash"), title);

    QTextBlockFormat indented;
    indented.setLeftMargin(48);
    indented.setRightMargin(24);
    indented.setTextIndent(-24);
    indented.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    indented.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(288, QTextOption::RightTab),
                              QTextOption::Tab(384, QTextOption::CenterTab)});
    // One entry per tab stop above, in the same order: no leader at 96, kind 1 at 288, kind 3 at
    // 384.
    indented.setProperty(RichText::kTabLeaders, QVariant::fromValue(QList<int>{0, 1, 3}));
    cursor.insertBlock(indented);
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    cursor.insertText(QStringLiteral("a\tb\tc"), plain);
    QTextCharFormat styled = plain;
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    styled.setFontStrikeOut(true);
    styled.setForeground(QColor(200, 10, 20));
    styled.setBackground(QColor(250, 250, 0));
    cursor.insertText(QStringLiteral(" styled"), styled);
    // Built from plain and not from styled, so the writer must end the italics, lines and colours
    // of the run before it as well as raise the text.
    QTextCharFormat super = plain;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("2"), super);
    QTextCharFormat sub = plain;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText(QStringLiteral("x"), sub);
    // U+2028 breaks the line inside the paragraph. It must not come back as a new block, nor the
    // no-break space as a common blank.
    cursor.insertText(QStringLiteral("\u2028line two\u00a0nbsp"), plain);

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(justified);
    cursor.insertText(QStringLiteral("Dear "), plain);
    QTextCharFormat field = plain;
    field.setProperty(RichText::kMergeFieldName, QStringLiteral("Full Name"));
    cursor.insertText(QStringLiteral("{Full Name}"), field);
    cursor.insertText(QStringLiteral(", "), plain);
    // The format can be reused because the text inserted before keeps the format it was given. The
    // different name, and the plain comma between them, keep the two fields apart.
    field.setProperty(RichText::kMergeFieldName, QStringLiteral("Company"));
    cursor.insertText(QStringLiteral("{Company}"), field);

    // An explicit empty format is passed because insertBlock() without one would carry over the
    // justified alignment and the page break.
    cursor.insertBlock(QTextBlockFormat());
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The image format holds only a name, so the picture has to be registered under that same name
    // for it to be found. It has 8 by 4 pixels but is shown at 80 by 40, so a shown size taken
    // from the pixels would be noticed.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("test:picture")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("test:picture"));
    picture.setWidth(80);
    picture.setHeight(40);
    cursor.insertImage(picture);

    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("table follows"), plain);
    QTextTableFormat tableFormat;
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 96), QTextLength(QTextLength::FixedLength, 192)});
    QTextTable* table = cursor.insertTable(2, 2, tableFormat);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("r0c0"), plain);
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("r0c1"), styled);
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("r1c0"), plain);
    // This cell has two paragraphs, so the boundary between them must be written as one inside the
    // cell and not as the end of the cell.
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    cell.insertText(QStringLiteral("p1"), plain);
    cell.insertBlock();
    cell.insertText(QStringLiteral("p2"), plain);
    // insertTable() left the cursor in the first cell. The position after the table's last one is
    // in the block that follows it; without this step the closing text would land in the cell with
    // r0c0.
    cursor.setPosition(table->lastPosition() + 1);
    cursor.insertText(QStringLiteral("the end"), plain);

    RichText::SetSummary(doc, {QStringLiteral("Letter \u00e9"), QStringLiteral("Subj"), QStringLiteral("Ann"),
                               QStringLiteral("k1"), QStringLiteral("note\u20ac"),
                               QDateTime(QDate(2026, 12, 19), QTime(10, 30))});
    // Six different values, so that exchanged sides or margins cannot go unnoticed.
    RichText::SetPageLayout(doc, {12240, 15840, 1800, 1200, 720, 360});
}

// Each fragment's text with the formats the editor shows, block by block.
QStringList Describe(const QTextDocument& doc)
{
    // One string per block, so a failed comparison shows the block and the format that differ.
    // Table cells appear only as their blocks; rows, columns and widths have to be checked
    // separately.
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat b = block.blockFormat();
        // Only the horizontal alignment bits are taken. Single line height is put down as 0/0
        // whatever height value is stored with it, so a block that never had a line height equals
        // one set to single.
        QString line = QStringLiteral("[al%1 l%2 r%3 i%4 t%5 bo%6 lh%7/%8 pb%9 tabs")
                           .arg(int(b.alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)))
                           .arg(b.leftMargin())
                           .arg(b.rightMargin())
                           .arg(b.textIndent())
                           .arg(b.topMargin())
                           .arg(b.bottomMargin())
                           .arg(b.lineHeightType() == QTextBlockFormat::SingleHeight ? 0 : b.lineHeight())
                           .arg(b.lineHeightType() == QTextBlockFormat::SingleHeight ? 0 : b.lineHeightType())
                           .arg(int(b.pageBreakPolicy()));
        for (const QTextOption::Tab& tab : b.tabPositions())
            line += QStringLiteral(" %1:%2").arg(tab.position).arg(int(tab.type));
        for (int leader : b.property(RichText::kTabLeaders).value<QList<int>>())
            line += QStringLiteral(" L%1").arg(leader);
        line += u']';
        // Each fragment is put in braces of its own, so a run that comes back split in two, or
        // joined with its neighbour, makes a difference even when the text is the same.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            // A run without a font family counts as having the document's default one, because the
            // reader may name that font explicitly. The text goes in before the later arg() calls,
            // so test text must not contain a percent sign followed by a digit, which they would
            // take for a place to fill.
            line += QStringLiteral("{%1|%2 %3 b%4 i%5 u%6 s%7 v%8 fg%9")
                        .arg(f.text(), c.fontFamilies().toStringList().value(0, doc.defaultFont().family()))
                        .arg(c.fontPointSize())
                        .arg(c.fontWeight() > QFont::Normal)
                        .arg(c.fontItalic())
                        .arg(c.fontUnderline())
                        .arg(c.fontStrikeOut())
                        .arg(int(c.verticalAlignment()))
                        .arg(c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color().name() : QString());
            // Colours are named only where the property exists, so a run without one differs from
            // a run set to black.
            line += QStringLiteral(" bg%1 mf%2")
                        .arg(c.hasProperty(QTextFormat::BackgroundBrush) ? c.background().color().name() : QString(),
                             c.property(RichText::kMergeFieldName).toString());
            // The text of an image is just the replacement character, so its shown size is added
            // to tell a resized picture.
            if (c.isImageFormat())
                line += QStringLiteral(" img%1x%2").arg(c.toImageFormat().width()).arg(c.toImageFormat().height());
            line += u'}';
        }
        out << line;
    }
    return out;
}

TEST(RtfRoundTrip, TheEditorsDocumentComesBackWhole)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    BuildLetter(doc);
    const QByteArray rtf = RichText::WriteRtf(doc);
    QTextDocument read;
    // Both documents need the same default font before reading, since Describe uses it for runs
    // that name no family.
    read.setDefaultFont(doc.defaultFont());
    ASSERT_EQ(RichText::ReadRtf(rtf, read), RichText::ReadStatus::Ok) << rtf.constData();

    EXPECT_EQ(BlockTexts(read), BlockTexts(doc));
    EXPECT_EQ(Describe(read), Describe(doc));
    EXPECT_EQ(RichText::GetSummary(read), RichText::GetSummary(doc));
    EXPECT_EQ(RichText::GetPageLayout(read), RichText::GetPageLayout(doc));

    // Describe does not see the table's structure: the same cell blocks in a table of another
    // shape would give the same strings.
    const QTextTable* table = read.find(QStringLiteral("r0c0")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // value(1) gives an empty length when the entry is missing, so the check fails without reading
    // past the list.
    EXPECT_DOUBLE_EQ(table->format().columnWidthConstraints().value(1).rawValue(), 192);

    // A second pass changes nothing.
    EXPECT_EQ(RichText::WriteRtf(read), rtf);
}

TEST(RtfRoundTrip, PicturesOfOtherKindsKeepTheirBytes)
{
    // The four bytes are no real metafile, so they can come back only if they are passed on
    // undecoded. The size goes through pixels and back: 1500 twips are 100 pixels, which make 1500
    // again.
    const QByteArray rtf = R"({\rtf1 a{\pict\emfblip\picwgoal1500\pichgoal750 0a0b0c0d}b})";
    QTextDocument doc;
    ASSERT_EQ(RichText::ReadRtf(rtf, doc), RichText::ReadStatus::Ok);
    const QByteArray written = RichText::WriteRtf(doc);
    EXPECT_NE(written.indexOf("\\emfblip"), -1);
    EXPECT_NE(written.indexOf("0a0b0c0d"), -1);
    EXPECT_NE(written.indexOf("\\picwgoal1500\\pichgoal750"), -1);
}

// The editor shows no headers or footers; a file's come back when it is
// written, nested groups, \bin bytes and all, and never as body text. A
// group the file breaks off in is not written back half.
TEST(RtfRoundTrip, HeadersAndFootersOfAFileAreWrittenBack)
{
    // In each row, kept holds the header and footer groups byte for byte, from the opening to the
    // closing brace and in the order of the file. In the binary row \bin3 covers "}{}", so those
    // braces open and close nothing and "Page" still belongs to the header.
    const struct {
        const char* name;
        QByteArray rtf;
        QByteArrayList kept;
        QString body;
    } cases[] = {
        {"header and footer", R"({\rtf1{\header\pard\qc {\b Head}\par}{\footerl Foot}Body})",
         {R"({\header\pard\qc {\b Head}\par})", R"({\footerl Foot})"}, QStringLiteral("Body")},
        {"binary in a header", QByteArray("{\\rtf1{\\headerf \\bin3 }{}Page}Body}"), {QByteArray("{\\headerf \\bin3 }{}Page}")},
         QStringLiteral("Body")},
        {"none", R"({\rtf1 Body})", {}, QStringLiteral("Body")},
        {"cut off in the footer", R"({\rtf1 Body{\footer Fo)", {}, QStringLiteral("Body")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The status of this first reading is not checked, because the row that breaks off in its
        // footer cannot give Ok. The document written from it must read back with Ok, which is
        // asserted below.
        QTextDocument doc;
        (void)RichText::ReadRtf(c.rtf, doc);
        EXPECT_EQ(doc.toPlainText(), c.body);
        EXPECT_EQ(RichText::GetHeaderFooterGroups(doc), c.kept);
        const QByteArray written = RichText::WriteRtf(doc);
        for (const QByteArray& group : c.kept)
            EXPECT_NE(written.indexOf(group), -1) << written.constData();
        // Reads what was written, so that a group lost or doubled by a load and a save shows up as
        // a different list.
        QTextDocument again;
        ASSERT_EQ(RichText::ReadRtf(written, again), RichText::ReadStatus::Ok);
        EXPECT_EQ(again.toPlainText(), c.body);
        EXPECT_EQ(RichText::GetHeaderFooterGroups(again), c.kept);
    }
    // Text inserted from a file takes no header of that file.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    ASSERT_EQ(RichText::InsertRtf(R"({\rtf1{\header H}Body})", cursor), RichText::ReadStatus::Ok);
    EXPECT_TRUE(RichText::GetHeaderFooterGroups(doc).isEmpty());
}

TEST(RtfRoundTrip, MergeFieldsAreWrittenAsFieldGroups)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat field;
    field.setProperty(RichText::kMergeFieldName, QStringLiteral("Full Name"));
    cursor.insertText(QStringLiteral("{Full Name}"), field);
    const QByteArray rtf = RichText::WriteRtf(doc);
    // The name has a blank and so must be in quotes. The searched text stops after \fldrslt
    // because the formatting words that may come next are not the subject here.
    EXPECT_NE(rtf.indexOf(R"({\field{\*\fldinst MERGEFIELD "Full Name"}{\fldrslt )"), -1) << rtf.constData();
}

TEST(RichTextFile, RefusedFilesLeaveTheDocument)
{
    QTemporaryDir dir;
    // Returns the path, so a file can be created right inside the table of cases. The QFile is
    // closed when the lambda returns, so its data is on disk before anything reads it.
    const auto write = [&](const QString& name, const QByteArray& data) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return dir.filePath(name);
    };
    struct Case {
        QString path;
        RichText::FileStatus status;
    };
    // LETTER.HED holds text that starts like real RTF and is still refused as HedFormat, so its
    // name decides and not its content. missing.rtf is never created.
    const Case cases[] = {
        {write(QStringLiteral("LETTER.HED"), "{\\rtf1 looks like rtf}"), RichText::FileStatus::HedFormat},
        {write(QStringLiteral("plain.rtf"), "just text"), RichText::FileStatus::NotRtf},
        {dir.filePath(QStringLiteral("missing.rtf")), RichText::FileStatus::CannotRead},
    };
    // Loading and inserting get the same path in turn. The second check relies on the first having
    // left "old" in place, so the document is not filled again in between.
    for (const Case& c : cases) {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("old"));
        EXPECT_EQ(RichText::LoadRtfFile(c.path, doc), c.status) << c.path.toStdString();
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("old"));
        QTextCursor cursor(&doc);
        EXPECT_EQ(RichText::InsertRtfFile(c.path, cursor), c.status);
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("old"));
    }
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // Byte 0xE9 must become U+00E9, so the file is read in a single-byte code page and not as
    // UTF-8, where this sequence is invalid. CR and LF together make one paragraph boundary, not
    // two. A hex escape in a literal runs on as long as hex digits follow, so text put directly
    // after \xe9 must not start with one.
    EXPECT_EQ(RichText::InsertTextFile(write(QStringLiteral("NOTES.TXT"), "caf\xe9\r\nline"), cursor),
              RichText::FileStatus::Ok);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("caf\u00e9\nline"));
}

TEST(RichTextFile, SaveThenLoad)
{
    QTemporaryDir dir;
    QTextDocument doc;
    BuildLetter(doc);
    const QString path = dir.filePath(QStringLiteral("LETTER.RTF"));
    ASSERT_EQ(RichText::SaveRtfFile(path, doc), RichText::FileStatus::Ok);
    QTextDocument read;
    ASSERT_EQ(RichText::LoadRtfFile(path, read), RichText::FileStatus::Ok);
    // Only the texts are compared: the default fonts are not set alike here, and the formats are
    // covered by the round trip in memory.
    EXPECT_EQ(BlockTexts(read), BlockTexts(doc));
    // Saving does not create missing directories; it reports that it cannot write.
    EXPECT_EQ(RichText::SaveRtfFile(dir.filePath(QStringLiteral("no/such/dir/X.RTF")), doc),
              RichText::FileStatus::CannotWrite);
}

} // namespace
