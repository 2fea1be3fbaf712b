#pragma once
// The hourglass and a text in the status line for the lifetime of a block;
// the idle text "Ready" comes back at its end.
#include "framework/base/StatusText.h"
#include "framework/base/WaitCursor.h"

class WaitStatus {
public:
    static constexpr unsigned kWorkingId = 14008;   // "Working.  Please wait..."

    explicit WaitStatus(unsigned stringId = 0) { SetStatusTextId(stringId ? stringId : kWorkingId, false); }
    ~WaitStatus() { SetStatusTextId(0, false); }
    WaitStatus(const WaitStatus&) = delete;
    WaitStatus& operator=(const WaitStatus&) = delete;

private:
    WaitCursor m_cursor;
};
