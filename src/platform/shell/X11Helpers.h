#pragma once
// Small xcb helpers of the shell's window questions about other
// programs. Only built where xcb is; callers guard their use the same way.
#if defined(TESSARY_HAVE_XCB)
#include <xcb/xcb.h>

#include <sys/types.h>
#include <vector>

// The X11 connection of the running application; nullptr on another platform.
xcb_connection_t* X11Connection();
// The atom of a name; XCB_ATOM_NONE when the server has none by that name.
xcb_atom_t X11Atom(xcb_connection_t* c, const char* name);
// The process of a window or of its nearest ancestor that names one; 0 when unknown.
pid_t WindowPid(xcb_connection_t* c, xcb_window_t window);
// The root window of the first screen; XCB_WINDOW_NONE when there is none.
xcb_window_t X11RootWindow(xcb_connection_t* c);
// The window manager's list of managed top-level windows (_NET_CLIENT_LIST), empty without one.
std::vector<xcb_window_t> X11ClientList(xcb_connection_t* c);
#endif
