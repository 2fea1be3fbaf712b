#pragma once
// The status line's text: the first pane of the main frame's message bar. The
// main frame registers itself as the sink once it has the bar; until then a
// status text goes nowhere.
#include <QString>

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
