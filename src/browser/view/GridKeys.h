#pragma once
// The keys a browse grid turns into its view's commands (the others, Ins,
// Enter, Del and the editing keys, are the grid base's), and Tab, which
// moves the focus to the next pane of the window.
#include <vector>

class QKeyEvent;
class QWidget;

class GridKeys {
public:
    // True when the key was one of these and was handled.
    [[nodiscard]] static bool Handle(QWidget& grid, QKeyEvent& event);
    // Whether the key is one the grid turns into a command.
    static bool IsGridKey(const QKeyEvent& event);
    // The commands of those keys.
    static std::vector<unsigned> CommandIds();
    // The focus to the next (or previous) widget of the window that lies
    // outside the grid's view; false when there is none.
    [[nodiscard]] static bool FocusNextPane(QWidget& grid, bool bNext);
};
