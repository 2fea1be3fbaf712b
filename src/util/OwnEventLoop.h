#pragma once
// Makes the application object made while one stands run Qt's own event loop
// for Unix rather than GLib's, which Qt takes by default where GLib is
// present. Under GLib's loop every posted event writes the loop's wake-up
// descriptor, a system call a post (twenty and more to open a window, each
// coalesced into one a round by Qt's own loop). Nothing here runs GLib code
// that needs its loop turning; the dialogs that a desktop theme would draw
// with its own toolkit (and that toolkit's loop) are Qt's own for the same
// reason. Release() as soon as the application object is made, so that the
// programs this one starts choose their loop for themselves.
#include <QByteArray>

class OwnEventLoop {
public:
    OwnEventLoop();
    ~OwnEventLoop();
    OwnEventLoop(const OwnEventLoop&) = delete;
    OwnEventLoop& operator=(const OwnEventLoop&) = delete;

    // The environment as it was before.
    void Release();

private:
    bool m_held = false;
    bool m_wasSet = false;
    QByteArray m_was;
};
