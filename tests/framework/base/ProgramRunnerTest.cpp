// Starting programs and opening documents through a fake shell: what is
// started, and the warning each failure shows.
#include "framework/base/ProgramRunner.h"
#include "platform/shell/FakeShell.h"
#include "support/RecordingMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ProgramRunner, ACommandTextStartsAsAnArgumentVector)
{
    FakeShell shell;
    RecordingMessageBoxes boxes;
    shell.installed.insert(QStringLiteral("editor"), QStringLiteral("/usr/bin/editor"));
    // No shell interprets the text. The quotes keep "my notes.txt" together as one argument, and
    // the semicolon is passed on as an ordinary one, so the vector has six entries with the
    // program's full path in front.
    EXPECT_EQ(RunProgram(QStringLiteral("editor \"my notes.txt\" ; rm -rf x"), 1), kRunOK);
    ASSERT_EQ(shell.starts.size(), 1);
    EXPECT_EQ(shell.starts[0], (QStringList {"/usr/bin/editor", "my notes.txt", ";", "rm", "-rf", "x"}));

    // The program is still found, but starting it fails. The warning names it as the caller did,
    // "editor", not by its path.
    shell.startable = false;
    EXPECT_EQ(RunProgramArgs(QStringLiteral("editor"), {}), kRunInvalidExe);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Unable to load editor.  Invalid program file."));
}

TEST(ProgramRunner, EachOpenResultOfADocumentIsToldItsOwnWay)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("TESSARY.INI"));
    QFile ini(file);
    // The file really exists, so the NotFound case below comes from the shell's answer and not
    // from a missing file.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    struct Case { OpenResult result; int code; const char* text; };
    const Case cases[] = {
        {OpenResult::Opened, kRunOK, ""},
        {OpenResult::NoProgram, kRunNoAssociation, "No program is set to open this type of file."},
        {OpenResult::NoOpener, kRunNoAssociation, "No association found."},
        {OpenResult::NotFound, kRunFileNotFound, "File not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeShell shell;
        shell.openResult = c.result;
        RecordingMessageBoxes boxes;
        EXPECT_EQ(RunDocument(file, QString(), QString(), QString(), 1), c.code);
        // Failures count too: each case must reach the shell exactly once.
        ASSERT_EQ(shell.opened.size(), 1);
        EXPECT_EQ(shell.opened[0].toLocalFile(), file);
        // An empty text in the table stands for no warning at all, as when the document opens.
        EXPECT_EQ(boxes.LastText(),
                  *c.text ? QStringLiteral("Unable to load %1.  %2").arg(file, QLatin1String(c.text)) : QString());
    }
}
