// A desktop entry's Exec line as an argument vector (field codes, quoting,
// the file always one argument), and the default application found through
// xdg-mime in a desktop of the test's own.
#include "platform/shell/DesktopExec.h"
#include "platform/shell/LinuxShell.h"
#include "support/TempDesktop.h"

#include <gtest/gtest.h>

namespace {

// One Exec line and the vector expected from it. An empty vector can stand for a refusal because
// each accepted line gives at least the program.
struct ExecCase {
    const char* exec;
    QStringList argv;   // for the file below; empty: refused
};

// Spaces, quotes, a semicolon and a command substitution would split the path or run something if
// it were parsed again after being put in. The accented letters and upper-case ending must come
// through unchanged.
const QString kFile = QStringLiteral("/home/ann/My \"Draft\"; $(rm -rf ~) Résumé.ODT");

TEST(DesktopExec, FieldCodesAndQuotesMakeTheArgumentVector)
{
    // A %f inside a quoted argument stays as text, so the sh line has not placed the file and gets
    // it appended as its last argument. The caption line ends the same way: %c and %k become the
    // name and the entry's path, %i disappears, 100%% becomes 100%, and none of them is the file.
    // In "app %F %u" the first code takes the file and the second vanishes.
    const ExecCase cases[] = {
        {"evince %U", {QStringLiteral("evince"), kFile}},
        {"gimp-2.10 %f --new", {QStringLiteral("gimp-2.10"), kFile, QStringLiteral("--new")}},
        {"viewer", {QStringLiteral("viewer"), kFile}},                           // no code: the file last
        {"app %F %u", {QStringLiteral("app"), kFile}},                          // one file, once
        {"\"/opt/My App/bin/app\" --open=%f", {QStringLiteral("/opt/My App/bin/app"), QStringLiteral("--open=") + kFile}},
        {"sh -c \"echo \\\"%f\\\" \\$HOME\"", {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo \"%f\" $HOME"), kFile}},
        {"app --caption %c %i %k 100%%", {QStringLiteral("app"), QStringLiteral("--caption"), QStringLiteral("Viewer"),
                                          QStringLiteral("/usr/share/applications/v.desktop"), QStringLiteral("100%"), kFile}},
        {"app %d %D %n %N %v %m %f", {QStringLiteral("app"), kFile}},          // deprecated codes go
        {"app \"unclosed %f", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const ExecCase& c : cases) {
        // The name and the entry's path are the same for all cases; they are what %c and %k expand
        // to.
        const std::optional<QStringList> argv =
            DesktopExecArguments(QString::fromUtf8(c.exec), kFile, QStringLiteral("Viewer"),
                                 QStringLiteral("/usr/share/applications/v.desktop"));
        // A refusal must be no value, not an empty list. In the other branch a missing value
        // becomes an empty list, which cannot equal the expected one, so the check fails without
        // reading an absent value.
        if (c.argv.isEmpty())
            EXPECT_FALSE(argv) << c.exec;
        else
            EXPECT_EQ(argv.value_or(QStringList()), c.argv) << c.exec;
    }
}

TEST(DesktopExec, WithoutAFileTheLineStandsAlone)
{
    // With a null file the code disappears entirely and leaves no empty argument behind.
    EXPECT_EQ(DesktopExecArguments(QStringLiteral("evince %U"), QString(), QString(), QString()),
              QStringList{QStringLiteral("evince")});
}

TEST(DesktopEntries, TheDefaultApplicationIsTheEntryTheDesktopNames)
{
    if (!TempDesktop::HasTools())
        GTEST_SKIP() << "xdg-mime is not installed";
    TempDesktop desktop;
    // The entry needs a program that really exists, since one that is missing names no
    // application, as the end of this test shows.
    const QString recorder = desktop.Recorder(QStringLiteral("recorder"), desktop.Path(QStringLiteral("args")));
    const QString type = QStringLiteral("application/vnd.oasis.opendocument.text");
    ASSERT_TRUE(desktop.RegisterDefault(QStringLiteral("tessary-test-viewer.desktop"), QStringLiteral("Test Viewer"),
                                        recorder + QStringLiteral(" --view %f"), type));
    LinuxShell shell;
    const std::optional<DesktopApp> app = shell.DefaultApplication(type);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->id, QStringLiteral("tessary-test-viewer.desktop"));
    EXPECT_EQ(app->name, QStringLiteral("Test Viewer"));
    // The Exec line comes back raw, with %f still in it; expanding it is the work of
    // DesktopExecArguments.
    EXPECT_EQ(app->exec, recorder + QStringLiteral(" --view %f"));
    EXPECT_EQ(shell.DefaultAppName(type), QStringLiteral("Test Viewer"));
    // No such file exists, so the type has to come from the name alone, and the upper-case ending
    // must still match.
    EXPECT_EQ(shell.MimeTypeOf(QStringLiteral("/nowhere/Report.ODT")), type);

    // An entry whose program is not installed names no application.
    ASSERT_TRUE(desktop.RegisterDefault(QStringLiteral("tessary-test-gone.desktop"), QStringLiteral("Gone"),
                                        QStringLiteral("/nonexistent/viewer %f"), type));
    // The second registration is for the same type and replaces the first as its default. The
    // result is no value, even though the entry itself is there.
    EXPECT_FALSE(shell.DefaultApplication(type));
}

}  // namespace
