// Opening through the real desktop: a desktop entry of the test's own, made
// the default of its type with xdg-mime, is started with the document as one
// argument; a program that fails is reported with the file's name.
#include "DocumentsFixture.h"

#include "modules/documents/DocumentFiles.h"
#include "support/TempDesktop.h"

#include <QFile>

namespace {

const QString kOdt = QStringLiteral("application/vnd.oasis.opendocument.text");

class DesktopPeersTest : public DocumentsFixture {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so the base class is not set up and the test body does
        // not run.
        if (!TempDesktop::HasTools())
            GTEST_SKIP() << "xdg-mime is not installed";
        DocumentsFixture::SetUp();
    }
    // One argument per line. The text "a\nb\n" splits into a, b and an empty piece, and only that
    // last piece is removed, so an empty argument in between would still be seen. An unreadable
    // file gives an empty list.
    static QStringList Lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

TEST_F(DesktopPeersTest, OpeningStartsExactlyTheEntrysProgramWithTheFileAsOneArgument)
{
    TempDesktop desktop;
    const QString out = desktop.Path(QStringLiteral("args"));
    const QString recorder = desktop.Recorder(QStringLiteral("recorder"), out);
    ASSERT_TRUE(desktop.RegisterDefault(QStringLiteral("tessary-test-writer.desktop"), QStringLiteral("Test Writer"),
                                        recorder + QStringLiteral(" --nologo %U"), kOdt));
    // The name holds blanks, both kinds of quotes, a semicolon, a command substitution and
    // accented letters. Passed through a shell it would be split, or would run touch and leave a
    // file called pwned in the working directory.
    const QString document = MakeFile(QStringLiteral("Ann's \"Draft\" $(touch pwned); Résumé.odt"));
    EXPECT_TRUE(OpenOrPrintDocument(document, false)) << m_boxes.LastText().toStdString();
    // Comparing the whole list catches a split name as well as an extra argument. Although the
    // entry asks for %U, the plain path is expected, not a file URL.
    EXPECT_EQ(Lines(out), (QStringList{QStringLiteral("--nologo"), document}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

TEST_F(DesktopPeersTest, AProgramThatFailsIsReportedWithTheFileName)
{
    TempDesktop desktop;
    // The 4 has to come back in the message below as "exit status 4".
    const QString recorder = desktop.Recorder(QStringLiteral("failing"), desktop.Path(QStringLiteral("args")), 4);
    ASSERT_TRUE(desktop.RegisterDefault(QStringLiteral("tessary-test-failing.desktop"), QStringLiteral("Failing"),
                                        recorder + QStringLiteral(" %f"), kOdt));
    const QString document = MakeFile(QStringLiteral("Broken.odt"));
    EXPECT_FALSE(OpenOrPrintDocument(document, false));
    // Asserted first, because the text checks below make sense only if there is exactly one box.
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains(document));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("exit status 4")));
}

TEST_F(DesktopPeersTest, ATypeWithoutProgramSaysSoAndStartsNothing)
{
    TempDesktop desktop;
    // A type nobody registered in this desktop or the system's.
    const QString document = MakeFile(QStringLiteral("data.tessary-unknown-kind"), QByteArray("\x00\x01\x02\xff\xfe", 5));
    EXPECT_FALSE(OpenOrPrintDocument(document, false));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("No association exists for \"%1\".").arg(document));
}

}  // namespace
