// The Linux shell with real programs: argument vectors reach the program
// untouched, exit codes come back, and xdg-open's answers become results.
#include "platform/shell/FakeShell.h"
#include "platform/shell/LinuxShell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LinuxShell, RunPassesInputAndReportsTheExitCode)
{
    LinuxShell shell;
    const QString cat = shell.FindProgram(QStringLiteral("cat"));
    ASSERT_FALSE(cat.isEmpty());
    // cat ends only at the end of its input, so finishing within the 10 seconds also shows that
    // the input is closed after the "x" is written.
    const ProgramResult ok = shell.RunProgram({cat}, QByteArray("x"), 10000);
    EXPECT_TRUE(ok.started && ok.finished);
    EXPECT_EQ(ok.exitCode, 0);
    // A non-zero code is the program's own answer and comes back as it is; a program that could
    // not be started is told by the started flag instead.
    const ProgramResult failed = shell.RunProgram({shell.FindProgram(QStringLiteral("false"))}, QByteArray(), 10000);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_FALSE(shell.RunProgram({QStringLiteral("/nonexistent/xdg-email")}, QByteArray(), 1000).started);
}

TEST(LinuxShell, FindProgramTakesPathsAsTheyStand)
{
    LinuxShell shell;
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(plain);
    // A newly created file has no execute permission, which is what makes it a plain file to the
    // lookup.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(shell.FindProgram(plain).isEmpty());   // there, but not a program
    EXPECT_TRUE(shell.FindProgram(dir.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(shell.FindProgram(QString()).isEmpty());
    EXPECT_TRUE(shell.FindProgram(QStringLiteral("no-such-program-here")).isEmpty());
    // A bare name is searched for and comes back as an absolute path.
    EXPECT_TRUE(shell.FindProgram(QStringLiteral("sh")).startsWith(QLatin1Char('/')));
}

TEST(LinuxShell, StartedArgumentsAreNeverReadByAShell)
{
    LinuxShell shell;
    QTemporaryDir dir;
    // This file would appear only if the text below were run as a command.
    const QString marker = dir.filePath(QStringLiteral("ran"));
    const QString out = dir.filePath(QStringLiteral("out"));
    // Written as one argument, the text is data to the program, not a command.
    const QString hostile = QStringLiteral("; touch ") + marker;
    // After -c and the script, the next argument becomes $0, so the hostile text is $1 and the
    // output path $2. Both are expanded inside double quotes, and the shell does not parse an
    // expanded value as commands again.
    const ProgramResult result = shell.RunProgram(
        {shell.FindProgram(QStringLiteral("sh")), QStringLiteral("-c"), QStringLiteral("printf %s \"$1\" > \"$2\""),
         QStringLiteral("sh"), hostile, out},
        QByteArray(), 10000);
    ASSERT_TRUE(result.finished);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The text must arrive whole, semicolon and spaces included; the missing marker then shows
    // that touch did not run.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), hostile);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(LinuxShell, OpenerExitCodesBecomeResults)
{
    struct Case { ProgramResult run; OpenResult expected; };
    // Each run is given as started, finished and exit code, with -1 where there is no code. An
    // unfinished run counts as opened whatever its code, so the flags have to be looked at before
    // the code.
    const Case cases[] = {
        {{false, false, -1}, OpenResult::NoOpener},
        {{true, false, -1}, OpenResult::Opened},   // still running: a browser in the foreground
        {{true, true, 0}, OpenResult::Opened},
        {{true, true, 2}, OpenResult::NotFound},
        {{true, true, 3}, OpenResult::NoProgram},   // no program set for the type
        {{true, true, 4}, OpenResult::NoProgram},   // the program failed
        {{true, true, 1}, OpenResult::NoProgram},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinuxShell::OpenResultOfExit(c.run), c.expected) << c.run.exitCode;
}

TEST(LinuxShell, OpeningAMissingFileRunsNothing)
{
    LinuxShell shell;
    // The same result as exit code 2 of the opener, here for a local file that does not exist.
    EXPECT_EQ(shell.OpenDocument(QUrl::fromLocalFile(QStringLiteral("/nonexistent/TESSARY.INI"))),
              OpenResult::NotFound);
}

TEST(FakeShell, IsRegisteredWhileItLives)
{
    Shell* before = &TheShell();
    {
        // The inner block ends the fake's life before the last check, which must find the very
        // same shell object as at the start.
        FakeShell fake;
        EXPECT_EQ(&TheShell(), &fake);
    }
    EXPECT_EQ(&TheShell(), before);
}

TEST(LinuxShell, AnOpenerThatFindsNoProgramIsToldApart)
{
    QTemporaryDir bin;
    const QString opener = bin.filePath(QStringLiteral("xdg-open"));
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ncase \"$1\" in *.ini) exit 3 ;; *) exit 0 ;; esac\n");
    script.close();
    // Without execute permission the script could not be run as a program.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The directory goes in front, so this script is found before an installed xdg-open, while the
    // rest of the path stays available.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);

    QTemporaryDir dir;
    // Both files must exist, as a missing one is answered with NotFound and not with the script's
    // code.
    for (const char* name : {"TESSARY.ini", "page.html"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    LinuxShell shell;
    const OpenResult ini = shell.OpenDocument(QUrl::fromLocalFile(dir.filePath(QStringLiteral("TESSARY.ini"))));
    const OpenResult page = shell.OpenDocument(QUrl::fromLocalFile(dir.filePath(QStringLiteral("page.html"))));
    // The environment belongs to the whole process, so the old path goes back as soon as both
    // answers are in.
    qputenv("PATH", path);
    EXPECT_EQ(ini, OpenResult::NoProgram);
    EXPECT_EQ(page, OpenResult::Opened);
}

TEST(LinuxShell, AStartedProgramAnswersItsProcess)
{
    LinuxShell shell;
    const std::optional<qint64> pid = shell.StartProgram(shell.FindProgram(QStringLiteral("true")), {});
    ASSERT_TRUE(pid.has_value());
    // Only the number is checked: the program ends at once and may already be gone. A program that
    // cannot be started gives no value.
    EXPECT_GT(*pid, 0);
    EXPECT_FALSE(shell.StartProgram(QStringLiteral("/nonexistent/program"), {}).has_value());
}
