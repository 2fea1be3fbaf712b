/*
 * Wraps the X11 queries behind the shell's window questions. Callers take the connection from
 * X11Connection and pass it to the other helpers, which send a request and wait for its reply. A
 * failed request gives a null reply, which the helpers turn into zero, a none value or a shorter
 * list.
 */
#include "platform/shell/X11Helpers.h"

#if defined(TESSARY_HAVE_XCB)
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb allocates replies with malloc, so they must go to free() and not to delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

} // namespace

// Qt owns the connection, so callers must not close it. The cast also gives null without an
// application object or with one that has no GUI.
xcb_connection_t* X11Connection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* c, const char* name)
{
    // The 1 asks for existing atoms only, so a lookup never creates a name on the server.
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

pid_t WindowPid(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_atom_t pidAtom = X11Atom(c, "_NET_WM_PID");
    if (pidAtom == XCB_ATOM_NONE)
        return 0;
    for (int depth = 0; window != XCB_WINDOW_NONE && depth < 32; ++depth) {
        Reply<xcb_get_property_reply_t> prop(xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        // A property that is missing or of another type comes back without a value, so the length
        // is checked before reading.
        if (prop && prop->format == 32 && xcb_get_property_value_length(prop.get()) >= 4) {
            const pid_t pid = pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(prop.get())));
            if (pid > 0)
                return pid;
        }
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return 0;
        // The climb stops below the root window, which is never asked for a process.
        window = tree->parent == tree->root ? xcb_window_t(XCB_WINDOW_NONE) : tree->parent;
    }
    return 0;
}

xcb_window_t X11RootWindow(xcb_connection_t* c)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

std::vector<xcb_window_t> X11ClientList(xcb_connection_t* c)
{
    std::vector<xcb_window_t> windows;
    const xcb_window_t root = X11RootWindow(c);
    const xcb_atom_t listAtom = X11Atom(c, "_NET_CLIENT_LIST");
    if (root == XCB_WINDOW_NONE || listAtom == XCB_ATOM_NONE)
        return windows;
    // Read in slices so that a long list is not cut at one request's length.
    constexpr std::uint32_t kSlice = 1024;
    // Offsets count 32-bit units, one per window. A list of 1500 is read as 1024 from offset 0,
    // then 476 from offset 1024. An empty slice ends the loop, since the offset would no longer
    // advance.
    for (std::uint32_t offset = 0;;) {
        Reply<xcb_get_property_reply_t> prop(xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, listAtom, XCB_ATOM_WINDOW, offset, kSlice), nullptr));
        if (!prop || prop->format != 32)
            break;
        const int count = xcb_get_property_value_length(prop.get()) / 4;
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(prop.get()));
        windows.insert(windows.end(), ids, ids + count);
        if (prop->bytes_after == 0 || count == 0)
            break;
        offset += std::uint32_t(count);
    }
    return windows;
}
#endif
