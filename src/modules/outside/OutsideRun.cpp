/*
 * Starts the program of an argument vector, either without looking at its outcome or judged by its
 * exit code, and shows one message naming the program on failure. Both functions look the program
 * up first, so an empty vector or a program not found is refused before anything starts.
 */
#include "modules/outside/OutsideRun.h"

#include "framework/dialogs/MsgBox.h"
#include "modules/outside/OutsideTexts.h"
#include "platform/shell/Shell.h"

namespace {

bool Refuse(QWidget* parent, const QStringList& argv)
{
    (void)WndMsgBox(parent, MB_OK | MB_ICONEXCLAMATION, 0, kIdsProgramFailed,
                    qUtf8Printable(argv.isEmpty() ? QString() : argv.front()));
    return false;
}

}  // namespace

bool StartOutsideProgram(QWidget* parent, const QStringList& argv)
{
    const QString path = argv.isEmpty() ? QString() : TheShell().FindProgram(argv.front());
    if (path.isEmpty() || !TheShell().StartProgram(path, argv.mid(1)))
        return Refuse(parent, argv);
    return true;
}

bool RunOutsideProgram(QWidget* parent, const QStringList& argv, int timeoutMs)
{
    const QString path = argv.isEmpty() ? QString() : TheShell().FindProgram(argv.front());
    if (path.isEmpty())
        return Refuse(parent, argv);
    QStringList resolved = argv;
    // Only the copy gets the full path; the message still names the program as the caller gave it.
    resolved.front() = path;
    const ProgramResult result = TheShell().RunProgram(resolved, {}, timeoutMs);
    // A program that started but did not finish, or ended with a code other than 0, also counts as
    // failed.
    if (!result.started || !result.finished || result.exitCode != 0)
        return Refuse(parent, argv);
    return true;
}
