#pragma once
// Where the modem shows "Dialing ..." while it dials: the main frame's
// message bar. The application registers its implementation; without one
// the text is not shown.
#include <QString>

class ModemStatusSink {
public:
    virtual ~ModemStatusSink() = default;
    // Shows the text at once (repainted before the call returns).
    virtual void ShowStatusText(const QString& text) = 0;
    // Puts the message bar back to its idle text.
    virtual void ShowIdleStatusText() = 0;
};

// Registers the sink (not owned); nullptr removes it.
void SetModemStatusSink(ModemStatusSink* sink);
ModemStatusSink* GetModemStatusSink();
