#pragma once
// The status line's text: the first pane of the main frame's message bar. The
// main frame registers itself as the sink once it has the bar; until then a
// status text goes nowhere.
#include <QString>

class QMenu;

class StatusTextSink {
public:
    virtual ~StatusTextSink() = default;
    virtual void SetStatusText(const QString& text, bool flag) = 0;
};

// Registers the sink (not owned); nullptr when the bar goes.
void SetStatusTextSink(StatusTextSink* sink);
StatusTextSink* GetStatusTextSink();

void SetStatusText(const QString& text, bool flag = false);
// A string-table text; id 0 gives the idle text "Ready".
void SetStatusTextId(unsigned id, bool flag = false);
// While the menu is open, the status line shows the prompt of the command
// under the mouse (the string-table text whose id is the command id); when it
// closes, the idle text comes back.
void ShowMenuPrompts(QMenu* menu);
