#include "framework/comms/ModuleWindows.h"

#include "framework/base/WndHelpers.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <unistd.h>

#if defined(TESSARY_HAVE_XCB)
#include "framework/comms/X11Helpers.h"
#endif

namespace {

void ActivateOwnWindows()
{
    // Activating may run events that close windows: hold them guarded.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && !window->parentWidget() && type != Qt::Popup && type != Qt::ToolTip
            && type != Qt::Desktop)
            windows.append(window);
    }
    for (const QPointer<QWidget>& window : windows)
        if (window)
            ActivateAppWindow(window);
}

void ActivateOtherProgramsWindows(const QString& fileName)
{
#if defined(TESSARY_HAVE_XCB)
    xcb_connection_t* c = X11Connection();
    if (!c)
        return;
    const xcb_window_t root = X11RootWindow(c);
    const xcb_atom_t activeAtom = X11Atom(c, "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || activeAtom == XCB_ATOM_NONE)
        return;
    const pid_t self = ::getpid();
    QHash<pid_t, bool> matches;
    for (xcb_window_t window : X11ClientList(c)) {
        const pid_t pid = WindowPid(c, window);
        if (pid <= 0 || pid == self)
            continue;
        auto known = matches.constFind(pid);
        if (known == matches.constEnd())
            known = matches.insert(pid, IsProgramFileName(
                QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget(), fileName));
        if (!known.value())
            continue;
        // The window manager's activation request, from a pager-like source (2)
        // so that focus-stealing prevention lets the user's command through.
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = activeAtom;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = XCB_WINDOW_NONE;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(c);
#else
    Q_UNUSED(fileName);
#endif
}

} // namespace

bool IsProgramFileName(const QString& executablePath, const QString& fileName)
{
    return !executablePath.isEmpty() && !fileName.isEmpty()
        && QFileInfo(executablePath).fileName().compare(fileName, Qt::CaseInsensitive) == 0;
}

void ActivateModuleWindows(const QString& programPath)
{
    const QString fileName = QFileInfo(programPath).fileName();
    if (fileName.isEmpty())
        return;
    if (IsProgramFileName(QCoreApplication::applicationFilePath(), fileName))
        ActivateOwnWindows();
    ActivateOtherProgramsWindows(fileName);
}
