// Edit TESSARY.INI: $VISUAL only inside a terminal emulator, else the
// desktop's program for the file's type.
#include "framework/appshell/AppCommands.h"
#include "platform/shell/FakeShell.h"
#include "support/RecordingMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets VISUAL for one scope and puts the earlier state back at its end, so that neither the cases
// nor other tests see each other's value.
class ScopedVisual {
public:
    // The members are initialised before the body runs, so the old value is read before it is
    // overwritten.
    explicit ScopedVisual(const char* value) : m_saved(qgetenv("VISUAL")), m_had(qEnvironmentVariableIsSet("VISUAL"))
    {
        qputenv("VISUAL", value);
    }
    // A variable that was unset is removed again, not left behind as an empty one; the saved bytes
    // alone could not tell the two apart.
    ~ScopedVisual() { m_had ? qputenv("VISUAL", m_saved) : qunsetenv("VISUAL"); }

private:
    QByteArray m_saved;
    bool m_had;
};

} // namespace

TEST(EditIniTest, VisualRunsOnlyInATerminal)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("TESSARY.INI"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString terminal = QStringLiteral("/usr/bin/x-terminal-emulator");
    struct Case { const char* visual; bool hasTerminal; QStringList started; };
    // An empty started list means that the desktop has to open the file. In the first case VISUAL
    // is split at the space, so "vim -n" becomes two arguments between -e and the path.
    const Case cases[] = {
        {"vim -n", true, {terminal, "-e", "vim", "-n", ini}},
        {"vim", false, {}},              // no terminal: never vim without one
        {"", true, {}},                  // no VISUAL
        {"no-such-editor", true, {}},    // VISUAL names nothing installed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visual);
        const ScopedVisual visual(c.visual);
        // A new fake for each case, so the recorded starts and opened files begin empty.
        FakeShell shell;
        RecordingMessageBoxes boxes;
        // vim is installed in every case, so only the terminal and the value of VISUAL decide the
        // outcome.
        shell.installed.insert(QStringLiteral("vim"), QStringLiteral("/usr/bin/vim"));
        if (c.hasTerminal)
            shell.installed.insert(QStringLiteral("x-terminal-emulator"), terminal);
        // Both ways of opening the file count as success, 32 or more; the failure in the next test
        // stays below 32.
        EXPECT_GE(AppCommands::EditFile(ini), 32);
        if (c.started.isEmpty()) {
            EXPECT_TRUE(shell.starts.isEmpty());
            ASSERT_EQ(shell.opened.size(), 1);   // the desktop's editor for the type
            EXPECT_EQ(shell.opened[0].toLocalFile(), ini);
        } else {
            ASSERT_EQ(shell.starts.size(), 1);
            EXPECT_EQ(shell.starts[0], c.started);
            EXPECT_TRUE(shell.opened.isEmpty());
        }
        EXPECT_TRUE(boxes.boxes.isEmpty());
    }
}

TEST(EditIniTest, NoEditorForTheTypeIsSaid)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("TESSARY.INI"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty VISUAL leads to the desktop's program, the one step that is made to fail here.
    const ScopedVisual visual("");
    FakeShell shell;
    shell.openResult = OpenResult::NoProgram;   // xdg-open's exit 3
    RecordingMessageBoxes boxes;
    EXPECT_LT(AppCommands::EditFile(ini), 32);
    EXPECT_EQ(boxes.LastText(),
              QStringLiteral("Unable to load %1.  No program is set to open this type of file.").arg(ini));
}
