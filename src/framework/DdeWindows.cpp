/*
 * Finds another program's window under the mouse pointer, and the program file behind a window.
 * GetForeignWindowAtCursor walks down the X11 window tree, while GetWindowProgramName goes from
 * the window to its process id and on to that process's /proc link. Both share Qt's own X11
 * connection, and both give no result for windows of this process. Without XCB support, or when Qt
 * is not running on X11, they return 0 or an empty string.
 */
#include "framework/DdeWindows.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <unistd.h>

#if defined(TESSARY_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

#if defined(TESSARY_HAVE_XCB)
xcb_connection_t* X11Connection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The process of a window or of its nearest ancestor that names one.
pid_t WindowPid(xcb_connection_t* c, xcb_window_t window)
{
    // The 11 is the length of "_NET_WM_PID", and the 1 asks for an existing atom only: if nobody
    // has created it, no window can carry the property.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 11, "_NET_WM_PID"), nullptr);
    if (!atom)
        return 0;
    xcb_atom_t pidAtom = atom->atom;
    // xcb replies belong to the caller, so the value is copied out before the reply is freed.
    std::free(atom);
    if (pidAtom == XCB_ATOM_NONE)
        return 0;
    for (int depth = 0; window != XCB_WINDOW_NONE && depth < 32; ++depth) {
        xcb_get_property_reply_t* prop = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        if (prop) {
            pid_t pid = 0;
            // Only a 32-bit property with at least one value is read; otherwise pid stays 0 and
            // the search moves on to the parent.
            if (prop->format == 32 && xcb_get_property_value_length(prop) >= 4)
                pid = pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(prop)));
            std::free(prop);
            if (pid > 0)
                return pid;
        }
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return 0;
        // The climb ends below the root window, which belongs to no single program.
        xcb_window_t parent = tree->parent == tree->root ? XCB_WINDOW_NONE : tree->parent;
        std::free(tree);
        window = parent;
    }
    return 0;
}
#endif

} // namespace

QString MapWordProcessorName(const QString& path)
{
    QFileInfo info(path);
    // Any file name beginning WPWIN is reduced to one name in the same directory:
    // "/opt/wp/wpwin61.exe" becomes "/opt/wp/WPWIN.EXE".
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
        // The child is the window directly below this one that contains the pointer, so each turn
        // goes one level deeper until there is none.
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
