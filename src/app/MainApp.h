#pragma once
// The application object: the tool-bar button table that maps the buttons of
// layout files to their commands. The document templates of the record
// modules join it as they are built; until then it has none.
#include "framework/bars/BarCmd.h"
#include "framework/base/WinApp.h"

#include <span>

class MainApp : public WinApp {
public:
    MainApp();

    // The command and kind of a button; false for a button the table does not hold.
    bool GetToolbarButtonInfo(unsigned buttonId, unsigned& commandId, int& kind) override;
    // Shows the text in the main frame's today bar; none shows the date again.
    void SetDateBarText(const std::optional<QString>& text) override;

    // The 58 pairs of command id and button id, also the Customize Toolbar table.
    static std::span<const BarCmdPair> ToolbarButtons();
    static int ButtonKindOf(unsigned commandId);
};
