/*
 * The constructor remembers the state of QT_NO_GLIB and sets it to 1; Release, called directly or
 * by the destructor, puts that state back once.
 */
#include "util/OwnEventLoop.h"

#include <QCoreApplication>

namespace {
// Read by Qt when it makes a thread's event dispatcher.
constexpr char kNoGlib[] = "QT_NO_GLIB";
}

OwnEventLoop::OwnEventLoop() : m_held(true), m_wasSet(qEnvironmentVariableIsSet(kNoGlib)), m_was(qgetenv(kNoGlib))
{
    qputenv(kNoGlib, "1");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

OwnEventLoop::~OwnEventLoop() { Release(); }

void OwnEventLoop::Release()
{
    if (!m_held)
        return;
    m_held = false;
    // Unset and empty are different states, so each is restored as it was.
    if (m_wasSet)
        qputenv(kNoGlib, m_was);
    else
        qunsetenv(kNoGlib);
}
