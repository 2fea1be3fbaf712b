#include "framework/comms/DdeWindows.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <unistd.h>

#if defined(TESSARY_HAVE_XCB)
#include "framework/comms/X11Helpers.h"

#include <cstdlib>
#endif

QString MapWordProcessorName(const QString& path)
{
    QFileInfo info(path);
    if (!info.completeBaseName().startsWith(QLatin1String("WPWIN"), Qt::CaseInsensitive))
        return path;
    QString dir = path.left(path.size() - info.fileName().size());
    return dir + QStringLiteral("WPWIN.EXE");
}

QString GetWindowProgramName(WId window, bool bMapWordProcessor)
{
#if defined(TESSARY_HAVE_XCB)
    xcb_connection_t* c = X11Connection();
    if (!c || window == 0)
        return QString();
    pid_t pid = WindowPid(c, xcb_window_t(window));
    if (pid <= 0 || pid == ::getpid())
        return QString();
    QString path = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return bMapWordProcessor ? MapWordProcessorName(path) : path;
#else
    return QString();
#endif
}

WId GetForeignWindowAtCursor()
{
#if defined(TESSARY_HAVE_XCB)
    xcb_connection_t* c = X11Connection();
    if (!c)
        return 0;
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem)
        return 0;
    xcb_window_t window = screens.data->root;
    xcb_window_t found = XCB_WINDOW_NONE;
    for (int depth = 0; depth < 32; ++depth) {
        xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr);
        if (!pointer)
            break;
        xcb_window_t child = pointer->child;
        std::free(pointer);
        if (child == XCB_WINDOW_NONE)
            break;
        found = window = child;
    }
    if (found == XCB_WINDOW_NONE || WindowPid(c, found) == ::getpid())
        return 0;
    return WId(found);
#else
    return 0;
#endif
}
