/*
 * Raises a program's windows by its file name: this process's own directly through Qt, then those
 * the shell layer finds under the same name.
 */
#include "framework/comms/ModuleWindows.h"

#include "framework/base/WndHelpers.h"
#include "platform/shell/Shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

void ActivateOwnWindows()
{
    // Activating may run events that close windows: hold them guarded.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Popups and tool tips are top-level widgets too but are no windows to bring forward.
        if (window->isVisible() && !window->parentWidget() && type != Qt::Popup && type != Qt::ToolTip
            && type != Qt::Desktop)
            windows.append(window);
    }
    for (const QPointer<QWidget>& window : windows)
        if (window)
            ActivateAppWindow(window);
}

} // namespace

// An empty path or name never matches, so an unknown executable is not taken for a match.
bool IsProgramFileName(const QString& executablePath, const QString& fileName)
{
    return !executablePath.isEmpty() && !fileName.isEmpty()
        && QFileInfo(executablePath).fileName().compare(fileName, Qt::CaseInsensitive) == 0;
}

void ActivateModuleWindows(const QString& programPath)
{
    // Only the last path component counts; a path ending in a slash has none, and nothing is
    // activated.
    const QString fileName = QFileInfo(programPath).fileName();
    if (fileName.isEmpty())
        return;
    if (IsProgramFileName(QCoreApplication::applicationFilePath(), fileName))
        ActivateOwnWindows();
    TheShell().ActivateProgramWindows(fileName);
}
