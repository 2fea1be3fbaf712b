#pragma once
// The status line's text: the first pane of the main frame's message bar. The
// main frame's bar registers itself as the sink (Seam<StatusTextSink>) once it
// is made; until then a status text goes nowhere (the default).
#include "util/Seam.h"

#include <QString>

class QMenu;

class StatusTextSink {
public:
    virtual ~StatusTextSink() = default;
    virtual void SetStatusText(const QString& text, bool flag) = 0;
};

template <> StatusTextSink& Seam<StatusTextSink>::Default();

void SetStatusText(const QString& text, bool flag = false);
// A string-table text; id 0 gives the idle text "Ready".
void SetStatusTextId(unsigned id, bool flag = false);
// While the menu is open, the status line shows the prompt of the command
// under the mouse (the string-table text whose id is the command id); when it
// closes, the idle text comes back.
void ShowMenuPrompts(QMenu* menu);
