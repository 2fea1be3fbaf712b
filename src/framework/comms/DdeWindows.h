#pragma once
// Two window questions asked around conversations with other programs. They
// have Linux answers only on X11, where a window names its process
// (_NET_WM_PID); elsewhere (Wayland, no display) the answers are empty.
#include <QString>
#include <QWidget>

// The full path of the program that owns the window (its /proc/<pid>/exe);
// empty for a window of this program or when the owner is not known. With
// bMapWordProcessor a file name beginning with "WPWIN" becomes "WPWIN.EXE"
// in the same directory, so every version of that word processor gives one name.
QString GetWindowProgramName(WId window, bool bMapWordProcessor);
// The other program's window under the mouse cursor; 0 when there is none
// or it is one of this program's.
WId GetForeignWindowAtCursor();

// The mapping rule alone, on a path.
QString MapWordProcessorName(const QString& path);
