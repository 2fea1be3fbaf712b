#pragma once
// Bringing a running program to the front by the file name of its program.
#include <QString>

// Brings to the front every top-level window (one without a parent) of the
// running programs whose executable has the path's file name, compared
// without case. This program's own windows are always reachable; other
// programs' only on X11, where a window names its process (_NET_WM_PID) and
// the window manager lists the windows it manages.
void ActivateModuleWindows(const QString& programPath);

// Whether an executable's path has the given file name, compared without case.
bool IsProgramFileName(const QString& executablePath, const QString& fileName);
