/*
 * Passes each Qt event to QApplication::notify inside DispatchCatchingAbandon and returns that
 * guard's result as its own.
 */
#include "framework/appshell/GuardedApplication.h"

#include "framework/base/DispatchGuard.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return DispatchCatchingAbandon([&] { return QApplication::notify(receiver, event); });
}
