#pragma once
// A window's placement in the private INI file: key WindowPos of a section
// named by the caller, ten numbers "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d": flags (2 =
// restore maximised), show command (1 normal, 2 minimised, 3 maximised, 0
// hidden), the minimised and maximised positions, and the normal rectangle
// (left, top, right, bottom). A text without all ten numbers is ignored; the
// numbers are taken into their ranges (coordinates within +-2^20, a show
// command outside 0-11 is 1, flags keep their three bits), so that what is
// written reads back the same. A window's rectangle is its frame's top-left
// and its inner size, and a restored window lies on a screen with its title bar.
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

enum ShowCommand : int { kSwHide = 0, kSwNormal = 1, kSwMinimized = 2, kSwMaximized = 3, kSwShow = 5 };

struct WindowPlacement {
    unsigned flags = 0;
    unsigned showCmd = kSwNormal;
    QPoint minPos { -1, -1 };
    QPoint maxPos { -1, -1 };
    QRect normal;   // left, top, right, bottom as stored

    QString ToText() const;
    static std::optional<WindowPlacement> FromText(const QString& text);
    // The placement with every number in its range.
    WindowPlacement Normalized() const;
    bool operator==(const WindowPlacement&) const = default;
};

std::optional<WindowPlacement> ReadWindowPos(const QString& section);
bool WriteWindowPos(const QString& section, const WindowPlacement& placement);
// The window's placement as it stands (its normal geometry kept while it is
// maximised or minimised).
WindowPlacement GetWindowPlacement(const QWidget* window);
// Gives the placement to the window: its normal geometry (a window's moved
// onto the screen it is most on, title bar and all), then the state of the
// show command (hidden stays hidden).
void SetWindowPlacement(QWidget* window, const WindowPlacement& placement);
void SaveWindowPos(const QString& section, const QWidget* window);
// Gives the stored placement to the window, hidden unless bShow, and answers
// its show command; without one answers 1 and leaves the window as it is.
int RestoreWindowPos(const QString& section, bool bShow, QWidget* window);
// Shows the window in the state of a show command.
void ShowWindowCmd(QWidget* window, int showCmd);
