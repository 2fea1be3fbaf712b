// The reader and writer against a real word processor: LibreOffice Writer,
// run headless. Our own ODF fixture is converted to RTF by it and read by
// us; RTF written by us is converted by it to text and HTML and compared.
// Without soffice the tests are skipped with a message.
#include "RichTextTestUtil.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Runs one soffice process per conversion, with a profile and an output directory that belong to
// this object. Both directories are deleted with it, so a converted file has to be read while the
// Soffice object is still alive. Tests ask Available first, since Convert does not check for the
// program itself.
class Soffice {
public:
    Soffice() : m_program(QStandardPaths::findExecutable(QStringLiteral("soffice"))) {}
    // Without its temporary directories a conversion has nowhere to keep its profile or its
    // result, so that counts as unavailable too.
    bool Available() const { return !m_program.isEmpty() && m_profile.isValid() && m_out.isValid(); }

    // The converted file's path, or empty when the conversion failed.
    QString Convert(const QString& input, const QString& filter, const QString& extension)
    {
        QProcess process;
        process.setProgram(m_program);
        // A profile of its own keeps the run apart from the user's settings and from a LibreOffice
        // that is already open, which would otherwise take over the request. The option expects a
        // URL, not a plain path.
        process.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_profile.path()).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                              QStringLiteral("--outdir"), m_out.path(), input});
        process.start();
        // Three minutes, since a first start also has to set up the new profile. A program that
        // fails to start ends here as well, because waitForFinished then returns false.
        if (!process.waitForFinished(180000) || process.exitCode() != 0)
            return {};
        // soffice names its output after the input: peer-letter.fodt with the extension rtf
        // becomes peer-letter.rtf in the output directory. Converting one input to two formats
        // therefore gives two files side by side.
        const QString path = QDir(m_out.path()).filePath(QFileInfo(input).completeBaseName() + u'.' + extension);
        // An exit code of 0 is not taken as proof that a file was written.
        return QFileInfo::exists(path) ? path : QString();
    }

private:
    QString m_program;
    QTemporaryDir m_profile;
    QTemporaryDir m_out;
};

