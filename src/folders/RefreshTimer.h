#pragma once
// The network-refresh timer: each tick sends 0x28DB to the main frame and
// every MDI child (the frame's broadcast), so that browse views can look for
// changes other users made.
#include "framework/base/Timer.h"

class RefreshTimer final : public Timer {
public:
    static constexpr unsigned kNetworkRefreshMessage = 0x28DB;
    void OnTimer() override;
};
