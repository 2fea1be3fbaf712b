/*
 * Passes each timer tick to the MDI main window as a broadcast, dropping the tick when there is
 * none.
 */
#include "folders/RefreshTimer.h"

#include "framework/base/WinApp.h"
#include "framework/mdi/MDIFrame.h"

void RefreshTimer::OnTimer()
{
    WinApp* app = WinApp::TheApp();
    if (!app)
        return;
    if (auto* frame = dynamic_cast<MDIFrame*>(app->GetMainWnd()))
        frame->BroadcastMessage(kNetworkRefreshMessage, 0, nullptr);
}