// The fixture directory comes from the environment, so these tests need TESSARY_TEST_DATA to be
// set.
QString DataPath(const QString& name)
{
    return qEnvironmentVariable("TESSARY_TEST_DATA") + QStringLiteral("/richtext/") + name;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave the helper and the test would run on. The closing semicolon comes from the place of
// use.
#define REQUIRE_SOFFICE(soffice)                                                                                      \
    if (!(soffice).Available())                                                                                       \
    GTEST_SKIP() << "soffice (LibreOffice Writer) is missing: the peer tests need libreoffice-writer-nogui"

TEST(RtfPeer, ReadsWhatLibreOfficeWrites)
{
    Soffice soffice;
    REQUIRE_SOFFICE(soffice);
    const QString rtf = soffice.Convert(DataPath(QStringLiteral("peer-letter.fodt")), QStringLiteral("rtf"),
                                        QStringLiteral("rtf"));
    // An empty path means the conversion itself failed, which is reported here before our reader
    // is blamed.
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument doc;
    ASSERT_EQ(RichText::LoadRtfFile(rtf, doc), RichText::FileStatus::Ok);

    const QString text = BlockTexts(doc);
    for (const QString& line : {QStringLiteral("Peer title"), QStringLiteral("Right aligned"),
                                QStringLiteral("Plain bold run and italic run and mono small."),
                                QStringLiteral("Name\tMiddle\tPrice"),
                                QStringLiteral("Fran\u00e7ais d\u00e9j\u00e0 vu \u20ac and \u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440"),
                                QStringLiteral("cell one"), QStringLiteral("Picture: \ufffc end")})
        EXPECT_TRUE(text.split(u'\n').contains(line)) << line.toStdString() << "\n" << text.toStdString();

    const QTextCharFormat title = FormatAt(doc, QStringLiteral("Peer"));
    EXPECT_EQ(title.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(title.fontPointSize(), 20);
    EXPECT_TRUE(BlockFormatOf(doc, QStringLiteral("Peer")).alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(BlockFormatOf(doc, QStringLiteral("Right aligned")).alignment() & Qt::AlignRight);
    EXPECT_EQ(FormatAt(doc, QStringLiteral("bold run")).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(doc, QStringLiteral("Plain")).fontWeight(), QFont::Normal);
    EXPECT_TRUE(FormatAt(doc, QStringLiteral("italic run")).fontItalic());
    // Shows that a format ends with its run and does not leak into the next one.
    EXPECT_FALSE(FormatAt(doc, QStringLiteral("bold run")).fontItalic());
    const QTextCharFormat mono = FormatAt(doc, QStringLiteral("mono small"));
    EXPECT_EQ(mono.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(mono.fontPointSize(), 9);

    const QTextBlockFormat tabs = BlockFormatOf(doc, QStringLiteral("Name"));
    // Positions are in pixels at 96 to the inch: 2 * 96 = 192 and 5 * 96 = 480. The tolerance of 1
    // allows for rounding when units are converted.
    const QList<QTextOption::Tab> stops = tabs.tabPositions();
    ASSERT_EQ(stops.size(), 2);
    EXPECT_NEAR(stops[0].position, 192, 1);   // 2 inches
    EXPECT_NEAR(stops[1].position, 480, 1);   // 5 inches, right aligned with dots
    EXPECT_EQ(stops[1].type, QTextOption::RightTab);
    // Qt's tab stops have no leader, so the leaders are kept in a list beside them, in the same
    // order; index 1 belongs to the stop at 5 inches.
    EXPECT_EQ(tabs.property(RichText::kTabLeaders).value<QList<int>>().value(1),
              static_cast<int>(RichText::TabLeader::Dots));

    // currentTable is null when the text is missing or stands outside a table, so the assertion
    // has to come before the table is used.
    const QTextTable* table = doc.find(QStringLiteral("cell one")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // The same pointer shows that both cells are in one table, not in two that happen to follow
    // each other.
    EXPECT_EQ(doc.find(QStringLiteral("cell four")).currentTable(), table);

    QTextCursor picture = doc.find(QStringLiteral("Picture: "));
    ASSERT_FALSE(picture.isNull());
    // charFormat describes the character before the cursor. The selection ends just in front of
    // the picture, so one step further makes the picture that character.
    picture.setPosition(picture.selectionEnd() + 1);
    const QTextImageFormat image = picture.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    // The format holds the size shown on the page, 96 by 48, while the stored image keeps its own
    // 16 by 8 pixels. Both have to survive, or the picture is scaled wrongly.
    EXPECT_NEAR(image.width(), 96, 1);
    EXPECT_NEAR(image.height(), 48, 1);
    EXPECT_EQ(doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().size(), QSize(16, 8));
}

TEST(RtfPeer, LibreOfficeReadsWhatWeWrite)
{
    Soffice soffice;
    REQUIRE_SOFFICE(soffice);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // An empty document already has one block, so the heading's alignment is set on that block
    // instead of inserting another.
    cursor.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(16);
    cursor.insertText(QStringLiteral("Our heading"), bold);
    // The explicit default format stops the centring here; insertBlock without an argument would
    // carry it on into the next paragraph.
    cursor.insertBlock(QTextBlockFormat());
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("Some "), plain);
    cursor.insertText(QStringLiteral("slanted words"), italic);
    cursor.insertText(QStringLiteral(" and caf\u00e9 \u041f\u0440\u0438\u0432\u0435\u0442 \u20ac."), plain);
    cursor.insertBlock(QTextBlockFormat());
    QTextCharFormat field = plain;
    // This property makes the text a merge field; the braces in the inserted text are just what is
    // shown.
    field.setProperty(RichText::kMergeFieldName, QStringLiteral("Company"));
    cursor.insertText(QStringLiteral("Dear "), plain);
    cursor.insertText(QStringLiteral("{Company}"), field);
    cursor.insertBlock(QTextBlockFormat());
    QTextTable* table = cursor.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("left cell"), plain);
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("right cell"), plain);

    // The file is saved outside the converter's output directory, so input and results cannot
    // overwrite each other.
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.rtf"));
    ASSERT_EQ(RichText::SaveRtfFile(ours, doc), RichText::FileStatus::Ok);

    // The filter names UTF-8 outright, as the accented, Cyrillic and euro characters might not
    // survive another encoding.
    const QString txt = soffice.Convert(ours, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    ASSERT_FALSE(txt.isEmpty());
    QFile txtFile(txt);
    ASSERT_TRUE(txtFile.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(txtFile.readAll());
    // The byte order mark and the line ends belong to the export, not to our text.
    text.remove(QChar(u'\ufeff'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : {QStringLiteral("Our heading"),
                                QStringLiteral("Some slanted words and caf\u00e9 \u041f\u0440\u0438\u0432\u0435\u0442 \u20ac."),
                                QStringLiteral("Dear {Company}"), QStringLiteral("left cell"), QStringLiteral("right cell")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();

    const QString html = soffice.Convert(ours, QStringLiteral("html"), QStringLiteral("html"));
    ASSERT_FALSE(html.isEmpty());
    QFile htmlFile(html);
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    // The HTML breaks its lines anywhere: one blank for every run of white space.
    const QString page = QString::fromUtf8(htmlFile.readAll()).simplified();
    // Between <b> and the heading only tags that begin with neither b nor a slash may stand. A
    // closing </b> is therefore ruled out, and the heading really lies inside the bold. The italic
    // check works the same way.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("<b>[^<]*(<[^b/][^>]*>)*Our heading"))))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("<i>[^<]*(<[^i/][^>]*>)*slanted words"))));
    // Here just tags and single blanks may come between the centred element and the heading, so
    // the alignment cannot belong to some earlier paragraph with text.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("align=\"center\"[^>]*>( ?<[^>]*>)* ?Our heading"))));
    EXPECT_TRUE(page.contains(QStringLiteral("<table")));
    // The merge field is a field there too (shown on a field's shading).
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("<span style=\"background: #[0-9a-f]+\">\\{Company\\}</span>"))));
}

// Our lists are lists there: bullets and numbers, not marker text.
TEST(RtfPeer, LibreOfficeReadsOurLists)
{
    Soffice soffice;
    REQUIRE_SOFFICE(soffice);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Shopping"));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.insertBlock();
    cursor.createList(bullets);
    cursor.insertText(QStringLiteral("Apples"));
    // A block inserted without a format takes over the one before it, list membership included, so
    // Pears joins the list of Apples.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Pears"));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    // The default format leaves the bullet list, and createList then starts a separate numbered
    // one.
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(numbers);
    cursor.insertText(QStringLiteral("Pay"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Leave"));

    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("lists.rtf"));
    ASSERT_EQ(RichText::SaveRtfFile(ours, doc), RichText::FileStatus::Ok);
    const QString html = soffice.Convert(ours, QStringLiteral("html"), QStringLiteral("html"));
    ASSERT_FALSE(html.isEmpty());
    QFile htmlFile(html);
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(htmlFile.readAll()).simplified();
    // With the white space simplified the page is a single line, so .* can reach from one item to
    // the next. These two patterns would also accept an item whose text begins with its marker,
    // which is why the markers are looked for separately below.
    const QRegularExpression bulleted(QStringLiteral("<ul[^>]*>.*<li[^>]*>.*Apples.*<li[^>]*>.*Pears.*</ul>"));
    const QRegularExpression numbered(QStringLiteral("<ol[^>]*>.*<li[^>]*>.*Pay.*<li[^>]*>.*Leave.*</ol>"));
    EXPECT_TRUE(page.contains(bulleted)) << page.toStdString();
    EXPECT_TRUE(page.contains(numbered)) << page.toStdString();
    // The markers written for readers without lists are not text there.
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("1\\. ?(<[^>]*> ?)*Pay")))) << page.toStdString();
    // The blanks and tags allowed in between catch a bullet even when it has a span of its own
    // before the word.
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("\u2022 ?(<[^>]*> ?)*Apples"))));
}

} // namespace
